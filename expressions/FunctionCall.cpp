/*
 * Gives functions checked, 1-based access to their arguments and limits the length of texts,
 * raising LbxError when either check fails.
 */
#include "expressions/FunctionCall.h"

#include "foundation/LbxError.h"

namespace {

const FunctionArgument& ArgumentAt(const FunctionCall& call, int position)
{
    if (position < 1 || position > call.Count())
        throw LbxError(LbxError::SubscriptOutOfRange);
    return call.Arguments[position - 1];
}

} // namespace

const Variant& FunctionCall::Value(int position) const
{
    return ArgumentAt(*this, position).Value;
}

const QString& FunctionCall::Name(int position) const
{
    return ArgumentAt(*this, position).Name;
}

void CheckExpressionTextLength(qsizetype length)
{
    // A length of exactly 1048576 still passes; 1048577 throws.
    if (length > MaxExpressionText)
        throw LbxError(14, QStringLiteral("Out of string space"));
}
