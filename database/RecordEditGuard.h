// What keeps a record editor from undoing another desk's save. Every table whose records are
// edited in a window has a RowVersion column that each save procedure raises by one, and saves
// only when the caller's version is the stored one. The editor remembers the version and the
// values it loaded; when its save finds the record saved meanwhile, the operator is told which
// values the other desk changed and chooses to keep them (the editor then shows the record as
// stored) or to write their own over them. A record deleted meanwhile is never written again:
// the operator is told that it is gone.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class RecordSet;

class RecordEditGuard
{
public:
    // A value shown to the operator when another desk changed it: its caption and its column in
    // the record's result set.
    struct Field
    {
        QString caption;
        QString column;
    };
    enum class Outcome
    {
        Saved,      // the editor's values are stored
        KeepTheirs, // the operator kept the other desk's values: the editor loads the record again
        Deleted,    // the record is gone; nothing was stored
        Failed,     // the save failed for another reason, which the database layer reported
    };
    // Stores the editor's values when the stored record still has the version given; True when it
    // did. False when the record was saved or deleted meanwhile, or the save failed.
    using SaveAt = std::function<bool(qint32 version)>;
    // The record as stored now: no row when it is gone.
    using Reopen = std::function<std::shared_ptr<RecordSet>()>;

    RecordEditGuard(QList<Field> fields, Reopen reopen);

    // Remembers the record as the editor loaded it, at its current row.
    void Loaded(const RecordSet& record);
    // A new record: nothing was loaded, and a save needs no check.
    void Forget();
    qint32 Version() const { return m_version; }

    // Saves through save at the version loaded, asking the operator as above when the record was
    // saved meanwhile; a Yes saves again at the stored version. recordName names the record in the
    // messages ("Smith, John").
    Outcome Save(const QString& recordName, const SaveAt& save);

private:
    QList<QString> ValuesOf(const RecordSet& record) const;
    static bool IsGone(const std::shared_ptr<RecordSet>& record);

    QList<Field> m_fields;
    Reopen m_reopen;
    qint32 m_version = 0;
    QList<QString> m_values;
};
