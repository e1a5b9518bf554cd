/*
 * Draws one visitor tile from its model and turns mouse and focus input into signals. A change in
 * the model calls back into Show, which rewrites captions, colours and check box from it; ticking
 * the box takes the same way round through SetChecked. The model holds a single change handler, so
 * it can serve one tile widget at a time.
 */
#include "visitors/VisitorSmallPanel.h"

#include "capture/QorImageWidget.h"
#include "controls/BigCheckBox.h"
#include "foundation/Twips.h"
#include "visitors/TileLabel.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int TileHeight = 48;
constexpr int Gap = 4;

} // namespace

VisitorSmallPanel::VisitorSmallPanel(QWidget* parent, std::shared_ptr<VisitorSmallPanelModel> model)
    : QWidget(parent), m_model(model ? std::move(model) : std::make_shared<VisitorSmallPanelModel>()),
      m_img(new QorImageWidget(this)),
      m_name(MakeTileLabel(this, QStringLiteral("VisitorName"), QStringLiteral("Arial"), true)),
      m_company(MakeTileLabel(this, QStringLiteral("VisitorCompany"), QStringLiteral("Microsoft Sans Serif"), false)),
      m_selectThis(new BigCheckBox(this))
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);
    m_img->setObjectName(QStringLiteral("Img"));
    m_selectThis->setObjectName(QStringLiteral("SelectThis"));
    m_img->setGeometry(0, 0, TileHeight, TileHeight);
    const int textLeft = TileHeight + Gap;
    m_name->setGeometry(textLeft, 4, 200, 20);
    m_company->setGeometry(textLeft, 24, 200, 20);
    m_selectThis->resize(m_selectThis->sizeHint());
    // The photo is a child widget with its own click, so the focus that selects the tile is taken
    // here.
    connect(m_img, &QorImageWidget::Click, this, [this] {
        setFocus(Qt::MouseFocusReason);
        RaiseClick(false);
    });
    connect(m_img, &QorImageWidget::DblClick, this, [this] { RaiseClick(true); });
    // Direct, so the bool is read while the emitter's variable behind the reference still exists.
    connect(
        m_selectThis, &BigCheckBox::BoxChecked, this, [this](bool& state) { m_model->SetChecked(state); },
        Qt::DirectConnection);
    m_model->SetChangedHandler([this] { Show(); });
    Show();
}

VisitorSmallPanel::~VisitorSmallPanel()
{
    // A list may keep the model after the tile has gone, and the handler captures this tile.
    m_model->SetChangedHandler({});
}

QSize VisitorSmallPanel::sizeHint() const
{
    return {280, TileHeight};
}

void VisitorSmallPanel::Show()
{
    m_name->setText(m_model->NameCaption());
    m_company->setText(m_model->CompanyCaption());
    if (m_model->Loaded())
        m_img->Image().DisplayField(m_model->Photo());
    // Look reads roles other than Window, the one written back here, so repeated calls start from
    // the same colours.
    const VisitorSmallPanelModel::Colours look = m_model->Look(palette());
    QPalette tile = palette();
    tile.setColor(QPalette::Window, look.background);
    setPalette(tile);
    QPalette name = m_name->palette();
    name.setColor(QPalette::WindowText, look.name);
    m_name->setPalette(name);
    QPalette company = m_company->palette();
    company.setColor(QPalette::WindowText, look.company);
    m_company->setPalette(company);
    m_selectThis->SetSelected(m_model->Selected());
    m_selectThis->SetChecked(m_model->Checked());
    m_selectThis->setVisible(m_model->ShowCheck());
}

void VisitorSmallPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitTileLabels(this, m_name, m_company);
    m_selectThis->move(width() - m_selectThis->width(), -1);
}

void VisitorSmallPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the tile before the release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        RaiseClick(false);
    QWidget::mouseReleaseEvent(event);
}

// Qt sends a release after this too, so a double-click on the tile raises VisitorClick,
// VisitorDblClick and VisitorClick again.
void VisitorSmallPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        RaiseClick(true);
    QWidget::mouseDoubleClickEvent(event);
}

void VisitorSmallPanel::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit FocusGained();
}

// An empty tile stays silent, since both signals carry a reference to a record.
void VisitorSmallPanel::RaiseClick(bool doubleClick)
{
    if (!m_model->Loaded())
        return;
    VisitorData& visitor = *m_model->Visitor();
    if (doubleClick)
        emit VisitorDblClick(visitor);
    else
        emit VisitorClick(visitor);
}
