/*
 * Builds XML as a list of indented lines. The Add methods end in Add, which puts the current
 * indentation before the text, so the depth in m_currentIndex is the state they share. AddOpenTag
 * and AddCloseTag change that depth and must be called in pairs. AddTagAndValue turns a value into
 * text, escapes it and folds it over several lines when it is long; tags, attributes and lines
 * given to Add go in as they are.
 */
#include "foundation/XMLStringList.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/NumberHelpers.h"
#include "foundation/RegionalSettings.h"

#include <QDateTime>

namespace {

// Callers pass the sum as an int, so it is checked before it is narrowed, and a throw leaves the
// depth unchanged.
qint16 Checked16(int value)
{
    if (value < -32768 || value > 32767)
        throw LbxError(LbxError::Overflow);
    return static_cast<qint16>(value);
}

bool IsXmlChar(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

QString IsoDateText(double serial)
{
    const QDateTime moment = DateSerial::ToDateTime(serial);
    const QString time = moment.time().toString(QStringLiteral("HH:mm:ss"));
    // A serial without a day part is a time alone, and one at midnight a date alone. With both
    // parts, 1.5 gives 1899-12-31T12:00:00.
    if (DateSerial::DayPart(serial) == 0)
        return time;
    const QString date = moment.date().toString(Qt::ISODate);
    if (moment.time() == QTime(0, 0))
        return date;
    return date + u'T' + time;
}

// The length of the first chunk of at most width characters, kept off the middle of a
// surrogate pair.
qsizetype ChunkLength(const QString& text, qsizetype width)
{
    if (width >= text.size())
        return text.size();
    // Needs a width of at least 1. At width 1 the whole pair is taken, since a length of 0 would
    // keep the caller's loop from ending.
    if (text[width - 1].isHighSurrogate() && text[width].isLowSurrogate())
        return width > 1 ? width - 1 : width + 1;
    return width;
}

} // namespace

void XMLStringList::Indent()
{
    m_currentIndex = Checked16(m_currentIndex + m_indentSize);
}

void XMLStringList::UnIndent()
{
    // The depth may fall below 0 here; the next Add then throws through Indentation.
    m_currentIndex = Checked16(m_currentIndex - m_indentSize);
}

void XMLStringList::AddComment(const QString& txt)
{
    QString text = txt;
    // XML forbids "--" inside a comment. One pass turns "---" into "- --", so the replacement
    // repeats until no double hyphen is left.
    while (text.contains(QStringLiteral("--")))
        text.replace(QStringLiteral("--"), QStringLiteral("- -"));
    Add(QStringLiteral("<!-- ") + text + QStringLiteral(" -->"));
}

void XMLStringList::AddTag(const QString& tag, bool flag)
{
    if (flag)
        Add(u'<' + tag + QStringLiteral(" />"));
}

void XMLStringList::AddOpenTag(const QString& tag)
{
    Add(u'<' + tag + u'>');
    Indent();
}

void XMLStringList::AddCloseTag(const QString& tag)
{
    // The depth is reduced first, so the closing tag lines up with its opening tag.
    UnIndent();
    Add(QStringLiteral("</") + tag + u'>');
}

void XMLStringList::AddTagAndValue(const QString& tag, const Variant& value, const QString& tagAttrs)
{
    // Converting first means that a null, object or array value throws before any line is added.
    QString text = ValueText(value);
    const QString open = u'<' + tag + (tagAttrs.isEmpty() ? QString() : u' ' + tagAttrs) + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    // The fold test and the chunks count the value's own characters, not its escaped form, so
    // that an entity is never split over two lines.
    if (2 * static_cast<qint64>(tag.size()) + text.size() + m_currentIndex < m_rightColumn) {
        Add(open + EscapedText(text) + close);
        return;
    }
    Add(open);
    Indent();
    const int width = m_rightColumn - m_indentSize;
    // A width below 1 would make ChunkLength read before the start of the text. An empty value
    // needs no chunks and passes.
    if (width < 1 && !text.isEmpty())
        throw LbxError(LbxError::InvalidCall);
    while (!text.isEmpty()) {
        // With a width of 10, a text of 25 characters gives lines of 10, 10 and 5.
        const qsizetype length = ChunkLength(text, width);
        Add(EscapedText(text.left(length)));
        text.remove(0, length);
    }
    UnIndent();
    Add(close);
}

void XMLStringList::Add(const QString& str)
{
    m_list.Add(Indentation() + str);
}

void XMLStringList::Clear()
{
    m_list.Clear();
    m_currentIndex = 0;
}

void XMLStringList::AddTagAndColour(const QString& tag, qint32 colour)
{
    // -1 is written as a number and not split into colour parts.
    if (colour == -1) {
        AddTagAndValue(tag, Variant(QStringLiteral("-1")));
        return;
    }
    int red = 0;
    int green = 0;
    int blue = 0;
    RUtils::SplitRGB(colour, red, green, blue);
    AddTagAndValue(tag, Variant(u'#' + RUtils::HexFixedWidth(red, 2) + RUtils::HexFixedWidth(green, 2) +
                                RUtils::HexFixedWidth(blue, 2)));
}

// The text is escaped in one pass, so the "&" of an entity just written is not escaped again.
QString XMLStringList::EscapedText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            continue;
        case u'<':
            escaped += QStringLiteral("&lt;");
            continue;
        case u'>':
            escaped += QStringLiteral("&gt;");
            continue;
        case u'"':
            escaped += QStringLiteral("&quot;");
            continue;
        case u'\'':
            escaped += QStringLiteral("&apos;");
            continue;
        default:
            break;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            escaped += c;
            escaped += text[++i];
        } else if (c.isSurrogate() || !IsXmlChar(c.unicode())) {
            // Lone surrogates and characters that XML does not allow, such as most control
            // characters, become U+FFFD, so the text keeps its length here.
            escaped += QChar(QChar::ReplacementCharacter);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QString XMLStringList::ValueText(const Variant& value)
{
    switch (value.Type()) {
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency: {
        // ToText writes the regional decimal point, so it is replaced to make the output the same
        // under any settings.
        QString text = value.ToText();
        const QString decimal = RegionalSettings::Current().decimalPoint();
        if (decimal != QStringLiteral("."))
            text.replace(decimal, QStringLiteral("."));
        return text;
    }
    case VariantType::Date:
        return IsoDateText(value.ToDate());
    default:
        return value.ToText();
    }
}

QString XMLStringList::Indentation() const
{
    // A negative depth comes from more closing than opening steps and cannot be a count of blanks.
    if (m_currentIndex < 0)
        throw LbxError(LbxError::InvalidCall);
    return QString(m_currentIndex, u' ');
}
