// Two small computations that the evaluator keeps for the built-in functions: the parity table of
// magnetic-stripe track 2 characters and the Code 128 break of an odd run of trailing digits.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace FunctionTables {

// The 5-bit track codes of the values 0 to 15, odd parity in the fifth bit: entry i is i + 16
// when i has an even number of 1 bits, else i itself.
std::array<qint16, 16> TrackCharTable();

// The text form of the value, with the character of code 202 put before its last character when
// the number of digits "0" to "9" at its end is odd; otherwise the text form unchanged.
QString OddDigitRunBreak(const Variant& text);

} // namespace FunctionTables
