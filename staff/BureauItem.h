// One entry of the bureau batch: the member of staff whose card waits to be produced, the batch
// it belongs to and the extra text stored with it.
#pragma once

#include "database/StaffData.h"

#include <QString>
#include <QtGlobal>

class RecordSet;

class BureauItem
{
public:
    // The batch of the entry; -1 while it is new (the database then puts it in the open batch).
    qint32 BureauId = -1;
    StaffData StaffInfo;
    QString ExtraInfo;

    // The entry's own record id; -1 until it is stored.
    qint32 RecordId() const { return m_recordId; }
    // Reads the entry and its member from the current row of the batch rows; nothing without one.
    void InitFromRS(const RecordSet& rs);
    // Stores the entry (SaveBureauRecord) and keeps the record id the database gives it.
    void Update();
    // Removes the batch entry of the member of that staff id (DeleteBureauRecord).
    static void Delete(qint32 staffId);

private:
    qint32 m_recordId = -1;
};
