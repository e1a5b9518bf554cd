/*
 * Holds the editable values of one diary entry, checks them, and stores or deletes the entry. Open
 * must come first: it remembers the caller's entry by pointer, fills the values and, for a stored
 * entry, gives the edit guard the row to compare with. SaveAndClose writes a copy and hands it to
 * the caller's entry only after success. The outcome tells the window whether to close, and the
 * result tells the caller whether anything was stored or deleted.
 */
#include "diary/DiaryAddItemModel.h"

#include "database/ErrorLogging.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "diary/DiaryClock.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"

#include <QTime>

const QStringList& DiaryAddItemModel::Times()
{
    // Built once, on the first call. Position n is n half hours after midnight: 0 is 00:00, 19 is
    // 09:30 and 47 is 23:30.
    static const QStringList times = [] {
        QStringList list;
        for (int n = 0; n < 48; ++n)
            list.append(QTime(0, 0).addSecs(n * 30 * 60).toString(QStringLiteral("HH:mm")));
        return list;
    }();
    return times;
}

std::shared_ptr<RecordSet> DiaryAddItemModel::StoredEntry(qint32 id)
{
    return LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenDiaryItem"), id);
}

// The guard is given a way to read the row again. It looks up m_entry when called, not now, and
// asks for id -1 when there is no entry.
DiaryAddItemModel::DiaryAddItemModel()
    : m_guard(
          {
              {QStringLiteral("Title"), QStringLiteral("Title")},
              {QStringLiteral("Description"), QStringLiteral("Description")},
              {QStringLiteral("Day"), QStringLiteral("Period")},
              {QStringLiteral("From"), QStringLiteral("TimeFrom")},
              {QStringLiteral("Until"), QStringLiteral("TimeTo")},
              {QStringLiteral("Priority"), QStringLiteral("Priority")},
          },
          [this] { return StoredEntry(m_entry ? m_entry->Id() : -1); })
{}

