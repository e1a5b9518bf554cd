// The ticker's state: the entries of one date shown one at a time under a heading that counts
// them, turning to the next entry every TickerInterval milliseconds while more than one entry is
// held and the pointer rests neither on the control nor on the tile and no entry is being edited.
#pragma once

#include "diary/DiaryDayEntries.h"

#include <QRect>
#include <QString>

class DiaryItemScrollerModel : public DiaryDayEntries
{
public:
    DiaryItemScrollerModel();

    qint32 TickerInterval = 5000;

    // The index of the entry shown.
    int Position() const { return m_position; }
    // Loads the date's entries and shows the first.
    void LoadByDate(const QDateTime& date, qint16 month, qint16 containerIndex = 0);
    // Every entry of the diary; the date, month and position stay.
    void LoadAll();

    // "There are no diary entries for today", "There is 1 diary entry for the 3rd", ...
    QString HeadingText() const;
    // "today", or "the " and the day of the month with its suffix.
    static QString DayText(const QDate& day, const QDate& today);

    bool OverControl() const { return m_overControl; }
    bool OverTile() const { return m_overTile; }
    bool Editing() const { return m_editing; }
    void SetOverControl(bool over) { m_overControl = over; }
    void SetOverTile(bool over) { m_overTile = over; }
    void SetEditing(bool editing) { m_editing = editing; }
    bool TimerRuns() const { return Count() > 1 && !m_overControl && !m_overTile && !m_editing; }
    // The timer's turn: the next entry, after the last the first.
    void Tick();

    struct Layout
    {
        QRect dayName;
        QRect heading;
        int headingBottom = 0;
        // Empty when no entry is shown.
        QRect tile;
    };
    Layout Arrange(int width, int height, int headerHeight) const;

private:
    int m_position = 0;
    bool m_overControl = false;
    bool m_overTile = false;
    bool m_editing = false;
};
