/*
 * Draws a staff tile from a StaffSmallPanelModel that it may share with the code that created it.
 * The panel registers Show as the model's change handler, so a load through the panel and one made
 * directly on the model refresh the labels and photo in the same way.
 */
#include "visitors/StaffSmallPanel.h"

#include "capture/QorImageWidget.h"
#include "visitors/TileLabel.h"

#include <QLabel>

namespace {

constexpr int TileHeight = 48;
// The text starts 4 pixels to the right of the square photo, at 48 + 4 = 52.
constexpr int TextLeft = TileHeight + 4;

} // namespace

StaffSmallPanel::StaffSmallPanel(QWidget* parent, std::shared_ptr<StaffSmallPanelModel> model)
    : QWidget(parent), m_model(model ? std::move(model) : std::make_shared<StaffSmallPanelModel>()),
      m_img(new QorImageWidget(this)),
      m_name(MakeTileLabel(this, QStringLiteral("StaffName"), QStringLiteral("Arial"), true)),
      m_dept(MakeTileLabel(this, QStringLiteral("StaffDept"), QStringLiteral("Microsoft Sans Serif"), false))
{
    m_img->setObjectName(QStringLiteral("Img"));
    m_img->setGeometry(0, 0, TileHeight, TileHeight);
    m_name->setGeometry(TextLeft, 4, 200, 20);
    m_dept->setGeometry(TextLeft, 24, 200, 20);
    m_model->SetChangedHandler([this] { Show(); });
    // A model passed in may have been loaded before the handler was set, so its present state is
    // drawn at once.
    Show();
}

StaffSmallPanel::~StaffSmallPanel()
{
    // The shared model can outlive the tile, and its handler captures this; left in place, a later
    // load would call into a destroyed widget.
    m_model->SetChangedHandler({});
}

QSize StaffSmallPanel::sizeHint() const
{
    return {280, TileHeight};
}

void StaffSmallPanel::Show()
{
    m_name->setText(m_model->NameCaption());
    m_dept->setText(m_model->DeptCaption());
    if (m_model->Loaded())
        m_img->Image().DisplayField(m_model->Photo());
}

void StaffSmallPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitTileLabels(this, m_name, m_dept);
}
