// The program-wide table of visitor types: at most 64 entries, the first Count() in use, read
// from the database at start-up and again after the types are changed. The built-in type
// "Visitor" (id 0, layout "lbx.bnl", today only) is stored with a new database; a table read
// without it holds it all the same, after the stored types, so that a visitor of a type that is
// gone is shown, edited and printed as the built-in type.
#pragma once

#include "visitors/VisitorType.h"

#include <QtGlobal>
#include <array>

class VisitorTypeTable
{
public:
    static constexpr int Capacity = 64;

    static constexpr qint16 BuiltInId = 0;

    static VisitorTypeTable& Program();
    // The built-in type as a new database stores it.
    static VisitorType BuiltIn();

    // Refills the table from GetVisitorTypes in the rows' order. More than 64 rows: the first 64
    // are kept and the operator is told once. A look-up that failed (and was logged) throws
    // LbxError, leaving the table empty.
    void Read();

    qint16 Count() const { return m_count; }
    // Entries 1 to Count(); any other index throws LbxError (subscript out of range).
    VisitorType& Items(int index);
    // The first entry in use with the id; nullptr when none has it. The table's own entry.
    VisitorType* Find(qint16 id);
    // A copy of the entry with the id, or of the built-in type when none has it (a visitor's own
    // copy of its type).
    VisitorType CopyFor(qint16 id);

private:
    std::array<VisitorType, Capacity> m_items;
    qint16 m_count = 0;
};
