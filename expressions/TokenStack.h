// The stack of tokens in which the evaluator keeps operators and operands, and through which a
// built-in function receives its arguments. Positions run from 1 (the bottom) to StackSize (the
// top). Tokens are held by value: an operand is popped, changed into its result and pushed back.
#pragma once

#include "expressions/Token.h"

#include <QtGlobal>
#include <vector>

class TokenStack
{
public:
    // The most tokens a stack holds; this bounds how deeply parentheses may nest.
    static constexpr int MaxSize = 201;

    // Every field expansion makes several short-lived stacks; their storage is taken from and
    // given back to a small per-thread pool instead of being allocated each time.
    TokenStack();
    ~TokenStack();
    TokenStack(const TokenStack&) = delete;
    TokenStack& operator=(const TokenStack&) = delete;

    bool IsEmpty() const { return m_tokens.empty(); }
    // Throws LbxError 9 "Stack too large" when the stack is full.
    void Push(Token&& token);
    // Throws LbxError 9 "Stack empty" on an empty stack.
    Token Pop();
    Token& Peek();
    const Token& Peek() const;
    qint16 StackSize() const { return static_cast<qint16>(m_tokens.size()); }
    void Clear() { m_tokens.clear(); }
    // The token at a 1-based position; throws LbxError (subscript out of range) outside 1 to
    // StackSize.
    const Token& AsList(int position) const;
    Token& AsList(int position);
    // Pushes a value token holding the value.
    void PushValue(Variant value);

private:
    std::vector<Token> m_tokens;
};
