/*
 * Shows the category box, the scrolling product entries and the lines that join them, while the
 * model decides what is visible and where. A user's action or a resize goes to the model first,
 * and ShowModel then copies the model's answer to the widgets. Entry widgets and model entries are
 * matched by index, so the model must be filled before MakeEntries runs. The model measures in
 * twips and the widgets in pixels, so sizes are converted on the way in and positions on the way
 * out.
 */
#include "consumables/ConsumablesMenu.h"

#include "consumables/ConsumablesMenuItem.h"
#include "foundation/PlainText.h"
#include "foundation/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace Consumables {

namespace {

qint32 TwipsX(int pixels)
{
    return qint32(Twips::FromPixelsX(pixels));
}
qint32 TwipsY(int pixels)
{
    return qint32(Twips::FromPixelsY(pixels));
}
} // namespace

ConsumablesMenu::ConsumablesMenu(QWidget* parent)
    : QWidget(parent), m_header(new QWidget(this)), m_title(PlainLabel(QStringLiteral("Categories:"), m_header)),
      m_category(new QComboBox(m_header)), m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("ProductMenu"));
    m_header->setObjectName(QStringLiteral("MenuHeader"));
    m_title->setObjectName(QStringLiteral("MenuTitle"));
    m_category->setObjectName(QStringLiteral("MenuCategory"));
    m_scrollBar->setObjectName(QStringLiteral("VScr"));
    m_title->adjustSize();
    // As tall as the taller of the title and the box, so neither is cut off.
    m_header->resize(m_header->width(), std::max(m_title->height(), m_category->sizeHint().height()));
    m_scrollBar->hide();
    // The activated signal comes only from the user's choice, so filling the box in code does not
    // trigger it.
    connect(m_category, qOverload<int>(&QComboBox::activated), this, [this](int line) {
        m_model.ChooseCategoryLine(line);
        ShowModel();
    });
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // ShowModel itself changes the bar's range and value, which can emit this signal. Without
        // the guard those changes would go back to the model as if the user had scrolled.
        if (m_showing)
            return;
        m_model.SetScrollValue(value);
        ShowModel();
    });
}

void ConsumablesMenu::LoadAuto(PleaseWait* pleaseWait)
{
    m_model.LoadAuto(pleaseWait);
    MakeEntries();
}

void ConsumablesMenu::Fill(std::shared_ptr<ConsumablesCategoryList> catalogue)
{
    m_model.Fill(std::move(catalogue));
    MakeEntries();
}

void ConsumablesMenu::MakeEntries()
{
    for (const ConsumablesMenuModel::CategoryLine& line : m_model.CategoryLines())
        m_category->addItem(line.text, line.entry);
    // Starts at the number of widgets already made, so a later call adds only those still needed
    // and keeps the index match.
    for (int index = m_entries.size(); index < m_model.Count(); ++index) {
        auto* entry = new ConsumablesMenuItem(m_model.EntryAt(index).item, this);
        entry->setObjectName(QStringLiteral("MenuItems_%1").arg(index));
        entry->hide();
        connect(entry, &ConsumablesMenuItem::EntryClicked, this, [this, index] {
            const std::shared_ptr<ConsumablesItem> item = m_model.ClickEntry(index);
            // The panel is brought up to date before Click is emitted, so receivers find the new
            // state on screen. A click that yields no product only redraws.
            ShowModel();
            if (item)
                emit Click(item);
        });
        m_entries.append(entry);
    }
    Redraw();
}

void ConsumablesMenu::Redraw()
{
    // The header is laid out before the model is asked, because its height is one of the sizes the
    // model receives.
    m_header->move(Twips::ToPixelsX(ConsumablesMenuModel::HeaderLeft), 0);
    m_header->resize(std::max(width() - m_header->x(), 1), m_header->height());
    m_title->move(0, (m_header->height() - m_title->height()) / 2);
    // The box is at least 40 pixels wide: a 90-pixel header with a 70-pixel title has 20 or less
    // to spare, so the box gets 40 and runs past the header's edge.
    m_category->setGeometry(m_title->width() + Twips::ToPixelsX(100), 0,
                            std::max(m_header->width() - m_title->width() - Twips::ToPixelsX(100), 40),
                            m_header->height());
    // The bar's size hint is used because the bar may be hidden and not yet laid out.
    m_model.Redraw(
        {TwipsX(width()), TwipsY(height()), TwipsY(m_header->height()), TwipsX(m_scrollBar->sizeHint().width())});
    ShowModel();
}

void ConsumablesMenu::ShowModel()
{
    m_showing = true;
    const ConsumablesMenuModel::ScrollBar& scroll = m_model.Scroll();
    m_scrollBar->setVisible(scroll.visible);
    if (scroll.visible) {
        m_scrollBar->setGeometry(PixelRect(scroll.rect));
        m_scrollBar->setRange(0, scroll.maximum);
        m_scrollBar->setPageStep(scroll.largeChange);
        m_scrollBar->setSingleStep(1);
    }
    // Comes after setRange because Qt clamps a value to the current range, so a larger new value
    // would be cut to the old maximum.
    m_scrollBar->setValue(scroll.value);
    m_showing = false;
    for (int index = 0; index < m_entries.size(); ++index) {
        const ConsumablesMenuModel::Entry& entry = m_model.EntryAt(index);
        ConsumablesMenuItem* widget = m_entries.at(index);
        if (entry.visible) {
            widget->setGeometry(PixelRect(entry.rect));
            widget->ShowDown();
            widget->show();
        } else {
            widget->hide();
        }
    }
    // The joining lines are painted from the model, not held by widgets, so they need a repaint of
    // their own.
    update();
}

void ConsumablesMenu::SetSelectedItem(const QString& itemName)
{
    m_model.SetSelectedItem(itemName);
    ShowModel();
}

void ConsumablesMenu::ClearSelection()
{
    m_model.ClearSelection();
    ShowModel();
}

void ConsumablesMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 255));
    // One vertical line runs down the left edge, and each connector branches from it to the right
    // at its own height.
    painter.drawLine(0, 0, 0, Twips::ToPixelsY(m_model.LineBottom()));
    for (const ConsumablesMenuModel::Connector& connector : m_model.Connectors()) {
        const int y = Twips::ToPixelsY(connector.y);
        painter.drawLine(0, y, Twips::ToPixelsX(connector.x), y);
    }
}

void ConsumablesMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Positions and the scroll range depend on the size, so the whole layout is worked out again.
    Redraw();
}

} // namespace Consumables
