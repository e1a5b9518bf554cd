/*
 * Each operand is reduced to a kind, a double and, for whole numbers, a 64-bit integer. Arithmetic
 * then takes the date, whole or fractional route, and a matching result function picks the type to
 * return or throws on overflow. Divide and Negate reuse the same pieces, while Compare needs only
 * the numeric value. Text is handled ahead of this reduction where two texts are added or either
 * side of a comparison is text.
 */
#include "expressions/VariantOperators.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VariantOperators {

namespace {

// The kinds arithmetic works in, from the least to the most precise.
enum class Kind
{
    // The order is relied on by std::max and by the tests against Long, so a new kind must be
    // inserted at its rank.
    Integer,
    Long,
    Single,
    Double,
    Currency,
    Date
};

struct Operand
{
    Kind kind;
    double number;
    qint64 whole; // for Integer and Long
};

// Empty and truth values share the 16-bit kind, and text becomes a double. Null and unlisted types
// throw here, so callers need no check of their own.
Operand Classify(const Variant& value)
{
    switch (value.Type()) {
    case VariantType::Empty:
        return {Kind::Integer, 0.0, 0};
    case VariantType::Boolean:
        return {Kind::Integer, value.NumericValue(), static_cast<qint64>(value.NumericValue())};
    case VariantType::Integer:
        return {Kind::Integer, value.NumericValue(), value.ToLong()};
    case VariantType::Long:
        return {Kind::Long, value.NumericValue(), value.ToLong()};
    case VariantType::Single:
        return {Kind::Single, value.NumericValue(), 0};
    case VariantType::Double:
        return {Kind::Double, value.NumericValue(), 0};
    case VariantType::Currency:
        return {Kind::Currency, value.NumericValue(), 0};
    case VariantType::Date:
        return {Kind::Date, value.NumericValue(), 0};
    case VariantType::String:
        return {Kind::Double, value.ToDouble(), 0};
    case VariantType::Null:
        throw LbxError(LbxError::InvalidUseOfNull);
    default:
        throw LbxError(LbxError::TypeMismatch);
    }
}

// Only two 16-bit operands can give a 16-bit result: 32767 + 1 becomes the 32-bit 32768, but a
// 32-bit 5 minus 3 stays 32-bit.
Variant WholeResult(qint64 result, Kind kind)
{
    if (kind == Kind::Integer && result >= std::numeric_limits<qint16>::min() &&
        result <= std::numeric_limits<qint16>::max())
        return Variant(static_cast<qint16>(result));
    if (result >= std::numeric_limits<qint32>::min() && result <= std::numeric_limits<qint32>::max())
        return Variant(static_cast<qint32>(result));
    // Operands of up to 32 bits give a product of at most 2^62, so the 64-bit value is exact
    // before it turns into a double.
    return Variant(static_cast<double>(result));
}

Variant DoubleResult(double result)
{
    if (!std::isfinite(result))
        throw LbxError(LbxError::Overflow);
    return Variant(result);
}

Variant DateResult(double serial)
{
    if (!std::isfinite(serial) || !DateSerial::IsValidSerial(serial))
        throw LbxError(LbxError::Overflow);
    return Variant::FromDate(serial);
}

// The result of a fractional operation in the kind of the more precise operand; a single that
// no longer fits widens to a double, and a single meeting a 32-bit whole number gives a double.
Variant FractionalResult(double result, Kind a, Kind b)
{
    // Currency ranks above Double, so a currency times a double stays a currency.
    const Kind kind = std::max(a, b);
    if (kind == Kind::Currency)
        return Variant::FromCurrency(result);
    // A float holds whole numbers exactly only up to 2^24, so a 32-bit operand forces a double,
    // while a 16-bit one keeps the single.
    if (kind == Kind::Single && a != Kind::Long && b != Kind::Long && std::isfinite(result) &&
        std::fabs(result) <= std::numeric_limits<float>::max())
        return Variant(static_cast<float>(result));
    return DoubleResult(result);
}

enum class Operation
{
    Add,
    Subtract,
    Multiply
};

Variant Arithmetic(Operation operation, const Variant& left, const Variant& right)
{
    const Operand a = Classify(left);
    const Operand b = Classify(right);
    // Dates must be taken out first, because FractionalResult has no date case and would return a
    // plain double.
    if (a.kind == Kind::Date || b.kind == Kind::Date) {
        switch (operation) {
        case Operation::Add:
            return DateResult(a.number + b.number);
        case Operation::Subtract:
            // The days between two dates are a plain number.
            if (a.kind == Kind::Date && b.kind == Kind::Date)
                return DoubleResult(a.number - b.number);
            return DateResult(a.number - b.number);
        case Operation::Multiply:
            return DoubleResult(a.number * b.number);
        }
    }
    if (a.kind <= Kind::Long && b.kind <= Kind::Long) {
        const Kind kind = std::max(a.kind, b.kind);
        switch (operation) {
        case Operation::Add:
            return WholeResult(a.whole + b.whole, kind);
        case Operation::Subtract:
            return WholeResult(a.whole - b.whole, kind);
        case Operation::Multiply:
            return WholeResult(a.whole * b.whole, kind);
        }
    }
    // Reached only when at least one operand is a single, double or currency and neither is a
    // date.
    switch (operation) {
    case Operation::Add:
        return FractionalResult(a.number + b.number, a.kind, b.kind);
    case Operation::Subtract:
        return FractionalResult(a.number - b.number, a.kind, b.kind);
    case Operation::Multiply:
        return FractionalResult(a.number * b.number, a.kind, b.kind);
    }
    return Variant();
}

} // namespace

Variant Add(const Variant& left, const Variant& right)
{
    // This must come before classification, which would turn both texts into numbers: "2" + "3" is
    // "23", but "2" + 3 is the double 5.
    if (left.IsString() && right.IsString())
        return Variant(left.Text() + right.Text());
    return Arithmetic(Operation::Add, left, right);
}

Variant Subtract(const Variant& left, const Variant& right)
{
    return Arithmetic(Operation::Subtract, left, right);
}

Variant Multiply(const Variant& left, const Variant& right)
{
    return Arithmetic(Operation::Multiply, left, right);
}

Variant Divide(const Variant& left, const Variant& right)
{
    const Operand a = Classify(left);
    const Operand b = Classify(right);
    // Both operands are already classified, so Null or unreadable text throws its own error first.
    // Empty and False count as zero here, and 0 / 0 throws too.
    if (b.number == 0.0)
        throw LbxError(LbxError::DivisionByZero);
    return DoubleResult(a.number / b.number);
}

Variant Negate(const Variant& operand)
{
    const Operand a = Classify(operand);
    switch (a.kind) {
    case Kind::Integer:
    case Kind::Long:
        // Negating the 16-bit -32768 gives 32768, which WholeResult widens to 32 bits.
        return WholeResult(-a.whole, a.kind);
    case Kind::Date:
        return DateResult(-a.number);
    default:
        return FractionalResult(-a.number, a.kind, a.kind);
    }
}

int Compare(const Variant& left, const Variant& right)
{
    // Tested here because the text branch below never reaches Classify, which would otherwise
    // reject Null.
    if (left.IsNull() || right.IsNull())
        throw LbxError(LbxError::InvalidUseOfNull);
    if (left.IsString() || right.IsString()) {
        // With one text operand, 10 against "9" gives -1, since "1" sorts before "9".
        const int order = left.ToText().compare(right.ToText(), Qt::CaseSensitive);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    const double a = Classify(left).number;
    const double b = Classify(right).number;
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace VariantOperators
