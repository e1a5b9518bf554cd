// The visitor list control: a VisitorListModel's tiles in a column with a vertical scroll bar at
// the right edge. A tile that takes the focus (a click gives it) is selected.
#pragma once

#include "visitors/VisitorListModel.h"

#include <QWidget>
#include <vector>

class QScrollBar;
class VisitorSmallPanel;

class VisitorList : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ShowCheckboxes READ ShowCheckboxes WRITE SetShowCheckboxes)

public:
    explicit VisitorList(QWidget* parent = nullptr);

    VisitorListModel& Model() { return m_model; }
    bool ShowCheckboxes() const { return m_model.ShowCheckboxes(); }
    void SetShowCheckboxes(bool show) { m_model.SetShowCheckboxes(show); }
    // The tile widget of a tile index.
    VisitorSmallPanel* TileWidget(int index) const { return m_tiles.at(index); }

signals:
    // With none when the selection was set to -1.
    void VisitorSelected(VisitorData* visitor);
    void VisitorDblClick(VisitorData& visitor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncTiles();
    void ArrangeTiles();

    VisitorListModel m_model;
    std::vector<VisitorSmallPanel*> m_tiles;
    QScrollBar* m_scrollBar;
};
