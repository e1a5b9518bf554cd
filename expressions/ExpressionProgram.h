// What the evaluator did, step by step, in an evaluation that succeeded: which operands it pushed,
// which operators it applied, which functions it called with which argument evaluations. Which
// steps an evaluation takes depends only on the tokens of its text, never on the values met, so a
// later evaluation of the same text can take the same steps without reading or parsing the text.
#pragma once

#include "expressions/Token.h"

#include <optional>
#include <vector>

class ExprFunction;
struct ExpressionProgram;

struct ExpressionStep
{
    enum class Kind
    {
        Operand,          // token pushed as it was read (a literal or a variable not yet realised)
        Operator,         // token applied to the operands on top of the value stack
        CloseParenthesis, // a ")" that closed a parenthesis: the value stack must not be empty
        Call,             // function called, each argument evaluated by its own program
        ObjectPath        // token names the host's object; each property but the last names an inner one
    };

    // Defined below, where ExpressionProgram is complete: the constructor's clean-up on a throw
    // destroys `arguments`.
    ExpressionStep(Kind stepKind, Token stepToken = Token());

    Kind kind;
    Token token;
    const ExprFunction* function = nullptr;
    std::vector<ExpressionProgram> arguments;
    std::vector<Token> properties;
};

struct ExpressionProgram
{
    std::vector<ExpressionStep> steps;
    // The token that ended the expression and the 1-based position, within the text read, of the
    // character after it.
    std::optional<Token> end;
    int endPosition = 1;
    // The value of a program that is one literal: it asks the host nothing and can fail only on
    // the bound on nested evaluations.
    std::optional<Token> constant;
};

inline ExpressionStep::ExpressionStep(Kind stepKind, Token stepToken) : kind(stepKind), token(std::move(stepToken))
{
}
