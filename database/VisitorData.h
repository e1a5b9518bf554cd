// A visitor as the rest of the program handles it, loaded by id from the shared database. A
// record never keeps a result set, and field changes are never written back: only the
// operations below write.
//
// Photos are stored and read as the bytes of their image record, exactly as given; making the
// record from a picture file is the photo handling's work.
#pragma once

#include "foundation/Variant.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class RecordSet;

class VisitorData
{
public:
    qint32 VisitorId = 0;
    // The name as stored: surname and forename joined by "!", or "~" and the name as typed.
    QString RawName;
    QString Company;
    QString CarReg; // set by callers; not filled by Load
    QString Mobile; // set by callers; not filled by Load
    Variant CustomInfo;
    qint32 CustomId = 0;
    bool Excluded = false;
    // The id of the visitor's type as stored (the visitor-type table resolves it).
    qint32 TypeId = 0;

    QString FormattedName() const;
    // Reads the current row of a visitor result set (columns Id, Name, Company, Excluded, Type;
    // NULL texts read as empty, Excluded counts when it is not NULL).
    void LoadFromOpenRs(const RecordSet& rs);
    // True when a row was found; with none the record stays as it was. A query that failed (and
    // was logged) throws LbxError (object not set).
    bool Load(qint32 id);
    void Reload();
    // The full visitor row of OpenVisitor for the own id; none after a logged failure.
    std::shared_ptr<RecordSet> OpenReadOnly() const;
    // The stored photo record; nothing when there is none.
    std::optional<QByteArray> LoadVisitorImage() const;
    // An id of -1 stands for the own id.
    void Exclude(qint32 id = -1) const;
    void MarkDeleted(qint32 id = -1) const;
    void SaveVisitorImage(const QByteArray& imageRecord, qint32 id = -1) const;

private:
    qint32 IdOrOwn(qint32 id) const { return id == -1 ? VisitorId : id; }
};
