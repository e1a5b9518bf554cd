// The text and person-name functions: cutting, padding, grouping and converting texts, and taking
// apart the stored form of a person's name, surname and forename joined by "!" (Smith!John).
#include "expressions/FunctionCall.h"

#include "foundation/LbxError.h"
#include "foundation/TextHelpers.h"
#include "foundation/Windows1252.h"

namespace {

enum TextFunctionId : qint32
{
    LeftId = 3,
    RightId = 4,
    MidId = 5,
    UpperCaseId = 6,
    LowerCaseId = 7,
    LenId = 8,
    ForeNameId = 10,
    SurNameId = 11,
    FullNameId = 13,
    ReverseNameId = 14,
    SpaceOutId = 19,
    ZeroSpaceId = 20,
    TrimId = 21,
    LeftFillId = 23,
    RightFillId = 24,
    NameCaseId = 42,
    ReplaceId = 63,
    CharId = 66,
    AscId = 67,
};

QString TextOf(const FunctionCall& call, int position)
{
    return call.Value(position).ToText();
}

// A count, start or length that must not be negative (or, for a start, below 1).
qint32 CheckedCount(const Variant& value, qint32 lowest)
{
    const qint32 count = value.ToLong();
    if (count < lowest)
        throw LbxError(LbxError::InvalidCall);
    return count;
}

QString Mid(const FunctionCall& call)
{
    // With more arguments than it takes, the function takes the last ones, as they come off the
    // argument stack first.
    const int count = call.Count();
    if (count == 2) {
        const qint32 start = CheckedCount(call.Value(2), 1);
        return TextOf(call, 1).mid(start - 1);
    }
    const QString text = TextOf(call, count - 2);
    const qint32 start = CheckedCount(call.Value(count - 1), 1);
    const qint32 length = CheckedCount(call.Value(count), 0);
    return text.mid(start - 1, length);
}

QString Trim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString Fill(const FunctionCall& call, bool left)
{
    QString fill = TextOf(call, 3);
    if (fill.isEmpty())
        fill = QStringLiteral(" ");
    const qint16 width = call.Value(2).ToInteger();
    return left ? RUtils::PadLeft(TextOf(call, 1), width, fill) : RUtils::PadRight(TextOf(call, 1), width, fill);
}

// The text in groups of the lengths given by the digits of groups, a blank between groups;
// characters after the last group are dropped.
QString SpaceOut(const QString& text, const QString& groups)
{
    QString result;
    qsizetype position = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (!UTIL::IsDigitChar(QString(groups[i])))
            return QStringLiteral("Second arguemnt to SpaceOut must evaluate to digits only");
        if (i > 0)
            result += u' ';
        const int length = groups[i].unicode() - u'0';
        result += text.mid(position, length);
        position += length;
        if (position >= text.size())
            break;
    }
    return result;
}

QString ForeName(const QString& name)
{
    const qsizetype p = name.indexOf(u'!') + 1;
    return p > 0 && p < name.size() ? name.mid(p) : QString();
}

QString SurName(const QString& name)
{
    const qsizetype p = name.indexOf(u'!') + 1;
    if (p > 1)
        return name.left(p - 1);
    return p == 1 ? QString() : name;
}

QString FullName(const QString& name)
{
    const qsizetype p = name.indexOf(u'!') + 1;
    if (p > 1)
        return name.mid(p) + u' ' + name.left(p - 1);
    return p == 1 ? name.mid(1) : name;
}

// A name written as words: the first word moves to the end (John Smith gives Smith John), and
// underscores, which join the words of a forename, become blanks.
QString ReverseName(const QString& name)
{
    const qsizetype p = name.indexOf(u' ') + 1;
    if (p > 1) {
        QString reversed = name.mid(p) + u' ' + name.left(p - 1);
        return reversed.replace(u'_', u' ');
    }
    return p == 1 ? name.mid(1) : name;
}

QString Replace(const FunctionCall& call)
{
    QString text = TextOf(call, 1);
    const QString find = TextOf(call, 2);
    if (find.isEmpty())
        return text;
    const QString replacement = TextOf(call, 3);
    if (replacement.size() > find.size()) {
        const qsizetype found = text.count(find, Qt::CaseSensitive);
        CheckExpressionTextLength(text.size() + found * (replacement.size() - find.size()));
    }
    return text.replace(find, replacement, Qt::CaseSensitive);
}

Variant Asc(const QString& text)
{
    if (text.isEmpty())
        return Variant(qint16(0));
    return Variant(static_cast<qint16>(Windows1252::CodeOf(text[0])));
}

} // namespace

std::optional<Variant> PerformTextFunction(const FunctionCall& call)
{
    switch (call.Id) {
    case LeftId:
        return Variant(TextOf(call, 1).left(CheckedCount(call.Value(2), 0)));
    case RightId:
        return Variant(TextOf(call, 1).right(CheckedCount(call.Value(2), 0)));
    case MidId:
        return Variant(Mid(call));
    case UpperCaseId:
        return Variant(TextOf(call, 1).toUpper());
    case LowerCaseId:
        return Variant(TextOf(call, 1).toLower());
    case LenId:
        return Variant(static_cast<qint32>(TextOf(call, 1).size()));
    case TrimId:
        return Variant(Trim(TextOf(call, 1)));
    case ReplaceId:
        return Variant(Replace(call));
    case NameCaseId: {
        QString text = TextOf(call, 1);
        return Variant(RUtils::ProperCase(text));
    }
    case ZeroSpaceId:
        return Variant(RUtils::PadLeft(TextOf(call, 1), call.Value(2).ToInteger(), QStringLiteral("0")));
    case LeftFillId:
        return Variant(Fill(call, true));
    case RightFillId:
        return Variant(Fill(call, false));
    case SpaceOutId:
        return Variant(SpaceOut(TextOf(call, 1), TextOf(call, 2)));
    case CharId: {
        const qint32 code = call.Value(1).ToLong();
        if (code < 0 || code > 255)
            throw LbxError(LbxError::InvalidCall);
        return Variant(QString(Windows1252::CharOf(code)));
    }
    case AscId:
        return Asc(TextOf(call, 1));
    case ForeNameId:
        return Variant(ForeName(TextOf(call, 1)));
    case SurNameId:
        return Variant(SurName(TextOf(call, 1)));
    case FullNameId:
        return Variant(FullName(TextOf(call, 1)));
    case ReverseNameId:
        return Variant(ReverseName(TextOf(call, 1)));
    default:
        return std::nullopt;
    }
}
