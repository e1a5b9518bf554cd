// The program-wide table of visitor types: at most 64 entries, the first Count() in use, read
// from the database at start-up and again after the types are changed. With no type in the
// database the table holds the built-in type "Visitor" (id 0, layout "lbx.bnl", today only),
// which is not stored.
#pragma once

#include "visitors/VisitorType.h"

#include <QtGlobal>
#include <array>

class VisitorTypeTable
{
public:
    static constexpr int Capacity = 64;

    static VisitorTypeTable& Program();

    // Refills the table from GetVisitorTypes in the rows' order. More than 64 rows: the first 64
    // are kept and the operator is told once. A look-up that failed (and was logged) throws
    // LbxError, leaving the table empty.
    void Read();

    qint16 Count() const { return m_count; }
    // Entries 1 to Count(); any other index throws LbxError (subscript out of range).
    VisitorType& Items(int index);
    // The first entry in use with the id; nullptr when none has it. The table's own entry.
    VisitorType* Find(qint16 id);
    // A copy of the entry with the id, or of the first entry when none has it (a visitor's own
    // copy of its type); a new type when the table is empty.
    VisitorType CopyFor(qint16 id);

private:
    std::array<VisitorType, Capacity> m_items;
    qint16 m_count = 0;
};
