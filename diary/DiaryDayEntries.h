// The state that the day list and the ticker share: the entries of one day, as the database
// returns them, with the day, the month its host shows, the host's cell number, the theme and the
// flags that choose the day's look. Both views load through it and pick the day's colour by it.
#pragma once

#include "diary/DiaryItemDetails.h"
#include "diary/DiaryTheme.h"

#include <QDateTime>
#include <memory>
#include <vector>

class DiaryDayEntries
{
public:
    // The colour the main window marks today with, 0x00BBGGRR (red 166, green 195, blue 253).
    static constexpr qint32 TodayColour = 0xFDC3A6;
    static constexpr int MaxEntries = 32767;

    // Bits of DisplayHeader.
    enum Headers
    {
        TopHeader = 1,
        SideBar = 2
    };

    DiaryDayEntries();

    // The entries of the day (OpenDiaryByDate), replacing those held; rows that cannot be read are
    // skipped. Throws LbxError when the database fails (the entries read before stay).
    void LoadByDate(const QDateTime& date, qint16 displayMonth, qint16 containerIndex = -1);
    void Reload() { LoadByDate(m_date, m_displayMonth, m_containerIndex); }
    // Appends an entry; beyond MaxEntries throws LbxError (overflow).
    void Add(const DiaryItemDetails& entry);
    void Clear();

    int Count() const { return int(m_entries.size()); }
    const DiaryItemDetails& Entry(int index) const { return m_entries.at(std::size_t(index)); }
    DiaryItemDetails& Entry(int index) { return m_entries.at(std::size_t(index)); }

    QDateTime GetDate() const { return m_date; }
    qint16 DisplayMonth() const { return m_displayMonth; }
    qint16 ContainerIndex() const { return m_containerIndex; }

    void ApplyTheme(std::shared_ptr<DiaryTheme> theme) { m_theme = std::move(theme); }
    const DiaryTheme& Theme() const { return *m_theme; }
    const std::shared_ptr<DiaryTheme>& SharedTheme() const { return m_theme; }

    qint16 SelectedIndex = -1;
    bool IsSelected = false;
    bool ReadOnly = false;
    bool ShowDay = true;
    qint32 DisplayHeader = TopHeader | SideBar;
    qint32 BackColor = 0xFFC0C0;

    // "ColorSelBackground" when selected; in the display month today's colour for today and
    // "ColorBackground" for the other days; "ColorPrevBackground" outside it.
    qint32 DayBackground() const;

private:
    QDateTime m_date;
    qint16 m_displayMonth = 0;
    qint16 m_containerIndex = -1;
    std::shared_ptr<DiaryTheme> m_theme;
    std::vector<DiaryItemDetails> m_entries;
};

// A 0x00BBGGRR colour as Qt takes it.
QColor DiaryColour(qint32 colour);
