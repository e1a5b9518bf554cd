/*
 * Shows the object list model in a table inside a tool window and remembers where the window
 * stood. The constructor builds the widgets first, then takes the placement from twips to pixels
 * and fits it to the screens. RefreshList renews the title and hands the rows to the model.
 * Closing notifies the design window, saves the position and lets Qt delete the window.
 */
#include "designer/canvas/ObjectLister.h"

#include "designer/documents/DesignerUtilities.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/Twips.h"
#include "foundation/WindowPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Reading and saving the position must use the same section, or the window would not come back to
// its place.
const QString PositionSection = QStringLiteral("ObjectLister");

} // namespace

ObjectLister::ObjectLister(QWidget& designWindow, ObjectListModel::Requests requests, std::function<void()> onClosed)
    : QWidget(&designWindow, Qt::Tool), m_designWindow(designWindow), m_model(std::move(requests)),
      m_onClosed(std::move(onClosed))
{
    setObjectName(QStringLiteral("ObjectLister"));
    // A closed window is destroyed, so whoever holds a pointer to it has to drop it when onClosed
    // is called.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Card Object List"));
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("ObjectList"));
    m_list->setModel(&m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // This stops text editing only; a click on a check box is handled by the item delegate and
    // still reaches the model's setData.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    // The short columns fit their texts; the description takes the rest.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setWordWrap(false);
    connect(m_list, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { m_model.DoubleClicked(index.row()); });
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("Status"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list);
    layout->addWidget(m_status);

    resize(520, 240);
    // The proposed place is 40 pixels right of and below the design window's top-left corner, 520
    // by 240 pixels, converted because positions are stored in twips.
    const QRect current(Twips::FromPixelsX(designWindow.mapToGlobal(QPoint()).x() + 40),
                        Twips::FromPixelsY(designWindow.mapToGlobal(QPoint()).y() + 40), Twips::FromPixelsX(width()),
                        Twips::FromPixelsY(height()));
    const Utils::WindowPosition stored = Utils::ReadWindowPosition(PositionSection, current, 0);
    const QRect pixels(Twips::ToPixelsX(stored.twips.left()), Twips::ToPixelsY(stored.twips.top()),
                       Twips::ToPixelsX(stored.twips.width()), Twips::ToPixelsY(stored.twips.height()));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.append(screen->availableGeometry());
    }
    // A stored place can lie on a screen that is no longer attached, so it is checked against the
    // usable areas of the present ones.
    const QRect placed = WindowPlacement::Clamp(pixels, screens);
    move(placed.topLeft());
    resize(placed.size());
    // Maximising comes after the move and resize, so that restoring the window returns it to the
    // placed rectangle.
    if (stored.maximised) {
        setWindowState(Qt::WindowMaximized);
    }
}

void ObjectLister::RefreshList(Layout& layout, qint16 side, const QList<int>& selection)
{
    setWindowTitle(ObjectListModel::Caption(m_designWindow.windowTitle()));
    m_model.RefreshList(layout, side, selection);
}

void ObjectLister::closeEvent(QCloseEvent* event)
{
    if (m_onClosed) {
        // The callback must not delete this window directly, since its members are still used
        // below.
        m_onClosed();
        // Clearing the callback keeps a repeated close event from notifying twice.
        m_onClosed = nullptr;
    }
    QString section = PositionSection;
    RUtils::SaveFormPosition(this, section, true);
    QWidget::closeEvent(event);
}
