// How the table editor reads what the administrator types into a cell: by the column's own type,
// exactly. Whole numbers take no fraction; NUMERIC and DECIMAL travel as exact decimal text
// (never through a double) within the column's digits; reals and dates are read by the regional
// settings; booleans take only their own forms. A refusal names the form that the column takes.
#pragma once

#include "dbadmin/TableEditGridRow.h"
#include "foundation/Variant.h"

#include <QString>
#include <QVariant>
#include <optional>

class SqlDialect;

namespace TableEditEntry {

// The facts of a declared type: a length from "VARCHAR(50)" where the engine gives none of its
// own, and the digits of a NUMERIC(p,s) where the engine gives none (0 and -1: not known).
TableEditLoad::ColumnFacts FactsOf(const QString& name, const QString& declaredType, const Variant& declaredLength,
                                   const Variant& precision, const Variant& scale);

// An entry read as its column's kind: the value the row then holds and the value bound for it.
struct Typed
{
    Variant value;
    QVariant bound;
};

// The entry read as the column's kind; otherwise the reason it is refused ("takes ...; x is
// none", or what the engine cannot keep).
struct Reading
{
    std::optional<Typed> typed;
    QString refusal;
};
Reading Read(const TableEditLoad::ColumnFacts& facts, const QString& entry, const SqlDialect& dialect);

// An exact decimal as the server writes it ("-12.50") in the regional form the editor reads.
QString ShownDecimal(const QString& plain);

} // namespace TableEditEntry
