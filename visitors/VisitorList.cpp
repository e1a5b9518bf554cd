/*
 * Puts a widget on each tile of a visitor list model and passes the model's events on as Qt
 * signals. Focus, double-clicks and scrolling go to the model, and a change in its tiles or top
 * index comes back through TilesChanged to SyncTiles and, when asked, ArrangeTiles. Widgets and
 * model tiles are matched by index alone.
 */
#include "visitors/VisitorList.h"

#include "visitors/VisitorSmallPanel.h"

#include <QScrollBar>

VisitorList::VisitorList(QWidget* parent, VisitorListModel* model)
    : QWidget(parent), m_ownModel(model ? nullptr : std::make_unique<VisitorListModel>()),
      m_model(model ? model : m_ownModel.get()), m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    m_scrollBar->setObjectName(QStringLiteral("VScr"));
    m_scrollBar->setMinimum(0);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) { m_model->SetTopIndex(value); });
    m_model->VisitorSelected = [this](VisitorData* visitor) { emit VisitorSelected(visitor); };
    m_model->VisitorDblClick = [this](VisitorData& visitor) { emit VisitorDblClick(visitor); };
    m_model->TilesChanged = [this](bool arrange) {
        // Syncing comes first, since a tile just added needs its widget before it can be placed.
        SyncTiles();
        if (arrange)
            ArrangeTiles();
    };
    SyncTiles();
    ArrangeTiles();
}

VisitorList::~VisitorList()
{
    // The callbacks capture this widget, so they must not stay in a model that outlives it.
    m_model->VisitorSelected = {};
    m_model->VisitorDblClick = {};
    m_model->TilesChanged = {};
}

void VisitorList::SyncTiles()
{
    // Only the counts are compared, so Clear has to report before new tiles are added; otherwise
    // widgets would go on showing dropped tile models. Taking from the back keeps the index that
    // each remaining widget's connections captured.
    while (static_cast<int>(m_tiles.size()) > m_model->TileCount()) {
        // A tile may go while its own click is being handled (a double-click whose handler
        // fills the list again): it leaves the list at once and is deleted once the event is over.
        VisitorSmallPanel* tile = m_tiles.back();
        m_tiles.pop_back();
        tile->hide();
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    while (static_cast<int>(m_tiles.size()) < m_model->TileCount()) {
        const int index = static_cast<int>(m_tiles.size());
        auto* tile = new VisitorSmallPanel(this, m_model->SharedTile(index));
        tile->setObjectName(QStringLiteral("VisitorControlArray%1").arg(index));
        tile->hide();
        connect(tile, &VisitorSmallPanel::FocusGained, this, [this, index] { m_model->SetSelectedIndex(index); });
        connect(tile, &VisitorSmallPanel::VisitorDblClick, this, [this, index] { m_model->DoubleClicked(index); });
        m_tiles.push_back(tile);
    }
}

void VisitorList::ArrangeTiles()
{
    const VisitorListModel::Arrangement arrangement =
        m_model->Arrange(height(), width(), m_tiles.front()->sizeHint().height(), m_scrollBar->sizeHint().width());
    m_scrollBar->setGeometry(arrangement.scrollBarLeft, 0, m_scrollBar->sizeHint().width(), height());
    m_scrollBar->setVisible(arrangement.scrollBarVisible);
    {
        // Lowering the maximum can pull the value down, and valueChanged would then re-enter this
        // method through SetTopIndex.
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setMaximum(arrangement.scrollBarMaximum);
    }
    const int tileHeight = m_tiles.front()->sizeHint().height();
    for (int index = 0; index < static_cast<int>(m_tiles.size()); ++index) {
        VisitorSmallPanel* tile = m_tiles.at(index);
        // With an empty list tile 0 still has a widget but no place, so it is hidden.
        const bool inUse = index < static_cast<int>(arrangement.tiles.size());
        if (!inUse || !arrangement.tiles.at(index).visible) {
            tile->hide();
            continue;
        }
        const VisitorListModel::TilePlace& place = arrangement.tiles.at(index);
        tile->setGeometry(0, place.top, place.width, tileHeight);
        tile->show();
    }
}

void VisitorList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeTiles();
}
