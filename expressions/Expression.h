// The evaluator of the field-expression language. It reads tokens from a Tokeniser and computes
// the value while it parses, by operator precedence over two token stacks, without building a
// tree. Nothing is thrown to its callers: every failure ends the evaluation with an error token
// (or, from Calculate, ok set to false) whose value is the failure's message.
#pragma once

#include "expressions/ExpressionProgram.h"
#include "expressions/Token.h"
#include "expressions/TokenStack.h"
#include "expressions/Tokeniser.h"

#include <QString>
#include <memory>
#include <optional>

class ExprFunction;
class ExpressionAdapter;
struct FunctionCall;

class Expression
{
public:
    // How many evaluations may be under way inside each other on one thread, counting argument
    // evaluators and variables whose value is an expression. A field that refers to itself through
    // a function argument meets this bound and fails with "Out of stack space".
    static constexpr int MaxNesting = 100;
    // A variable whose value begins with "[" is evaluated while fewer than this many variables are
    // being realised inside each other; at this depth the value is taken as plain text.
    static constexpr int MaxRealiseDepth = 10;

    Expression() = default;

    // Evaluates from the tokeniser's position to the end of the expression (the end of the text, a
    // "]", a "," or a ")" that closes no parenthesis of this evaluation). result receives the value
    // token (named after the variable when the expression is one variable) or an error token. The
    // token that ended the expression is returned; none when the evaluation failed on its way.
    std::optional<Token> CalcStream(Tokeniser& tokeniser, Token& result, ExpressionAdapter* adapter);

    // Evaluates the expression that begins at the 1-based position of the text. Returns the value,
    // or the error message with ok false, and moves position to the character that ended the
    // expression (the last character when the text ran out).
    Variant Calculate(const QString& text, int& position, bool& ok, ExpressionAdapter* adapter);
    // The same, with the tokens of the text from that position replayed from the tape and those
    // not on it yet recorded there (see TokenTape).
    Variant Calculate(const QString& text, int& position, bool& ok, ExpressionAdapter* adapter, TokenTape* tape);
    // The same, with the program of an earlier evaluation of the text from that position: an empty
    // program is filled by an evaluation that succeeds, and a filled one is replayed without
    // reading the text. A filled program is never changed, so a replay may run inside another.
    // A replay that fails leaves position where the recorded evaluation ended.
    Variant Calculate(const QString& text, int& position, bool& ok, ExpressionAdapter* adapter, TokenTape* tape,
                      std::optional<ExpressionProgram>& program);

    // Reads the argument list of a call whose "(" has just been read, checks the call against the
    // catalogue and computes it; the call's value is pushed on the value stack.
    void ProcessFunctionCall(const Token& name, bool withArguments);
    // Computes the built-in function with that id from the argument tokens (position 1 the first
    // argument) and pushes its value. An id that no function family computes shows
    // "Unknown fn <id>" and pushes nothing.
    void PerformFunctionCall(qint32 id, const TokenStack& args);

private:
    // Resets the evaluator, runs the body and turns whatever it throws into an error result, with
    // an empty answer in place of the body's.
    template <typename Body> auto Evaluate(Token& result, ExpressionAdapter* adapter, Body&& body) -> decltype(body());
    // Takes the steps of a program as CalcStream took them when it was recorded; the program
    // knows the token that ended the expression.
    void Replay(const ExpressionProgram& program, Token& result, ExpressionAdapter* adapter);
    void PerformStep(const ExpressionStep& step);
    // The one value left on the stack, realised, becomes the result.
    void FinishValue(Token& result);
    // nextProperty returns each property token of the path and whether a dot follows it.
    template <typename NextProperty> void ReadObjectPath(const Token& objectName, NextProperty&& nextProperty);
    void CallFunction(const ExprFunction& function, TokenStack& args);
    // Computes the call with the first function family that knows the id.
    void Compute(qint32 id, FunctionCall& call);
    void Record(ExpressionStep&& step);
    // The evaluator of this one's function arguments, made when first needed and used for one
    // argument at a time; each evaluation starts from a clean state.
    Expression& ArgumentEvaluator();
    void HandleToken(Token& token);
    void HandleIdentifier(Token& token);
    void Reduce(int precedence);
    void PushOperator(Token&& op, qint16 precedence);
    void ApplyOperator(const Token& op);
    void PopOperands(Token& right, Token& left);
    void PopOperand(Token& operand);
    void Realise(Token& token);
    void CheckArguments(const ExprFunction& function, TokenStack& args) const;

    Tokeniser m_ownTokeniser; // the tokeniser of Calculate
    Tokeniser* m_tokeniser = nullptr;
    qint16 m_bracketDepth = 0;
    qint16 m_realiseDepth = 0;
    bool m_expectingOperand = true;
    TokenStack m_operators;
    TokenStack m_values;
    ExpressionAdapter* m_adapter = nullptr;
    ExpressionProgram* m_recording = nullptr; // where the steps of this evaluation are written down
    std::unique_ptr<Expression> m_arguments;
};
