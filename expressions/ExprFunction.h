// One record of the built-in function catalogue: how expressions call a function, how the
// evaluator checks the call, and what the designer shows of it.
#pragma once

#include <QString>
#include <QtGlobal>

class ExprFunction
{
public:
    qint32 Id = 0;      // the selector of the computation; several names may share one id
    QString Name;       // the name expressions call it by, as the catalogue writes it
    qint16 NumArgs = 0; // exactly this many arguments when FixedArgs, else at least this many
    bool FixedArgs = false;
    bool AllNumeric = false; // every argument must pass the number test
    // One letter per argument position, the last letter applying to any further arguments:
    // "*" any value, "9" a whole number, "." a number, "b" a truth value, "$" taken as text,
    // "d" taken as a date. Empty means no per-argument check.
    QString Pattern;
    QString Hint;      // help text; "|" stands for a line break
    bool Hide = false; // left out of the designer's function list, still callable
};
