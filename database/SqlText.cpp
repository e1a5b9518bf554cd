/*
 * Searches, splits and rewrites SQL without mistaking quoted text or comments for code. The
 * functions of the namespace each build a CodeMask of their text, one flag per character, and act
 * only where the flag is true. The mask is computed anew on every call, so nothing is kept between
 * calls and its indexes fit only the text it was made from.
 */
#include "database/SqlText.h"

#include <QList>

namespace {

// Which characters of the text are code (true) and which belong to a literal, a quoted
// identifier or a comment (false).
QList<bool> CodeMask(const QString& sql)
{
    const int n = sql.size();
    QList<bool> code(n, true);
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        int end = i;
        if (c == u'\'' || c == u'"') {
            // Runs to the closing quote; a doubled quote stays inside.
            end = i + 1;
            while (end < n) {
                if (sql.at(end) == c) {
                    // In 'it''s' the quotes at 3 and 4 are stepped over as a pair and the one at 6
                    // closes, leaving end at 7. Without a closing quote the literal runs to the
                    // end of the text.
                    if (end + 1 < n && sql.at(end + 1) == c) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c == u'-' && next == u'-') {
            // The line feed itself stays code, so SplitStatements still sees the end of an EXEC
            // line that closes with a comment.
            end = sql.indexOf(u'\n', i);
            if (end < 0)
                end = n;
        } else if (c == u'/' && next == u'*') {
            end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else {
            ++i;
            continue;
        }
        for (int k = i; k < end; ++k)
            code[k] = false;
        i = end;
    }
    return code;
}

// True when the code of the line starting at position begins with "EXEC" and a blank.
bool IsExecLine(const QString& sql, const QList<bool>& code, int position)
{
    int i = position;
    while (i < sql.size() && (sql.at(i) == u' ' || sql.at(i) == u'\t'))
        ++i;
    // Room for the word and the blank after it; tested first, so that the reads below stay inside
    // the text.
    if (i + 5 > sql.size() || !code.at(i))
        return false;
    if (sql.mid(i, 4).compare(QStringLiteral("EXEC"), Qt::CaseInsensitive) != 0)
        return false;
    const QChar after = sql.at(i + 4);
    return after == u' ' || after == u'\t';
}

} // namespace

namespace SqlText {

bool IsBlank(const QString& sql)
{
    const QList<bool> code = CodeMask(sql);
    for (int i = 0; i < sql.size(); ++i) {
        if (code.at(i) && !sql.at(i).isSpace())
            return false;
    }
    return true;
}

QString SkipLeadingComments(const QString& sql)
{
    const QList<bool> code = CodeMask(sql);
    for (int i = 0; i < sql.size(); ++i) {
        if (code.at(i) && !sql.at(i).isSpace())
            return sql.mid(i);
    }
    return QString();
}

// Cuts at each semicolon in code and around each EXEC line, which needs no semicolon: "A;\nEXEC b
// 1\nC" gives "A", "EXEC b 1" and "C".
QStringList SplitStatements(const QString& sql)
{
    const QList<bool> code = CodeMask(sql);
    QStringList statements;
    int start = 0;
    auto cut = [&](int end) {
        const QString piece = sql.mid(start, end - start);
        if (!IsBlank(piece))
            statements.append(piece.trimmed());
        start = end;
    };
    bool inExecLine = false;
    for (int i = 0; i < sql.size(); ++i) {
        const bool lineStart = i == 0 || sql.at(i - 1) == u'\n';
        if (lineStart && IsExecLine(sql, code, i)) {
            // Ends a statement left open on the lines before, so that EXEC starts a piece of its
            // own.
            cut(i);
            inExecLine = true;
        }
        if (!code.at(i))
            continue;
        if (sql.at(i) == u';') {
            cut(i);
            // Steps over the semicolon, which cut would otherwise leave at the head of the next
            // statement.
            start = i + 1;
            inExecLine = false;
        } else if (inExecLine && sql.at(i) == u'\n') {
            cut(i);
            inExecLine = false;
        }
    }
    cut(sql.size());
    return statements;
}

QString ReplaceInCode(const QString& sql, const QRegularExpression& pattern,
                      const std::function<QString(const QRegularExpressionMatch&)>& replace)
{
    const QList<bool> code = CodeMask(sql);
    QString result;
    result.reserve(sql.size());
    int i = 0;
    while (i < sql.size()) {
        int end = i;
        while (end < sql.size() && code.at(end) == code.at(i))
            ++end;
        // Each run is all code or all masked, and the pattern sees one run at a time: in "SELECT
        // '@a', @a" only the second @a can match. Lookbehinds and word boundaries therefore treat
        // the edge of a run as the edge of the text.
        const QString run = sql.mid(i, end - i);
        if (!code.at(i)) {
            result += run;
        } else {
            int done = 0;
            QRegularExpressionMatchIterator matches = pattern.globalMatch(run);
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                // Replacements go straight into the result and are not searched again.
                result += run.mid(done, match.capturedStart() - done);
                result += replace(match);
                done = match.capturedEnd();
            }
            result += run.mid(done);
        }
        i = end;
    }
    return result;
}

int IndexInCode(const QString& sql, const QRegularExpression& pattern, int from, QRegularExpressionMatch* match)
{
    const QList<bool> code = CodeMask(sql);
    // Matches against the whole text, unlike ReplaceInCode, so the position returned counts from
    // its start, not from the offset given. A match that touches a masked character is passed
    // over, and match is left unchanged when none qualifies.
    QRegularExpressionMatchIterator matches = pattern.globalMatch(sql, from);
    while (matches.hasNext()) {
        const QRegularExpressionMatch found = matches.next();
        bool inCode = true;
        for (int k = found.capturedStart(); k < found.capturedEnd() && inCode; ++k)
            inCode = code.at(k);
        if (inCode) {
            if (match != nullptr)
                *match = found;
            return found.capturedStart();
        }
    }
    return -1;
}

} // namespace SqlText
