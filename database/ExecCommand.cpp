/*
 * Turns the text of an EXEC line into a procedure name and a list of constant arguments. Parse
 * works from left to right, cutting each recognised piece off the front of rest until nothing is
 * left, and text that fits no accepted form throws through Fail.
 */
#include "database/ExecCommand.h"

#include "database/DatabaseErrors.h"
#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"

#include <QRegularExpression>

namespace {

// An optional dbo prefix and square brackets are matched but not captured: "[dbo].[FindStaff]"
// gives FindStaff.
const QRegularExpression ProcedureName(QStringLiteral(R"(^\s*(?:\[?dbo\]?\.)?\[?([A-Za-z_]\w*)\]?)"),
                                       QRegularExpression::CaseInsensitiveOption);
const QRegularExpression WholeNumber(QStringLiteral(R"(^[+-]?\d+)"));
// The word boundary keeps a word such as NULLABLE from passing as NULL.
const QRegularExpression NullWord(QStringLiteral(R"(^NULL\b)"), QRegularExpression::CaseInsensitiveOption);

[[noreturn]] void Fail(const QString& command, const QString& why)
{
    throw LbxError(DatabaseErrors::SyntaxError, QStringLiteral("%1: %2").arg(why, command));
}

} // namespace

bool ExecCommand::IsExec(const QString& command)
{
    return RUtils::StartsWithText(command, QStringLiteral("EXEC "));
}

ExecCommand ExecCommand::Parse(const QString& command)
{
    if (!IsExec(command))
        Fail(command, QStringLiteral("Not an EXEC command"));
    ExecCommand exec;
    // Skips the five characters of "EXEC ", blank included, which IsExec has checked.
    QString rest = command.mid(5);
    const QRegularExpressionMatch name = ProcedureName.match(rest);
    if (!name.hasMatch())
        Fail(command, QStringLiteral("EXEC must be followed by a procedure name"));
    exec.m_procedure = name.captured(1);
    rest = rest.mid(name.capturedEnd()).trimmed();
    // Drops one closing semicolon. A semicolon inside a closing text argument stays, because the
    // quote comes after it.
    if (rest.endsWith(u';'))
        rest.chop(1);

    bool first = true;
    while (!rest.trimmed().isEmpty()) {
        rest = rest.trimmed();
        // A comma is required before each argument but the first. A trailing comma leaves rest
        // empty, which matches no constant and fails below.
        if (!first) {
            if (!rest.startsWith(u','))
                Fail(command, QStringLiteral("EXEC arguments must be separated by commas"));
            rest = rest.mid(1).trimmed();
        }
        first = false;

        QueryParameter argument;
        if (rest.startsWith(u'\'') || rest.startsWith(QStringLiteral("N'"), Qt::CaseInsensitive)) {
            // Searching for the quote steps over an optional N, so i starts at the first character
            // of the text.
            int i = rest.indexOf(u'\'') + 1;
            QString text;
            bool closed = false;
            while (i < rest.size()) {
                const QChar c = rest.at(i++);
                if (c != u'\'') {
                    text += c;
                } else if (i < rest.size() && rest.at(i) == u'\'') {
                    // Two quotes in a row stand for one: 'O''Brien' is read as O'Brien.
                    text += c;
                    ++i;
                } else {
                    closed = true;
                    break;
                }
            }
            if (!closed)
                Fail(command, QStringLiteral("An EXEC text argument is not closed"));
            argument.kind = QueryParameter::Kind::VarWChar;
            // Empty text still gets size 1.
            argument.size = qMax(1, static_cast<int>(text.size()));
            argument.value = text;
            rest = rest.mid(i);
        } else if (const QRegularExpressionMatch number = WholeNumber.match(rest); number.hasMatch()) {
            bool ok = false;
            const qint32 value = number.captured(0).toInt(&ok);
            // Digits outside the 32-bit range fail here: 2147483647 is accepted, 2147483648 is
            // refused.
            if (!ok)
                Fail(command, QStringLiteral("An EXEC number argument is not a 32-bit whole number"));
            argument.kind = QueryParameter::Kind::Integer;
            argument.value = value;
            rest = rest.mid(number.capturedEnd());
        } else if (const QRegularExpressionMatch null = NullWord.match(rest); null.hasMatch()) {
            // NULL sets neither kind nor value, so the argument is appended as it was constructed.
            rest = rest.mid(null.capturedEnd());
        } else {
            Fail(command, QStringLiteral("Only constants may follow EXEC and a procedure name"));
        }
        exec.m_arguments.append(argument);
    }
    return exec;
}