// The position in this list is the number kept as the entry's priority, so reordering it would
// change the meaning of stored entries.
const QStringList& DiaryAddItemModel::Priorities()
{
    static const QStringList priorities{QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")};
    return priorities;
}

bool DiaryAddItemModel::Open(DiaryItemDetails& entry, int mode)
{
    m_result = false;
    m_mode = mode;
    // Points at the caller's object, which must live as long as the model may save or delete it.
    m_entry = &entry;
    Day = entry.Period.date();
    // Drops the row remembered from an earlier Open, so a new entry, or one whose row is not
    // found, is not compared with it.
    m_guard.Forget();
    if (mode == Stored) {
        // What a save compares with: the entry as stored when the dialog opened.
        const std::shared_ptr<RecordSet> stored = StoredEntry(entry.Id());
        if (stored && !stored->AtEnd())
            m_guard.Loaded(*stored);
        Title = entry.Title;
        Description = entry.Description;
        // indexOf gives -1 for a text that is not in the list, such as 09:15, and the test below
        // then refuses the entry.
        TimeFrom = Times().indexOf(entry.TimeFrom);
        TimeUntil = Times().indexOf(entry.TimeUntil);
        Priority = entry.Priority;
        if (TimeFrom < 0 || TimeUntil < 0 || Priority < 0 || Priority >= Priorities().size()) {
            // A refused entry is logged as an invalid call, and the caller sees only False.
            ErrorLogging::LogError(LbxError::InvalidCall, LbxError::StandardDescription(LbxError::InvalidCall),
                                   QStringLiteral("DoModal"));
            return false;
        }
        return true;
    }
    Title.clear();
    Description.clear();
    // A new entry starts with the current hour's first half. At 14:20 the positions are 28 and 29,
    // so 14:00 to 14:30; at 23:50 they are 46 and 47, still inside the list.
    const int hour = DiaryClock::Now().time().hour();
    TimeFrom = hour * 2;
    TimeUntil = hour * 2 + 1;
    Priority = DiaryItemDetails::Low;
    return true;
}

QStringList DiaryAddItemModel::Problems() const
{
    QStringList problems;
    // The times are in ascending order, so comparing positions compares times: from 20 (10:00)
    // until 19 (09:30) is reported.
    if (TimeFrom > TimeUntil)
        problems.append(QStringLiteral("- Please enter an end appointment time after ") + Times().value(TimeFrom));
    // A title of nothing but spaces counts as empty, though a valid title is stored untrimmed.
    if (Title.trimmed().isEmpty())
        problems.append(QStringLiteral("- Please enter a valid title"));
    return problems;
}

DiaryAddItemModel::Outcome DiaryAddItemModel::SaveAndClose()
{
    ErrorDetails errors;
    for (const QString& problem : Problems())
        errors.AddLine(problem);
    // All problems are shown in one message, and nothing is written while there are any.
    if (!errors.IsEmpty()) {
        errors.ShowAnyErrorMsg(QStringLiteral("Invalid Data: \r\n"), QStringLiteral("Data Error"));
        return Outcome::StayOpen;
    }
    // Without an entry there is nothing to store, and the dialog closes as successful.
    if (!m_entry) {
        m_result = true;
        return Outcome::Close;
    }
    // Works on a copy, so a failed save leaves the caller's entry without the rejected values.
    DiaryItemDetails copy = *m_entry;
    copy.Title = Title;
    copy.Description = Description;
    // Period carries the day alone, at midnight; the start and end are kept as separate texts.
    copy.Period = QDateTime(Day, QTime(0, 0));
    copy.TimeFrom = Times().value(TimeFrom);
    copy.TimeUntil = Times().value(TimeUntil);
    copy.Priority = Priority;
    try {
        if (m_mode == Stored) {
            // The guard calls the lambda with the row version that the save is to be made against.
            switch (m_guard.Save(copy.Title, [&copy](qint32 version) { return copy.Save(version); })) {
            case RecordEditGuard::Outcome::Saved:
                break;
            case RecordEditGuard::Outcome::KeepTheirs: {
                // The caller's entry takes the values now stored, and the model is opened on it
                // again, so a later save is compared with that row.
                DiaryItemDetails theirs;
                if (theirs.Init(copy.Id())) {
                    *m_entry = theirs;
                    Open(*m_entry, Stored);
                }
                return Outcome::StayOpen;
            }
            case RecordEditGuard::Outcome::Deleted:
                // The row no longer exists, so the dialog closes and reports that nothing was
                // stored.
                m_result = false;
                return Outcome::Close;
            case RecordEditGuard::Outcome::Failed:
                Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Diary Item Information"),
                                         QStringLiteral("The diary entry could not be saved."));
                return Outcome::StayOpen;
            }
        } else if (!copy.Save()) {
            Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Diary Item Information"),
                                     QStringLiteral("The diary entry could not be saved."));
            return Outcome::StayOpen;
        }
    } catch (const LbxError& error) {
        // An error raised while saving is logged and the dialog stays open with the values in
        // place.
        ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("SaveIfRequired"));
        return Outcome::StayOpen;
    }
    *m_entry = copy;
    // Set only once the write has succeeded and the caller's entry has been updated.
    m_result = true;
    return Outcome::Close;
}

DiaryAddItemModel::Outcome DiaryAddItemModel::DeleteEntry()
{
    if (m_entry) {
        try {
            m_entry->Delete();
        } catch (const LbxError& error) {
            ErrorLogging::LogError(error.Number(), error.Description(), QStringLiteral("DeleteDiaryItem"));
            // The entry is kept when the deletion fails, so the user can try again.
            return Outcome::StayOpen;
        }
        // Forgotten after deletion, so a later call cannot save or delete the same entry again.
        m_entry = nullptr;
    }
    m_result = true;
    return Outcome::Close;
}

DiaryAddItemModel::Outcome DiaryAddItemModel::Cancel()
{
    // Nothing is written here; the edited values stay in the model and are not copied to the
    // entry.
    m_result = false;
    return Outcome::Close;
}
