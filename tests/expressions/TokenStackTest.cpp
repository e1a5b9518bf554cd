// The token stack: order, its bound of 201 tokens and the errors of an empty stack.
#include "expressions/TokenStack.h"

#include "foundation/LbxError.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Works a TokenStack directly, without tokeniser or evaluator, to fix its order, its numbering and
// its limits. ExpectError runs one action and checks the number and description of the LbxError it
// throws.
void ExpectError(const std::function<void()>& action, int number, const QString& description)
{
    try {
        action();
        // FAIL returns from the helper without throwing, so the handler below sees only what the
        // action threw.
        FAIL() << "no error";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), number);
        EXPECT_EQ(error.Description(), description);
    }
}

} // namespace

TEST(TokenStackTest, PushPopPeekAndPositions)
{
    TokenStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    stack.PushValue(qint32(1));
    stack.Push(Token(TokenType::Plus, "+"));
    stack.PushValue("x");
    EXPECT_EQ(stack.StackSize(), 3);
    // Positions count from 1 at the bottom, so the last token pushed has the highest number.
    EXPECT_EQ(stack.AsList(1).Value().ToText(), "1");
    EXPECT_EQ(stack.AsList(3).Value().ToText(), "x");
    // Peek leaves the token in place; the Pop after it still returns "x".
    EXPECT_EQ(stack.Peek().GetType(), TokenType::Value);
    EXPECT_EQ(stack.Pop().Value().ToText(), "x");
    EXPECT_EQ(stack.Pop().GetType(), TokenType::Plus);
    EXPECT_EQ(stack.StackSize(), 1);
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(TokenStackTest, HoldsAtMost201Tokens)
{
    TokenStack stack;
    for (int i = 0; i < 201; ++i)
        stack.PushValue(qint32(i));
    EXPECT_EQ(stack.StackSize(), 201);
    ExpectError([&] { stack.PushValue(qint32(0)); }, 9, "Stack too large");
    // The refused push must leave the full stack as it was.
    EXPECT_EQ(stack.StackSize(), 201);
}

TEST(TokenStackTest, EmptyStackAndBadPositionsFail)
{
    TokenStack stack;
    ExpectError([&] { stack.Peek(); }, 9, "Stack empty");
    ExpectError([&] { stack.Pop(); }, 9, "Stack empty");
    stack.PushValue(qint32(1));
    // With one token only position 1 is valid, so 0 and 2 test both sides.
    EXPECT_THROW(stack.AsList(0), LbxError);
    EXPECT_THROW(stack.AsList(2), LbxError);
}
