// The staff pass's fields: the host adapter through which the staff pass layout reads one member
// of staff's stored row, the photo holder and the program's running state. Every name exists;
// a name the table does not know has an empty value, and so has a NULL column.
#pragma once

#include "expressions/ExpressionAdapter.h"

#include <memory>

class RecordSet;
class StaffData;

class StaffExpressionAdapter : public ExpressionAdapter
{
public:
    // Keeps the photo holder and opens the member's stored row.
    void Init(const StaffData& staff, QorImage* picture);
    void Destroy();

    bool ExpressionAdapter_DoesVariableExist(const QString&) override { return true; }
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override;
    bool ExpressionAdapter_IsVariableEmpty(const QString&) override { return false; }
    // The photo for an unnamed image field or "Staff"; none for any other.
    QorImage* ExpressionAdapter_GetImageControl(const QString& name) override;

    // A column of the member's row as text; empty for NULL or without a row.
    QString Column(const QString& name) const;

private:
    QorImage* m_picture = nullptr;
    std::shared_ptr<RecordSet> m_record;
};
