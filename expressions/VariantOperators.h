// The arithmetic and comparison of the expression evaluator on variant values. Whole numbers stay
// whole and widen (16-bit, then 32-bit, then double) when a result does not fit; a double operand
// gives a double; a truth value counts as -1 or 0 and the empty value as 0; a text operand is read
// as a double by the regional settings; a date plus or minus a number is a date. Failures throw
// LbxError (type mismatch, overflow, division by zero, invalid use of null).
#pragma once

#include "foundation/Variant.h"

namespace VariantOperators {

Variant Add(const Variant& left, const Variant& right);
Variant Subtract(const Variant& left, const Variant& right);
Variant Multiply(const Variant& left, const Variant& right);
// Always a double.
Variant Divide(const Variant& left, const Variant& right);
Variant Negate(const Variant& operand);

// Below zero, zero or above zero as left is less than, equal to or greater than right. Two texts
// compare by character code (so letter case matters); a text and any other value compare as texts;
// numbers, dates and truth values by their numeric value.
int Compare(const Variant& left, const Variant& right);

} // namespace VariantOperators
