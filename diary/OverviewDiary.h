// The diary window, "Diary": one month of the diary as a grid of days in the chosen theme, paged
// by the two arrows, by a scroll bar that stands for the twelve months and by the grid's keys.
// It decides nothing itself: the month moves are the OverviewDiaryModel's, the grid the month
// view's.
#pragma once

#include "diary/DiaryTheme.h"
#include "diary/OverviewDiaryModel.h"
#include "shell/SectionWindow.h"

#include <QWidget>
#include <functional>

class DiaryItemMonth;
class DiaryItemPanelControlBox;
class QLabel;
class QScrollBar;

class OverviewDiary : public QWidget, public SectionWindow
{
    Q_OBJECT

public:
    struct MainWindowLink
    {
        // Reloads the main window's ticker; an invalid date means its calendar's date.
        std::function<void(const QDateTime&)> updateEventsOn;
        // No visitor and no member of staff is current while the diary is active.
        std::function<void()> noCurrentRecords;
    };

    explicit OverviewDiary(MainWindowLink link = {}, QWidget* parent = nullptr);

    OverviewDiaryModel& Model() { return m_model; }
    DiaryItemMonth& DiaryMonthList() { return *m_month; }
    const std::shared_ptr<DiaryTheme>& Theme() const { return m_theme; }
    QScrollBar& Scroller() { return *m_scroller; }
    DiaryItemPanelControlBox& MovePrevious() { return *m_movePrevious; }
    DiaryItemPanelControlBox& MoveNext() { return *m_moveNext; }

    // The theme named by the ThemeDefault setting ("Default" when missing or empty).
    void ApplyDefaultTheme(bool redraw);
    // Loads the window's theme again, by name, or by its id when the name is empty.
    void ReApplyTheme(const QString& name, bool redraw);
    void ApplyTheme(const DiaryTheme& theme);
    void LoadByDate(const QDateTime& date, bool force);

    void MenuRequest(qint32& command) override;
    bool ShowsVisitorMenu() const override { return false; }
    bool ShowsStaffMenu() const override { return false; }
    void Activated() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Redraw();
    void Load(const std::optional<QDateTime>& date);

    MainWindowLink m_link;
    OverviewDiaryModel m_model;
    std::shared_ptr<DiaryTheme> m_theme;
    QLabel* m_header;
    QLabel* m_title;
    QLabel* m_caption;
    DiaryItemPanelControlBox* m_movePrevious;
    DiaryItemPanelControlBox* m_moveNext;
    DiaryItemMonth* m_month;
    QScrollBar* m_scroller;
};
