// The month view: six weeks of seven day lists (DiaryItemWeek rows) over the month model, and the
// tool tip that shows the entry under the pointer. It moves the selection by the grid's keys and
// asks its host to change month when the selection runs off the grid.
#pragma once

#include "diary/DiaryItemMonthModel.h"

#include <QWidget>
#include <array>

class DiaryItemList;
class DiaryItemPanel;
class QPlainTextEdit;

// One week row: seven day lists side by side, Sunday first; the first carries the side bar with
// the week's dates.
class DiaryItemWeek : public QWidget
{
    Q_OBJECT

public:
    DiaryItemWeek(DiaryItemMonthModel& month, int row, QWidget* parent = nullptr);

    int HeaderHeight() const;
    DiaryItemList* FirstItem() { return m_days.front(); }
    DiaryItemList* LastItem() { return m_days.back(); }
    DiaryItemList* Item(int index) { return m_days.at(std::size_t(index)); }
    // Whether its day lists show the day-name row.
    bool DisplayHeader = true;
    void ApplyTheme(const std::shared_ptr<DiaryTheme>& theme, bool redraw = true);
    void Redraw();

signals:
    void DataHasChanged(const DiaryItemDetails& entry);
    void ContainerInFocus(int index);
    void DiaryItemSelected(double x, double y, DiaryItemPanel* panel);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DiaryItemMonthModel& m_month;
    int m_row;
    std::array<DiaryItemList*, 7> m_days;
};

class DiaryItemMonth : public QWidget
{
    Q_OBJECT

public:
    explicit DiaryItemMonth(QWidget* parent = nullptr);

    DiaryItemMonthModel& Model() { return m_model; }
    int RowCount() const { return DiaryItemMonthModel::Rows; }
    DiaryItemWeek* ItemWeek(int index) { return m_weeks.at(std::size_t(index)); }
    DiaryItemList* Cell(int index) { return m_weeks.at(std::size_t(index / 7))->Item(index % 7); }
    void ApplyTheme(const std::shared_ptr<DiaryTheme>& theme, bool redraw = true);
    void SelectByDate(const QDate& day);
    void SelectByIndex(int index);
    // Throws LbxError when the database fails.
    void LoadByDate(const QDateTime& date, bool force = false);
    void Reload(const QDateTime& date = QDateTime());
    void Redraw();
    // The day list of the kept month's last day in row 5, of the first of a month in row 0;
    // nullptr when the row holds none.
    DiaryItemList* LastDayInMonth();
    DiaryItemList* FirstDayInMonth();
    DiaryItemList* LastDayVisibleInGrid() { return Cell(DiaryItemMonthModel::LastDayVisibleInGrid()); }
    DiaryItemList* FirstDayVisibleInGrid() { return Cell(DiaryItemMonthModel::FirstDayVisibleInGrid()); }
    QPlainTextEdit* ToolTip() { return m_toolTip; }

signals:
    void PreviousMonth();
    void NextMonth();
    void DataHasChanged(const DiaryItemDetails& entry);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<bool, DiaryItemMonthModel::Cells> Selection() const;
    void ShowSelection(const std::array<bool, DiaryItemMonthModel::Cells>& before);
    void OnContainerInFocus(int index);
    void ShowToolTip(double x, double y, DiaryItemPanel* panel);

    DiaryItemMonthModel m_model;
    std::array<DiaryItemWeek*, DiaryItemMonthModel::Rows> m_weeks;
    QPlainTextEdit* m_toolTip;
};
