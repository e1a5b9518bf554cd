// Field-text expansion: turns the text that a layout author typed into a text, barcode or stripe
// field into the text that is printed. Every "[" ... "]" segment is replaced by the value of its
// expression and every backslash escape code by its character. Nothing is thrown: bad escape codes
// and failing expressions are reported inside the result, where the author sees them on the card.
#pragma once

#include "foundation/Variant.h"

#include <QString>

class ExpressionAdapter;

namespace Loader {

// evaluateExpressions False makes "[" an ordinary character; raw True makes "\" an ordinary
// character and inserts expression values as they are, while raw False also expands the escape
// codes inside each value (brackets inside a value stay as they are). An expression that fails
// ends the expansion: its message is the last thing in the result.
QString ExpandFieldText(const QString& text, ExpressionAdapter* adapter, bool evaluateExpressions, bool raw);

// The text as a variant value.
Variant StringToVariant(const QString& text);

} // namespace Loader
