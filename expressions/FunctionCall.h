// What a built-in function sees of its call: the argument values in call order, the name of the
// variable behind each (empty when an argument is not a single variable), and the host adapter.
// The evaluator gathers these from its argument stack; the function families compute from them.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QVarLengthArray>
#include <optional>

class ExpressionAdapter;

struct FunctionArgument
{
    Variant Value;
    QString Name;
};

struct FunctionCall
{
    int Id = 0;
    // Index 0 is the first argument of the call. Calls rarely take more than four arguments, which
    // are then held without an allocation of their own.
    QVarLengthArray<FunctionArgument, 4> Arguments;
    ExpressionAdapter* Adapter = nullptr;

    int Count() const { return static_cast<int>(Arguments.size()); }
    // The argument at a 1-based position; throws LbxError (subscript out of range) when there is
    // none.
    const Variant& Value(int position) const;
    const QString& Name(int position) const;
};

// The longest text an expression makes (in characters). A result that would pass it fails the
// evaluation with "Out of string space" instead of growing: a few nested Replace calls in a short
// expression could otherwise ask for gigabytes.
inline constexpr qsizetype MaxExpressionText = 1024 * 1024;
// Throws LbxError (out of string space) when a text of that length would pass MaxExpressionText.
void CheckExpressionTextLength(qsizetype length);

// Each family computes the ids it owns and answers std::nullopt for any other id. A function
// that fails raises LbxError (or a message error) to the evaluator, which makes it the
// expression's error value.
std::optional<Variant> PerformTextFunction(const FunctionCall& call);     // text and person names
std::optional<Variant> PerformNumberFunction(const FunctionCall& call);   // number, logic, conversion
std::optional<Variant> PerformDateFunction(const FunctionCall& call);     // date and time
std::optional<Variant> PerformHostFunction(const FunctionCall& call);     // host, file and machine
std::optional<Variant> PerformCustomerFunction(const FunctionCall& call); // stripe and member numbers
std::optional<Variant> PerformBarcodeFunction(const FunctionCall& call);  // barcode texts
