/*
 * Caches what a visitor tile displays and reports each change through one handler. Loading and
 * reloading both end in Show, which needs a visitor to be set.
 */
#include "visitors/VisitorSmallPanelModel.h"

#include <QPalette>

void VisitorSmallPanelModel::Load(std::shared_ptr<VisitorData> visitor)
{
    m_visitor = std::move(visitor);
    Show();
}

void VisitorSmallPanelModel::LoadFromId(qint32 id)
{
    auto visitor = std::make_shared<VisitorData>();
    visitor->Load(id);
    Load(std::move(visitor));
}

void VisitorSmallPanelModel::Reload()
{
    Show();
}

void VisitorSmallPanelModel::Show()
{
    // Read again first, so the name, company and photo taken below are the stored ones.
    m_visitor->Reload();
    m_name = m_visitor->FormattedName();
    m_company = m_visitor->Company;
    m_photo = m_visitor->LoadVisitorImage();
    Changed();
}

void VisitorSmallPanelModel::SetSelected(bool selected)
{
    m_selected = selected;
    Changed();
}

void VisitorSmallPanelModel::SetShowCheck(bool show)
{
    m_showCheck = show;
    Changed();
}

void VisitorSmallPanelModel::SetChecked(bool checked)
{
    m_checked = checked;
    Changed();
}

VisitorSmallPanelModel::Colours VisitorSmallPanelModel::Look(const QPalette& palette) const
{
    if (m_selected) {
        const QColor text = palette.color(QPalette::HighlightedText);
        return {palette.color(QPalette::Highlight), text, text};
    }
    return {palette.color(QPalette::Button), QColor(0, 0, 128), QColor(Qt::black)};
}

int VisitorSmallPanelModel::LabelWidth(int tileWidth, int labelLeft, int currentWidth)
{
    const int width = tileWidth - labelLeft;
    // With the label at 52, a tile of 280 gives 228, while one of 82 gives 30 and keeps the old
    // width.
    return width > 30 ? width : currentWidth;
}

void VisitorSmallPanelModel::Changed() const
{
    if (m_changed)
        m_changed();
}
