// A member of staff (the host of a visit), loaded by id from the shared database. As with
// visitors, field changes are never written back, and photos are stored and read as the bytes of
// their image record, exactly as given.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class RecordSet;

class StaffData
{
public:
    qint32 StaffId = 0;
    QString RawName;
    QString Dept;
    QString Phone;
    // The stored photo record; nothing when there is none.
    std::optional<QByteArray> Image;

    QString FormattedName() const;
    // True when a row was found; with none the record stays as it was. A query that failed (and
    // was logged) throws LbxError (object not set).
    bool Load(qint32 id);
    // Reads the current row of a staff result set (Id, Name, Dept, Tel, Image; NULL texts read as
    // empty).
    void LoadFromRs(const RecordSet& rs);
    void Reload();
    std::shared_ptr<RecordSet> OpenReadOnly() const;
    std::shared_ptr<RecordSet> OpenReadOnlyFast() const;
    std::optional<QByteArray> LoadStaffImage() const;
    // True when the member of staff has left; an id with no row throws LbxError.
    bool HasLeft() const;
    // An id of -1 stands for the own id.
    void MarkAsLeft(qint32 id = -1) const;
    // Clears the stored photo.
    void BlankImage(qint32 id = -1) const;
    void SaveStaffImage(const QByteArray& imageRecord, qint32 id = -1) const;

private:
    qint32 IdOrOwn(qint32 id) const { return id == -1 ? StaffId : id; }
    void StoreImage(const std::optional<QByteArray>& imageRecord, qint32 id) const;
};
