// The entry dialog's state ("Diary Item Information"): the fields of one entry, the 48 half hours
// of the time lists, the checks of "Save and Close" and the saving and deleting. The caller's
// entry changes only when it was stored: the dialog saves a copy and hands it over on success. A
// stored entry that another desk saved since the dialog opened asks the operator whose values to
// keep; one that another desk deleted is not made again (RecordEditGuard).
#pragma once

#include "database/RecordEditGuard.h"
#include "diary/DiaryItemDetails.h"

#include <QDate>
#include <QStringList>

class DiaryAddItemModel
{
public:
    enum Modes
    {
        Stored = 0,
        New = 1
    };
    enum class Outcome
    {
        StayOpen,
        Close
    };

    DiaryAddItemModel();

    // "00:00", "00:30" ... "23:30".
    static const QStringList& Times();
    static const QStringList& Priorities();

    // Fills the fields from the entry (mode 0: as stored; otherwise a new entry of the entry's day
    // from the current hour to half past, "Low"). False when a stored entry's times or priority
    // are not in the lists: that is logged ("DoModal") and the dialog is not to be shown.
    bool Open(DiaryItemDetails& entry, int mode);

    QString Title;
    QString Description;
    QDate Day;
    int TimeFrom = 0;
    int TimeUntil = 0;
    int Priority = DiaryItemDetails::Low;

    bool CanDelete() const { return m_mode == Stored; }
    // What DoModal answers.
    bool Result() const { return m_result; }

    // The messages "Save and Close" would show; empty when the input is valid.
    QStringList Problems() const;
    // Checks, then stores the entry. Invalid input, or a save that failed, is reported and keeps
    // the dialog open with the input; the result is then False. Keeping another desk's values
    // shows them and keeps the dialog open; an entry deleted meanwhile closes it, result False.
    Outcome SaveAndClose();
    // Deletes the entry; a failure is reported and keeps the dialog open.
    Outcome DeleteEntry();
    Outcome Cancel();

private:
    static std::shared_ptr<RecordSet> StoredEntry(qint32 id);

    DiaryItemDetails* m_entry = nullptr;
    RecordEditGuard m_guard;
    int m_mode = New;
    bool m_result = false;
};
