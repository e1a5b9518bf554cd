/*
 * Computes the value of a field expression as its tokens arrive. CalcStream pulls tokens,
 * HandleToken sends operands to the value stack and operators to the operator stack, and Reduce
 * applies waiting operators through ApplyOperator. Variables stay on the stack as names until
 * Realise asks the adapter for them. While m_recording is set, the steps are also written down in
 * the order they take effect, and Replay runs them again through the same methods without a
 * tokeniser. Failures travel as exceptions inside an evaluation and end in Evaluate, which makes
 * them error tokens. The nesting count is shared by the evaluators of one thread.
 */
#include "expressions/Expression.h"

#include "expressions/ExpressionAdapter.h"
#include "expressions/FunctionCall.h"
#include "expressions/Tokens.h"
#include "expressions/VariantOperators.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"

#include <QCoreApplication>

namespace {

// Operator precedences: the value an operator carries while it waits on the operator stack.
constexpr qint16 OpeningPrecedence = 0; // "(" and the bottom marker
// A higher number is applied first, and equal numbers from left to right. Every real operator must
// stay at 1 or above, because PushOperator and Reduce(1) tell operators from opening markers by
// that bound.
constexpr qint16 OrPrecedence = 10;
constexpr qint16 AndPrecedence = 15;
constexpr qint16 ComparisonPrecedence = 20;
constexpr qint16 AdditivePrecedence = 30;
constexpr qint16 MultiplicativePrecedence = 50;
// Prefix operators bind tighter than every binary one, so Not a = b compares the negated a with b.
constexpr qint16 PrefixPrecedence = 80;

// The evaluations under way on this thread, inside each other.
thread_local int t_nesting = 0;

// The guard and the replay of constant arguments share this text, so a recorded and a replayed
// evaluation fail at the bound with the same words.
const QString& OutOfStackSpace()
{
    static const QString message = QStringLiteral("Out of stack space");
    return message;
}

// Counts one evaluation for as long as it runs. The destructor lowers the count on every way out,
// a thrown failure included.
class NestingGuard
{
public:
    NestingGuard()
    {
        // Tested before the count is raised: when a constructor throws, the destructor does not
        // run, so a raised count would never come down again. With MaxNesting at 100, the
        // evaluation that finds 100 others under way is refused.
        if (t_nesting >= Expression::MaxNesting)
            throw LbxError(28, OutOfStackSpace());
        ++t_nesting;
    }
    ~NestingGuard() { --t_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// The base adapter knows nothing; it stands in when an evaluation is given no adapter.
ExpressionAdapter& NoAdapter()
{
    static ExpressionAdapter adapter;
    return adapter;
}

// Never returns, so code after a failed check can rely on the condition. The number goes with the
// exception, but Evaluate keeps only the description in the error token.
[[noreturn]] void Fail(int number, const QString& message)
{
    throw LbxError(number, message);
}

QString JoinedTexts(const QString& left, const QString& right)
{
    // The combined length is checked before the joined text is built.
    CheckExpressionTextLength(left.size() + right.size());
    return left + right;
}

Token ErrorToken(const QString& message)
{
    return Token(TokenType::Error, Variant(message));
}

// The language's message boxes: OK only, under the program's title.
void ShowMessage(const QString& text)
{
    RUtils::ShowInfo(text, QCoreApplication::applicationName());
}

// True for tokens whose value does not depend on the adapter, which is what lets a recorded
// argument be kept as a constant.
bool IsLiteral(TokenType type)
{
    return type == TokenType::Number || type == TokenType::Text || type == TokenType::KeywordTrue ||
           type == TokenType::KeywordFalse;
}

using FamilyFunction = std::optional<Variant> (*)(const FunctionCall&);

// The families that compute the built-in functions; the first that knows an id computes it.
constexpr FamilyFunction Families[] = {PerformTextFunction, PerformNumberFunction,   PerformDateFunction,
                                       PerformHostFunction, PerformCustomerFunction, PerformBarcodeFunction};

} // namespace

Variant Expression::Calculate(const QString& text, int& position, bool& ok, ExpressionAdapter* adapter)
{
    return Calculate(text, position, ok, adapter, nullptr);
}

Variant Expression::Calculate(const QString& text, int& position, bool& ok, ExpressionAdapter* adapter, TokenTape* tape)
{
    try {
        // Init runs outside Evaluate, so its failure has to be caught here. In that case position
        // stays where it was.
        m_ownTokeniser.Init(text, position, tape);
    } catch (const LbxError& error) {
        ok = false;
        return Variant(error.Description());
    }
    Token result;
    CalcStream(m_ownTokeniser, result, adapter);
    ok = result.GetType() != TokenType::Error;
    // Both position and CurrentPos count from 1, and CurrentPos stands one past the last token
    // read, hence the 2. For "[1]" started at position 2, a CurrentPos of 3 gives 2 + 3 - 2 = 3,
    // the closing bracket.
    position = position + m_ownTokeniser.CurrentPos() - 2;
    return result.TakeValue();
}

Variant Expression::Calculate(const QString& text, int& position, bool& ok, ExpressionAdapter* adapter, TokenTape* tape,
                              std::optional<ExpressionProgram>& program)
{
    // A filled program replaces the reading of the text altogether; position moves by the recorded
    // distance, whether the replay succeeds or fails.
    if (program) {
        Token result;
        Replay(*program, result, adapter);
        ok = result.GetType() != TokenType::Error;
        position = position + program->endPosition - 2;
        return result.TakeValue();
    }
    // Written down apart and kept only when the evaluation succeeds: an evaluation of the same
    // text inside this one may fill the program first.
    ExpressionProgram recorded;
    // Points at a local, so it must be cleared again before this method returns. Calculate turns
    // failures into ok false, so the line that clears it is reached after a failed evaluation too.
    m_recording = &recorded;
    const int start = position;
    Variant value = Calculate(text, position, ok, adapter, tape);
    m_recording = nullptr;
    // The inner Calculate moved position by CurrentPos - 2, so the distance plus 2 gives back the
    // tokeniser's end position. Equality shows that the record was completed at the same end: from
    // 2 to 3 the distance is 1, and endPosition must be 3. The program is tested again because it
    // may have been filled meanwhile.
    if (ok && !program && recorded.endPosition == position - start + 2)
        program = std::move(recorded);
    return value;
}

// The common frame of CalcStream and Replay. The body either fills result and returns its answer,
// or throws and has result replaced by an error token.
template <typename Body>
auto Expression::Evaluate(Token& result, ExpressionAdapter* adapter, Body&& body) -> decltype(body())
{
    // m_realiseDepth is left out of this reset on purpose of the count: Realise sets it in a
    // nested evaluator before calling Calculate, and clearing it here would let variables that
    // refer to each other start from zero each time.
    m_operators.Clear();
    m_values.Clear();
    m_bracketDepth = 0;
    m_expectingOperand = true;
    m_adapter = adapter != nullptr ? adapter : &NoAdapter();
    try {
        // Inside the try block, so that exceeding the nesting bound becomes an error token like
        // any other failure.
        const NestingGuard guard;
        return body();
    } catch (const LbxError& error) {
        result = ErrorToken(error.Description());
    } catch (const std::exception& error) {
        result = ErrorToken(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        // Whatever a host throws ends the evaluation, never the caller.
        result = ErrorToken(LbxError::StandardDescription(0));
    }
    // Reached only after a caught exception. For CalcStream this is an empty optional, for Replay
    // it is nothing at all.
    return decltype(body())();
}

std::optional<Token> Expression::CalcStream(Tokeniser& tokeniser, Token& result, ExpressionAdapter* adapter)
{
    m_tokeniser = &tokeniser;
    // Starts the record afresh, so that it holds the steps of this evaluation only.
    if (m_recording != nullptr)
        m_recording->steps.clear();
    return Evaluate(result, adapter, [&]() -> std::optional<Token> {
        Token token = m_tokeniser->GetNextToken();
        // The bottom marker. Reduce stops at it, so it never looks at an empty operator stack
        // while an expression is being read.
        PushOperator(Token(), OpeningPrecedence);
        for (;;) {
            const TokenType type = token.GetType();
            // A ")" ends the evaluation only when no parenthesis was opened in it. In f((1)), the
            // argument's evaluator takes the first ")" for its own and stops at the second, which
            // belongs to the call.
            if (type == TokenType::EndOfText || type == TokenType::CloseBracket || type == TokenType::Comma ||
                (type == TokenType::CloseParenthesis && m_bracketDepth == 0))
                break;
            if (type == TokenType::Error) {
                result = std::move(token);
                return std::nullopt;
            }
            HandleToken(token);
            token = m_tokeniser->GetNextToken();
        }
        // Catches an empty expression as well as one that breaks off after an operator, such as "1
        // +". The ending token is still returned, unlike after a thrown failure.
        if (m_expectingOperand) {
            result = ErrorToken(QStringLiteral("Expected Identifier"));
            return token;
        }
        // No precedence lies below 0, so this applies the waiting operators down to the nearest
        // opening marker. For 1 + 2 * 3, the product 6 is made first and then the sum 7.
        Reduce(OpeningPrecedence);
        FinishValue(result);
        // Filled in last, after the value has been realised, because Calculate takes a matching
        // endPosition as the sign of a complete record.
        if (m_recording != nullptr) {
            m_recording->end = token;
            m_recording->endPosition = m_tokeniser->CurrentPos();
        }
        return token;
    });
}

// The steps hold the names of variables, not their values, so each replay asks its own adapter
// again and may give another result than the recorded evaluation.
void Expression::Replay(const ExpressionProgram& program, Token& result, ExpressionAdapter* adapter)
{
    Evaluate(result, adapter, [&] {
        if (program.steps.size() == 1 && program.steps[0].kind == ExpressionStep::Kind::Operand) {
            // One operand: what pushing it and finishing would do, without the stack.
            Token value(program.steps[0].token);
            Realise(value);
            result = std::move(value);
            return;
        }
        for (const ExpressionStep& step : program.steps)
            PerformStep(step);
        FinishValue(result);
    });
}

void Expression::FinishValue(Token& result)
{
    // A call whose id no function family computes pushes nothing, so an expression made of that
    // call alone arrives here with no value.
    if (m_values.StackSize() != 1) {
        result = ErrorToken(QStringLiteral("Syntax Error"));
        return;
    }
    Token value = m_values.Pop();
    Realise(value);
    result = std::move(value);
}

// Kept between calls so that replays need not build an evaluator for each argument. A call inside
// an argument uses the evaluator owned by this one, so each level of calls has its own.
Expression& Expression::ArgumentEvaluator()
{
    if (!m_arguments)
        m_arguments = std::make_unique<Expression>();
    return *m_arguments;
}

// Does nothing unless a recording is under way, so callers need not test for it, except where
// preparing the step costs a copy.
void Expression::Record(ExpressionStep&& step)
{
    if (m_recording != nullptr)
        m_recording->steps.push_back(std::move(step));
}

void Expression::PerformStep(const ExpressionStep& step)
{
    switch (step.kind) {
    case ExpressionStep::Kind::Operand:
        m_values.Push(Token(step.token));
        return;
    case ExpressionStep::Kind::Operator:
        // Precedence is already settled by the order of the steps: 1 + 2 * 3 is recorded as 1, 2,
        // 3, *, +. The operator stack is therefore not used in a replay.
        ApplyOperator(step.token);
        return;
    case ExpressionStep::Kind::CloseParenthesis:
        // The same check at the same point as in HandleToken, so that a replay fails where reading
        // the text would.
        if (m_values.IsEmpty())
            Fail(0, QStringLiteral("Syntax Error"));
        return;
    case ExpressionStep::Kind::Call: {
        TokenStack args;
        if (!step.arguments.empty()) {
            Expression& arguments = ArgumentEvaluator();
            for (const ExpressionProgram& argument : step.arguments) {
                if (argument.constant) {
                    // What evaluating the literal gives, failing as its evaluation would.
                    if (t_nesting >= MaxNesting)
                        Fail(2, OutOfStackSpace());
                    args.Push(Token(*argument.constant));
                    continue;
                }
                Token value;
                arguments.Replay(argument, value, m_adapter);
                // An argument's failure becomes the failure of the whole expression, with its
                // message unchanged.
                if (value.GetType() == TokenType::Error)
                    Fail(2, value.Value().ToText());
                args.Push(std::move(value));
            }
        }
        CallFunction(*step.function, args);
        return;
    }
    case ExpressionStep::Kind::ObjectPath: {
        // Raised before the comparison, so the flag tells whether another property remains. With
        // two properties the calls give 1 < 2, true, and then 2 < 2, false.
        size_t next = 0;
        ReadObjectPath(step.token, [&] {
            const Token& property = step.properties[next++];
            return std::pair<Token, bool>(property, next < step.properties.size());
        });
        return;
    }
    }
}

// m_expectingOperand decides what may come next: it is true at the start, after an operator and
// after "(", and false once an operand is complete. It also tells a sign from a subtraction.
void Expression::HandleToken(Token& token)
{
    const TokenType type = token.GetType();
    const bool operand = m_expectingOperand;
    const auto binary = [&](qint16 precedence) {
        if (operand)
            Fail(0, QStringLiteral("Expected Identifier"));
        PushOperator(std::move(token), precedence);
        m_expectingOperand = true;
    };
    switch (type) {
    case TokenType::Identifier:
        if (!operand)
            Fail(0, QStringLiteral("Expected Operator"));
        HandleIdentifier(token);
        m_expectingOperand = false;
        return;
    case TokenType::Number:
    case TokenType::KeywordTrue:
    case TokenType::KeywordFalse:
    case TokenType::Text:
        if (!operand)
            Fail(0, QStringLiteral("Expected Operator"));
        // Recorded before the push, which moves the token away.
        Record({ExpressionStep::Kind::Operand, token});
        m_values.Push(std::move(token));
        m_expectingOperand = false;
        return;
    case TokenType::OpenParenthesis:
        if (!operand)
            Fail(0, QStringLiteral("Expected Operator"));
        // Opening precedence makes PushOperator leave the waiting operators alone, since none of
        // them can be applied before the parenthesis has its value. An operand is still expected.
        PushOperator(std::move(token), OpeningPrecedence);
        ++m_bracketDepth;
        return;
    case TokenType::CloseParenthesis:
        if (operand)
            Fail(0, QStringLiteral("Expected Identifier"));
        // Applies everything back to the matching "(", which stays on the stack because its
        // precedence is 0 and is popped below. The parenthesised value then counts as a complete
        // operand.
        Reduce(1);
        --m_bracketDepth;
        Record({ExpressionStep::Kind::CloseParenthesis});
        if (m_values.IsEmpty())
            Fail(0, QStringLiteral("Syntax Error"));
        m_operators.Pop();
        return;
    case TokenType::Minus:
        // Where an operand is due, the minus is a sign. In -2 * 3 the Negate waits at 80, the *
        // arrives at 50 and applies it first, giving -2 and then -6.
        if (operand) {
            token.SetType(TokenType::Negate);
            PushOperator(std::move(token), PrefixPrecedence);
        } else {
            PushOperator(std::move(token), AdditivePrecedence);
            m_expectingOperand = true;
        }
        return;
    case TokenType::Not:
        if (!operand)
            Fail(0, QStringLiteral("Expected Identifier"));
        PushOperator(std::move(token), PrefixPrecedence);
        return;
    case TokenType::Plus:
    case TokenType::Concatenate:
        return binary(AdditivePrecedence);
    case TokenType::Multiply:
    case TokenType::Divide:
        return binary(MultiplicativePrecedence);
    case TokenType::Equal:
    case TokenType::NotEqual:
    case TokenType::Less:
    case TokenType::LessOrEqual:
    case TokenType::Greater:
    case TokenType::GreaterOrEqual:
        return binary(ComparisonPrecedence);
    case TokenType::And:
        return binary(AndPrecedence);
    case TokenType::Or:
        return binary(OrPrecedence);
    // Skipped without changing whether an operand or an operator comes next.
    case TokenType::At:
        return;
    default:
        Fail(0, QStringLiteral("Did not expect: '") + token.Value().ToText() + u'\'');
    }
}

// A name followed by "(" is a function call, by "." an object path; otherwise it is a variable,
// whose value is asked for only when the operand is used.
void Expression::HandleIdentifier(Token& token)
{
    const TokenType next = m_tokeniser->PeekPunctuation();
    if (next == TokenType::OpenParenthesis) {
        // Takes the "(", because ProcessFunctionCall starts reading right behind it.
        m_tokeniser->GetNextToken();
        ProcessFunctionCall(token, true);
        return;
    }
    if (next != TokenType::Dot) {
        // Only the name is pushed. An unknown variable therefore fails when an operator or the end
        // of the evaluation realises it, not here.
        Record({ExpressionStep::Kind::Operand, token});
        m_values.Push(std::move(token));
        return;
    }
    ExpressionStep path{ExpressionStep::Kind::ObjectPath, token};
    ReadObjectPath(token, [&] {
        // Takes the dot, which was only peeked at until now, either above or by the previous round
        // of this callback.
        m_tokeniser->GetNextToken();
        Token property = m_tokeniser->GetNextToken();
        if (property.GetType() != TokenType::Identifier)
            Fail(0, QStringLiteral("Expected Property name"));
        const bool dotFollows = m_tokeniser->PeekPunctuation() == TokenType::Dot;
        if (m_recording != nullptr)
            path.properties.push_back(property);
        return std::pair<Token, bool>(std::move(property), dotFollows);
    });
    Record(std::move(path));
}

// The object is asked for before the first property is read, each inner object before the next
// property, so that a failing path reports its first failure.
template <typename NextProperty> void Expression::ReadObjectPath(const Token& objectName, NextProperty&& nextProperty)
{
    const QString name = objectName.Value().ToText();
    // The object pointers belong to the host; they are only followed here and never deleted.
    ExpressionObject* object = m_adapter->ExpressionAdapter_GetExpressionObject(name);
    if (object == nullptr)
        Fail(0, QStringLiteral("Unknown Object: ") + name);
    for (;;) {
        auto [property, dotFollows] = nextProperty();
        const QString propertyName = property.Value().ToText();
        // A dot behind the property means it must be an object itself. For a.b.c the adapter gives
        // a, a gives the object b, and b gives the value of c.
        if (dotFollows) {
            ExpressionObject* inner = object->ExpressionObject_GetExpressionObject(propertyName);
            if (inner == nullptr)
                Fail(0, QStringLiteral("Property ") + propertyName + QStringLiteral(" is not an object of ") +
                            object->ExpressionObject_TypeName());
            object = inner;
            continue;
        }
        Variant value = object->ExpressionObject_GetProperty(propertyName);
        // An empty value is how an object says that it has no such property.
        if (value.IsEmpty())
            Fail(0, QStringLiteral("Property ") + propertyName + QStringLiteral(" is not a property of ") +
                        object->ExpressionObject_TypeName());
        property.SetTypeValue(TokenType::Value, std::move(value));
        m_values.Push(std::move(property));
        return;
    }
}

void Expression::PushOperator(Token&& op, qint16 precedence)
{
    op.SetPrecedence(precedence);
    // Applies the waiting operators that bind at least as tightly as the new one. In 10 - 4 - 3
    // the second minus finds the first at the same 30, so 6 is computed before it is pushed, and
    // the result is 3.
    if (precedence >= 1 && !m_operators.IsEmpty())
        Reduce(precedence);
    m_operators.Push(std::move(op));
}

void Expression::Reduce(int precedence)
{
    for (;;) {
        // An opening marker stops the loop whatever precedence is asked for, so no operator
        // outside a parenthesis is applied from inside it. A token without a precedence counts as
        // a marker.
        const qint16 top = m_operators.Peek().Precedence().value_or(OpeningPrecedence);
        if (top == OpeningPrecedence || top < precedence)
            return;
        const Token op = m_operators.Pop();
        // Writing operators down when they are applied, not when they are read, is what puts the
        // steps in the order a replay needs.
        Record({ExpressionStep::Kind::Operator, op});
        ApplyOperator(op);
    }
}

void Expression::ApplyOperator(const Token& op)
{
    const auto numericFailure = [&op] { Fail(1, QStringLiteral("Expected numeric values for ") + op.ToString()); };
    const TokenType type = op.GetType();
    if (type == TokenType::Negate || type == TokenType::Not) {
        Token operand;
        PopOperand(operand);
        if (!operand.IsNumber())
            numericFailure();
        if (type == TokenType::Negate)
            operand.SetTypeValue(TokenType::Value, VariantOperators::Negate(operand.Value()));
        else
            operand.SetTypeValue(TokenType::Value, Variant(!operand.Value().ToBoolean()));
        m_values.Push(std::move(operand));
        return;
    }

    Token right;
    Token left;
    PopOperands(right, left);
    // Both refer into the tokens, and a changes as soon as left is given its result. Each case
    // therefore computes the new value completely before storing it.
    const Variant& a = left.Value();
    const Variant& b = right.Value();
    switch (type) {
    // PopOperands made both sides texts or neither, so testing the left one is enough. A plain
    // variable is realised as text: with x holding 5, x + 1 joins "5" and "1" to "51".
    case TokenType::Plus:
        // Only the value changes: the sum keeps the left operand's variable name.
        if (a.IsString())
            left.SetValue(Variant(JoinedTexts(a.Text(), b.ToText())));
        else
            left.SetValue(VariantOperators::Add(a, b));
        break;
    case TokenType::Minus:
        if (!((left.IsDateTime() && right.IsNumber()) || (left.IsNumber() && right.IsNumber())))
            numericFailure();
        left.SetTypeValue(TokenType::Value, VariantOperators::Subtract(a, b));
        break;
    case TokenType::Concatenate:
        left.SetTypeValue(TokenType::Text, Variant(JoinedTexts(a.ToText(), b.ToText())));
        break;
    case TokenType::Multiply:
        if (!(left.IsNumber() && right.IsNumber()))
            numericFailure();
        left.SetTypeValue(TokenType::Value, VariantOperators::Multiply(a, b));
        break;
    case TokenType::Divide:
        if (!(left.IsNumber() && right.IsNumber()))
            numericFailure();
        // Compared as a double, so a zero of any numeric type is caught before Divide is called.
        if (b.ToDouble() == 0.0)
            Fail(1, QStringLiteral("Division by Zero"));
        left.SetTypeValue(TokenType::Value, VariantOperators::Divide(a, b));
        break;
    case TokenType::Equal:
        left.SetTypeValue(TokenType::Value, Variant(VariantOperators::Compare(a, b) == 0));
        break;
    case TokenType::NotEqual:
        left.SetTypeValue(TokenType::Value, Variant(VariantOperators::Compare(a, b) != 0));
        break;
    case TokenType::Less:
        left.SetTypeValue(TokenType::Value, Variant(VariantOperators::Compare(a, b) < 0));
        break;
    case TokenType::LessOrEqual:
        left.SetTypeValue(TokenType::Value, Variant(VariantOperators::Compare(a, b) <= 0));
        break;
    case TokenType::Greater:
        left.SetTypeValue(TokenType::Value, Variant(VariantOperators::Compare(a, b) > 0));
        break;
    case TokenType::GreaterOrEqual:
        left.SetTypeValue(TokenType::Value, Variant(VariantOperators::Compare(a, b) >= 0));
        break;
    case TokenType::And: {
        // Both sides are always converted, so that either one that is no truth value fails.
        const bool first = a.ToBoolean();
        const bool second = b.ToBoolean();
        left.SetTypeValue(TokenType::Value, Variant(first && second));
        break;
    }
    case TokenType::Or: {
        const bool first = a.ToBoolean();
        const bool second = b.ToBoolean();
        left.SetTypeValue(TokenType::Value, Variant(first || second));
        break;
    }
    default:
        Fail(1, QStringLiteral("Unknown type in Realise ") + op.ToString());
    }
    m_values.Push(std::move(left));
}

// After this either both operands are texts or neither is, so a number meeting a text joins or
// compares as text.
void Expression::PopOperands(Token& right, Token& left)
{
    if (m_values.StackSize() < 2)
        Fail(9, QStringLiteral("Expected value"));
    // The right operand was pushed last and comes off first. The left one is realised first, so
    // when both would fail, the failure of the left is reported.
    right = m_values.Pop();
    left = m_values.Pop();
    Realise(left);
    Realise(right);
    const bool leftText = left.Value().IsString();
    const bool rightText = right.Value().IsString();
    if (leftText && !rightText)
        right.SetTypeValue(TokenType::Value, Variant(right.Value().ToText()));
    else if (rightText && !leftText)
        left.SetTypeValue(TokenType::Value, Variant(left.Value().ToText()));
}

void Expression::PopOperand(Token& operand)
{
    if (m_values.IsEmpty())
        Fail(9, QStringLiteral("Expected value"));
    operand = m_values.Pop();
    Realise(operand);
}

void Expression::Realise(Token& token)
{
    // Counts the variables being realised inside each other. A destructor lowers the count because
    // the code below may leave by an exception.
    struct DepthCount
    {
        qint16& depth;
        explicit DepthCount(qint16& counted) : depth(counted) { ++depth; }
        ~DepthCount() { --depth; }
    } count(m_realiseDepth);

    switch (token.GetType()) {
    case TokenType::Identifier: {
        // An identifier holds its name as text; the name is read in place until the token changes.
        QString converted;
        const QString& name = token.Value().IsString() ? token.Value().Text() : (converted = token.Value().ToText());
        if (!m_adapter->ExpressionAdapter_DoesVariableExist(name))
            Fail(1, QStringLiteral("Unknown field: '") + name + u'\'');
        const Variant value = m_adapter->ExpressionAdapter_GetVariableValue(name);
        // A null value becomes an empty text, and any other plain value its text form.
        QString text = value.IsNull() ? QString() : value.ToText();
        // The count already includes this variable. One whose value is "[a]" and whose name is a
        // goes down through depths 1 to 9, and at depth 10 the text "[a]" itself is taken as the
        // value.
        if (text.startsWith(u'[') && m_realiseDepth < MaxRealiseDepth) {
            // The value is itself an expression, evaluated apart so that this evaluation goes on
            // unchanged; the nesting of such variables carries over into it.
            Expression nested;
            nested.m_realiseDepth = m_realiseDepth;
            // Position 2 is the first character after the "[".
            int position = 2;
            bool ok = false;
            Variant result = nested.Calculate(text, position, ok, m_adapter);
            // Each level puts its own variable in front, so the message names the chain of
            // variables that led to the failure.
            if (!ok)
                Fail(3, QStringLiteral("Error Evaluating ") + name + QStringLiteral(": ") + result.ToText());
            // The result keeps its type here, so a variable holding an expression can give a
            // number or a date, while a plain one gives text.
            token.SetTypeValue(TokenType::Value, std::move(result));
        } else {
            token.SetTypeValue(TokenType::Value, Variant(std::move(text)));
        }
        return;
    }
    // The token already holds its value; only the type changes.
    case TokenType::Number:
    case TokenType::Text:
        token.SetType(TokenType::Value);
        return;
    case TokenType::KeywordTrue:
        token.SetTypeValue(TokenType::Value, Variant(true));
        return;
    case TokenType::KeywordFalse:
        token.SetTypeValue(TokenType::Value, Variant(false));
        return;
    case TokenType::Value:
        return;
    default:
        Fail(1, QStringLiteral("Unknown type in Realise ") + token.ToString());
    }
}

// The arguments are read and evaluated before the name is looked up, so a failing argument is
// reported ahead of an unknown function.
void Expression::ProcessFunctionCall(const Token& name, bool withArguments)
{
    TokenStack args;
    ExpressionStep call{ExpressionStep::Kind::Call, name};
    if (withArguments && m_tokeniser == nullptr)
        throw LbxError(LbxError::ObjectNotSet); // an argument list is read only during an evaluation
    if (withArguments) {
        if (m_tokeniser->PeekPunctuation() == TokenType::CloseParenthesis) {
            m_tokeniser->GetNextToken();
        } else {
            // One evaluator reads every argument, going on where the tokeniser stands.
            Expression arguments;
            // This evaluator starts with a realise depth of 0, so variables that refer to
            // themselves through an argument are bounded by MaxNesting instead.
            for (;;) {
                Token value;
                // The pointer is good only until the next argument is added to the vector, and by
                // then this argument's evaluation is over.
                if (m_recording != nullptr)
                    arguments.m_recording = &call.arguments.emplace_back();
                // Shares this evaluator's tokeniser and consumes the token that ended the
                // argument, so the next round starts right behind the comma.
                const std::optional<Token> end = arguments.CalcStream(*m_tokeniser, value, m_adapter);
                if (value.GetType() == TokenType::Error)
                    Fail(2, value.Value().ToText());
                // No ending token comes with a failed evaluation, which the check above has
                // already dealt with.
                const TokenType endType = end ? end->GetType() : TokenType::None;
                if (endType == TokenType::EndOfText)
                    Fail(2, QStringLiteral(") expected in function call"));
                if (endType != TokenType::CloseParenthesis && endType != TokenType::Comma)
                    Fail(2, QStringLiteral("Error in function call"));
                // An argument that is a single literal gives the same value every time, so it is
                // kept for replays. In f(x, 3) the 3 is kept and x is evaluated anew. The copy
                // must be taken before the value is moved to the argument stack below.
                if (m_recording != nullptr) {
                    const ExpressionProgram& recorded = call.arguments.back();
                    if (recorded.steps.size() == 1 && recorded.steps[0].kind == ExpressionStep::Kind::Operand &&
                        IsLiteral(recorded.steps[0].token.GetType()))
                        call.arguments.back().constant = value;
                }
                args.Push(std::move(value));
                if (endType != TokenType::Comma)
                    break;
            }
        }
    }

    const QString called = name.Value().ToText();
    const ExprFunction* function = Tokens::FindFunction(called);
    if (function == nullptr)
        Fail(2, QStringLiteral("Function '") + called + QStringLiteral("' not recognised"));
    call.function = function;
    // Recorded before the arguments are checked, so the conversions made by CheckArguments are no
    // part of the record and are made again in each replay.
    Record(std::move(call));
    CallFunction(*function, args);
}

void Expression::CallFunction(const ExprFunction& function, TokenStack& args)
{
    // Must come before the values are moved out, as the check may convert arguments in place.
    CheckArguments(function, args);
    // The argument tokens end with the call: their values move into it.
    FunctionCall call;
    call.Arguments.reserve(args.StackSize());
    for (int i = 1; i <= args.StackSize(); ++i) {
        Token& argument = args.AsList(i);
        call.Arguments.append({argument.TakeValue(), argument.Name()});
    }
    Compute(function.Id, call);
}

// Fails on a wrong count or kind of argument, and may also rewrite arguments to the type the
// function wants, which is why the stack is not const.
void Expression::CheckArguments(const ExprFunction& function, TokenStack& args) const
{
    const int count = args.StackSize();
    const QString& name = function.Name;
    if (function.FixedArgs && count != function.NumArgs)
        Fail(2, name + QStringLiteral(" expects ") + QString::number(function.NumArgs) +
                    QStringLiteral(" arguments, and you gave ") + QString::number(count));
    // With a variable number of arguments, NumArgs is the least allowed and there is no upper
    // limit.
    if (count < function.NumArgs)
        Fail(2, name + QStringLiteral(" expects at least ") + QString::number(function.NumArgs) +
                    QStringLiteral(" arguments, and you gave ") + QString::number(count));
    const auto failure = [&name](int position, const char* ending) {
        Fail(2, name + QStringLiteral(" expects argument ") + QString::number(position) + QString::fromLatin1(ending));
    };
    if (function.AllNumeric) {
        for (int i = 1; i <= count; ++i) {
            if (!args.AsList(i).IsNumber())
                failure(i, " to be numeric");
        }
    }
    const QString& pattern = function.Pattern;
    if (pattern.isEmpty())
        return;
    for (int i = 1; i <= count; ++i) {
        Token& argument = args.AsList(i);
        // The last letter of the pattern serves all further arguments: with "$9" and four
        // arguments, the first is a text and the other three are integers.
        const QChar letter = i <= pattern.size() ? pattern[i - 1] : pattern.back();
        const Variant& value = argument.Value();
        switch (letter.unicode()) {
        case u'*':
            break;
        case u'9':
            if (!(value.IsWholeNumber() && argument.IsNumber()))
                failure(i, " to be an integer");
            break;
        case u'.':
            if (!argument.IsNumber())
                failure(i, " to be a number");
            break;
        case u'b':
            if (!value.IsBoolean())
                failure(i, " to be a boolean");
            break;
        // Any value can be given as text, so this letter converts and never fails.
        case u'$':
            if (!value.IsString())
                argument.SetValue(Variant(value.ToText()));
            break;
        case u'd':
            // An empty text stands for the date 0.0 instead of failing as no date.
            if (value.IsString() && value.Text().isEmpty())
                argument.SetValue(Variant::FromDate(0.0));
            if (!argument.IsDateTime())
                failure(i, " to be a date");
            // Reads the value from the argument again, since it may just have been replaced. After
            // this the function receives a date value, whatever form the date came in.
            if (!argument.Value().IsDate())
                argument.SetValue(Variant::FromDate(argument.Value().ToDate()));
            break;
        default:
            ShowMessage(QStringLiteral("Unknown pattern ") + letter);
            break;
        }
    }
}

// Copies the arguments, as the caller keeps its stack, and does not check them against the
// catalogue.
void Expression::PerformFunctionCall(qint32 id, const TokenStack& args)
{
    FunctionCall call;
    call.Arguments.reserve(args.StackSize());
    for (int i = 1; i <= args.StackSize(); ++i)
        call.Arguments.append({args.AsList(i).Value(), args.AsList(i).Name()});
    Compute(id, call);
}

void Expression::Compute(qint32 id, FunctionCall& call)
{
    call.Id = id;
    // The adapter may still be unset here, because PerformFunctionCall can be called before any
    // evaluation.
    call.Adapter = m_adapter != nullptr ? m_adapter : &NoAdapter();
    for (const FamilyFunction family : Families) {
        // An empty optional means that the family does not know the id, so the next one is asked.
        // The order of the families decides which one computes an id.
        if (std::optional<Variant> value = family(call)) {
            m_values.PushValue(std::move(*value));
            return;
        }
    }
    ShowMessage(QStringLiteral("Unknown fn ") + QString::number(id));
}
