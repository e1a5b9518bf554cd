// Runs a stored-procedure call of the diary and raises its failure (LbxError) to the caller, where
// the database object would log it and answer as if nothing had been found: a record's Save must
// be able to tell a failed write from a stored one.
#pragma once

#include <optional>

#include "database/DBQuery.h"
#include "database/RecordSet.h"

#include <QList>
#include <memory>

namespace DiaryProcedures {

// Every row-returning statement's rows, in order.
QList<std::shared_ptr<RecordSet>> Run(const DBQuery& query);
// The first column of the first row of the first statement that returned one; a call that
// returned no row throws LbxError (no current record).
qint32 ReturnedId(const DBQuery& query);
// The same, or nothing when no statement answered (a save that found its record changed or gone).
std::optional<qint32> ReturnedIdIfAny(const DBQuery& query);

} // namespace DiaryProcedures
