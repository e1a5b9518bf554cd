// Reading SQL text as the servers read it, as far as the procedure layer needs: string literals
// ('...' with '' inside), quoted identifiers ("..." with "" inside), line comments (-- to the end
// of the line) and block comments (/* ... */) are never looked into or changed; the rest is code.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

namespace SqlText {

// The statements of a batch, each trimmed: the text is cut at each ";" in code and around each
// line whose code begins with "EXEC " (a procedure call takes its whole line). Pieces that hold
// only blanks and comments are dropped.
QStringList SplitStatements(const QString& sql);

// The text with each match of the pattern inside code replaced by what replace gives for it.
QString ReplaceInCode(const QString& sql, const QRegularExpression& pattern,
                      const std::function<QString(const QRegularExpressionMatch&)>& replace);

// The position of the first match of the pattern inside code at or after from, or -1; the match
// is stored when one is found.
int IndexInCode(const QString& sql, const QRegularExpression& pattern, int from = 0,
                QRegularExpressionMatch* match = nullptr);

// The text from its first character of code on (leading blanks and comments removed).
QString SkipLeadingComments(const QString& sql);

// True when the text holds nothing but blanks and comments.
bool IsBlank(const QString& sql);

} // namespace SqlText
