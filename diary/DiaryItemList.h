// The day list: the entries of one day as title-only tiles under the themed header (day name,
// day number, header picture, frame) beside the side bar with its upward text, with a scroll bar
// when the tiles do not fit. A double click on the empty day adds an entry, on a tile edits it.
// It paints what its model lays out; the model may be its own or one of the month's cells.
#pragma once

#include "diary/DiaryItemListModel.h"

#include <QWidget>
#include <vector>

class DiaryItemPanel;
class QScrollBar;

class DiaryItemList : public QWidget
{
    Q_OBJECT

public:
    // Without a model the list keeps one of its own.
    explicit DiaryItemList(QWidget* parent = nullptr, DiaryItemListModel* model = nullptr);

    DiaryItemListModel& Model() { return *m_model; }

    void LoadByDate(const QDateTime& date, qint16 displayMonth, qint16 containerIndex = -1);
    void Reload();
    void ApplyTheme(std::shared_ptr<DiaryTheme> theme, bool redraw = true);
    void SetIsSelected(bool selected);
    // Twips.
    int HeaderHeight() const;
    int ItemHeight() const;
    int ItemWidth() const;
    void Add(const DiaryItemDetails& entry, bool quiet = false);
    // Loads the entry and adds it, with the notice, whether or not it was found.
    void AddById(qint32 id);
    void Redraw();
    DiaryItemPanel* Tile(int index) { return m_tiles.at(std::size_t(index)); }
    DiaryItemPanel* SelectedDiaryItem();

signals:
    void DiarySelected(double x, double y, DiaryItemPanel* panel);
    void DataHasChanged(const DiaryItemDetails& entry);
    void Click();
    void KeyUp(int key, int shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    double Dpi() const { return logicalDpiY(); }
    DiaryItemPanel* MakeTile(int index);
    void EditTile(int index);

    std::unique_ptr<DiaryItemListModel> m_own;
    DiaryItemListModel* m_model;
    std::vector<DiaryItemPanel*> m_tiles;
    QScrollBar* m_scroll;
    DiaryItemListModel::Layout m_layout;
};
