/*
 * Saves an edited record under an optimistic version check and settles clashes with the operator.
 * Loaded or Forget sets the baseline, a version and the field texts, against which Save later
 * works. Save loops: a refused save leads to a fresh read of the record, which tells a deletion, a
 * plain failure and a clash apart, and only a Yes to a clash goes round again.
 */
#include "database/RecordEditGuard.h"

#include "database/RecordSet.h"
#include "foundation/Notifier.h"
#include "foundation/Variant.h"

namespace {

const QString VersionColumn = QStringLiteral("RowVersion");
// A record some tables keep after its deletion, marked with the time it was deleted.
const QString DeletedColumn = QStringLiteral("Deleted");
const QString Title = QStringLiteral("Saved at Another Desk");

QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

RecordEditGuard::RecordEditGuard(QList<Field> fields, Reopen reopen)
    : m_fields(std::move(fields)), m_reopen(std::move(reopen))
{}

void RecordEditGuard::Loaded(const RecordSet& record)
{
    // The record must stand on a row here, because reading a field past the end throws.
    m_version = record.Field(VersionColumn).ToLong();
    m_values = ValuesOf(record);
}

void RecordEditGuard::Forget()
{
    m_version = 0;
    m_values.clear();
}

QList<QString> RecordEditGuard::ValuesOf(const RecordSet& record) const
{
    QList<QString> values;
    for (const Field& field : m_fields) {
        const Variant value = record.Field(field.column);
        // NULL and empty text both become an empty string, so a change from one to the other is
        // not listed as a change.
        values << (value.IsNull() ? QString() : value.ToText());
    }
    return values;
}

bool RecordEditGuard::IsGone(const std::shared_ptr<RecordSet>& record)
{
    if (!record || record->AtEnd())
        return true;
    // The column is looked for first because IsNull throws for a name that the result lacks.
    return record->ColumnSet()->names.contains(DeletedColumn, Qt::CaseInsensitive) && !record->IsNull(DeletedColumn);
}

RecordEditGuard::Outcome RecordEditGuard::Save(const QString& recordName, const SaveAt& save)
{
    for (;;) {
        if (save(m_version)) {
            // Follows the stored version without reading it: a save at 4 leaves 5 here. If the
            // reread below shows 6, another desk has saved in between, so its values are not taken
            // as the baseline and the next save at 5 is refused.
            ++m_version;
            // The values now stored are this editor's: a later save compares with them.
            const std::shared_ptr<RecordSet> stored = m_reopen();
            if (!IsGone(stored) && stored->Field(VersionColumn).ToLong() == m_version)
                m_values = ValuesOf(*stored);
            return Outcome::Saved;
        }
        const std::shared_ptr<RecordSet> stored = m_reopen();
        if (IsGone(stored)) {
            Notifier::Current().Show(Notifier::Kind::Info, Title,
                                     recordName +
                                         QStringLiteral(" has been deleted at another desk. Your changes have not "
                                                        "been saved."));
            return Outcome::Deleted;
        }
        // An unchanged version means that no other desk caused the refusal, so there is nothing to
        // ask the operator.
        const qint32 storedVersion = stored->Field(VersionColumn).ToLong();
        if (storedVersion == m_version)
            return Outcome::Failed;
        const QList<QString> theirs = ValuesOf(*stored);
        QString changes;
        // value() gives an empty text where at() would be out of range, as after Forget, when
        // m_values holds nothing.
        for (int index = 0; index < m_fields.size(); ++index) {
            if (theirs.at(index) != m_values.value(index))
                changes += QStringLiteral("\n    ") + m_fields.at(index).caption + QStringLiteral(": ") +
                           Quoted(theirs.at(index)) + QStringLiteral(" (was ") + Quoted(m_values.value(index)) + u')';
        }
        if (changes.isEmpty())
            changes = QStringLiteral("\n    nothing that this window shows");
        const bool writeOver = Notifier::Current().Show(
            Notifier::Kind::YesNo, Title,
            recordName + QStringLiteral(" has been saved at another desk since you opened it. That desk changed:") +
                changes +
                QStringLiteral("\n\nDo you want to write your values over theirs? No keeps theirs and shows them "
                               "here."));
        if (!writeOver)
            return Outcome::KeepTheirs;
        // Their state becomes the new baseline, so if a third desk saves before the retry, the
        // next question lists only that desk's changes.
        m_version = storedVersion;
        m_values = theirs;
    }
}
