/*
 * Keeps the evaluator's tokens in a vector whose storage is recycled per thread: the constructor
 * takes the vector returned last, and the destructor empties its own and hands it back. Tokens are
 * moved in and out, and size and range checks come before the vector is touched.
 */
#include "expressions/TokenStack.h"

#include "foundation/LbxError.h"

namespace {

// Room for a typical expression's stack, reserved on first use.
constexpr size_t InitialCapacity = 8;
// Enough spare storage for the stacks of a few nested evaluations; storage grown for unusually
// deep expressions is not kept.
constexpr size_t PoolLimit = 32;
constexpr size_t PooledCapacityLimit = 64;

std::vector<std::vector<Token>>& Pool()
{
    // Being thread_local, the pool needs no lock. The full reserve means that push_back in the
    // destructor does not have to allocate, as at most PoolLimit vectors are held.
    thread_local std::vector<std::vector<Token>> pool = [] {
        std::vector<std::vector<Token>> reserved;
        reserved.reserve(PoolLimit);
        return reserved;
    }();
    return pool;
}

[[noreturn]] void ThrowEmpty()
{
    throw LbxError(9, QStringLiteral("Stack empty"));
}

} // namespace

TokenStack::TokenStack()
{
    std::vector<std::vector<Token>>& pool = Pool();
    if (!pool.empty()) {
        m_tokens = std::move(pool.back());
        pool.pop_back();
    }
}

TokenStack::~TokenStack()
{
    std::vector<std::vector<Token>>& pool = Pool();
    // A stack never pushed to may have no storage to return. Clearing keeps the capacity, so the
    // next stack starts empty but with room.
    if (m_tokens.capacity() != 0 && m_tokens.capacity() <= PooledCapacityLimit && pool.size() < PoolLimit) {
        m_tokens.clear();
        pool.push_back(std::move(m_tokens));
    }
}

void TokenStack::Push(Token&& token)
{
    if (m_tokens.size() >= MaxSize)
        throw LbxError(9, QStringLiteral("Stack too large"));
    if (m_tokens.capacity() == 0)
        m_tokens.reserve(InitialCapacity);
    m_tokens.push_back(std::move(token));
}

Token TokenStack::Pop()
{
    if (m_tokens.empty())
        ThrowEmpty();
    Token token = std::move(m_tokens.back());
    m_tokens.pop_back();
    return token;
}

Token& TokenStack::Peek()
{
    if (m_tokens.empty())
        ThrowEmpty();
    return m_tokens.back();
}

const Token& TokenStack::Peek() const
{
    if (m_tokens.empty())
        ThrowEmpty();
    return m_tokens.back();
}

const Token& TokenStack::AsList(int position) const
{
    if (position < 1 || position > static_cast<int>(m_tokens.size()))
        throw LbxError(LbxError::SubscriptOutOfRange);
    return m_tokens[position - 1];
}

Token& TokenStack::AsList(int position)
{
    // The cast is valid because this overload runs only on a stack that is not const.
    return const_cast<Token&>(static_cast<const TokenStack*>(this)->AsList(position));
}

void TokenStack::PushValue(Variant value)
{
    Push(Token(TokenType::Value, std::move(value)));
}
