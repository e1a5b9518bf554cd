// Where a script's batches end, for every program that runs a script: at a line that holds only
// "GO" (any letter case, blanks around it), optionally followed by a count ("GO 2"), which is
// read and not acted on: the batch runs once. "GOTO x" and the like are lines of the batch.
#pragma once

#include "foundation/StringList.h"

#include <QString>
#include <QStringList>

namespace ScriptBatches {

bool IsBatchEnd(const QString& line);

// The script's batches in order, each line of a batch followed by CR LF; the lines after the
// last batch end form the last batch. Batches that hold nothing are kept: callers skip them.
QStringList Split(const StringList& lines);

} // namespace ScriptBatches
