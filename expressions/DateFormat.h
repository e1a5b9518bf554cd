// Formatting of values by format codes, as card fields ask for it with Format and DateTime: dates
// and times (d ... dddddd, w, ww, m ... mmmm, q, y, yy, yyyy, h, hh, n, nn, s, ss, ttttt, c,
// AM/PM, am/pm, A/P, a/p, AMPM, "/" and ":"), numbers (0, #, ".", ",", % and up to three sections
// for positive, negative and zero values) and texts (@, &, <, >, !). Quoted texts and characters
// after "\" are written as they are. Names, separators and the decimal point follow the regional
// settings in force (RegionalSettings::Current()); weeks begin on Sunday and the week of 1 January
// is the first of the year.
#pragma once

#include "foundation/Variant.h"

#include <QString>

namespace DateFormat {

// The value formatted by the format text. An empty format gives the value's text form; the empty
// text, the empty value and the null value give the empty text. A text is formatted as a date or
// a number when the format is a date or number format and the text reads as one by the regional
// settings; any other text is formatted as text. Throws LbxError when a number is no valid date
// for a date format (overflow) or the value has no text form (type mismatch).
QString Format(const Variant& value, const QString& format);

} // namespace DateFormat
