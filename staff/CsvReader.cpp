#include "staff/CsvReader.h"

#include "foundation/Windows1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// The length of the well-formed UTF-8 character at the position (2 to 4), or 0 when none starts
// there: no overlong forms, no surrogates, nothing past U+10FFFF.
int Utf8Length(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<uchar>(bytes.at(i)); };
    const uchar lead = byte(at);
    const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return 0;
    }
    const uchar second = byte(at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// UTF-16 text without its mark: one byte of every pair of the start is 0, as ASCII text in
// UTF-16 has; a text file of another kind has no NUL bytes.
bool LooksLikeUtf16(const QByteArray& bytes)
{
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 4096) / 2;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        evenZeros += bytes.at(2 * i) == '\0';
        oddZeros += bytes.at(2 * i + 1) == '\0';
    }
    return pairs > 0 && std::max(evenZeros, oddZeros) * 3 >= pairs;
}

// The bytes as UTF-16 of the order in which ASCII text has its zero bytes.
QString WithoutMarkAsUtf16(const QByteArray& bytes)
{
    qsizetype evenZeros = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        evenZeros += bytes.at(i) == '\0' ? 1 : -(bytes.at(i + 1) == '\0');
    QStringDecoder decoder(evenZeros > 0 ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    return decoder.decode(bytes);
}

// The text of the bytes, before the check that it is text at all.
CsvReader::Decoded DecodeBytes(const QByteArray& bytes)
{
    CsvReader::Decoded decoded;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        decoded.text = QString::fromUtf8(bytes.mid(3));
        return decoded;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        decoded.text = decoder.decode(bytes.mid(2));
        return decoded;
    }
    if (LooksLikeUtf16(bytes)) {
        decoded.refusal = QStringLiteral("The file seems to be UTF-16 text without a byte-order mark, which cannot be "
                                         "read safely. Save it as UTF-8, or as Unicode with a byte-order mark, and "
                                         "import it again.");
        return decoded;
    }
    qint32 line = 1;
    qsizetype characters = 0;
    QList<qint32> invalidLines;
    for (qsizetype i = 0; i < bytes.size();) {
        const char c = bytes.at(i);
        if (c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes.at(i + 1) != '\n')))
            ++line;
        if (static_cast<uchar>(c) < 0x80) {
            ++i;
        } else if (const int length = Utf8Length(bytes, i); length > 0) {
            ++characters;
            i += length;
        } else {
            if (invalidLines.isEmpty() || invalidLines.constLast() != line)
                invalidLines.append(line);
            ++i;
        }
    }
    if (!invalidLines.isEmpty() && characters == 0) {
        decoded.text = Windows1252::Decode(bytes);
        return decoded;
    }
    decoded.text = QString::fromUtf8(bytes);
    decoded.invalidLines = invalidLines;
    return decoded;
}

} // namespace

CsvReader::Decoded CsvReader::DecodeFile(const QByteArray& bytes)
{
    Decoded decoded = DecodeBytes(bytes);
    // A picture, a program or a word-processor file decodes to something: what no text file
    // holds is control characters other than tabs, line and page breaks (and the old end-of-file
    // mark).
    const auto control = [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && c.unicode() != 0x1A;
    };
    // Bytes refused as UTF-16 without a mark are looked at as the UTF-16 they would be.
    const QString text = decoded.refusal.isEmpty() ? decoded.text : WithoutMarkAsUtf16(bytes);
    if (std::any_of(text.cbegin(), text.cend(), control)) {
        decoded = Decoded();
        decoded.refusal = QStringLiteral("The file is not a comma-separated text file: it holds bytes that are not "
                                         "text. Choose a CSV file, saved as text, and import it again.");
    }
    return decoded;
}

QString CsvReader::Decode(const QByteArray& bytes)
{
    return DecodeFile(bytes).text;
}

CsvReader::CsvReader(QString text) : m_text(std::move(text)) {}

bool CsvReader::Next(Record& record)
{
    const qsizetype size = m_text.size();
    // Empty lines between records are passed over.
    while (m_position < size && (m_text.at(m_position) == u'\n' || m_text.at(m_position) == u'\r')) {
        if (m_text.at(m_position) == u'\n' || m_position + 1 >= size || m_text.at(m_position + 1) != u'\n')
            ++m_line;
        ++m_position;
    }
    if (m_position >= size)
        return false;

    const qsizetype start = m_position;
    const qint32 startLine = m_line;
    if (!ReadRecord(record, false)) {
        // The text ended inside a quoted field: that quote ends at the end of its own line, and
        // the lines after it are records again.
        m_position = start;
        m_line = startLine;
        ReadRecord(record, true);
        record.openQuote = true;
    }
    return true;
}

bool CsvReader::ReadRecord(Record& record, bool quoteEndsAtLine)
{
    const qsizetype size = m_text.size();
    // The record's list keeps its room from one record to the next.
    record.fields.clear();
    record.line = m_line;
    record.openQuote = false;
    QString field;
    // The characters from copyFrom to the current one go into the field as they stand: they are
    // copied in one piece when a character that is not (a quote, a separator) or the end is met.
    qsizetype copyFrom = m_position;
    const auto copyUpTo = [&](qsizetype end) {
        if (end > copyFrom)
            field.append(QStringView(m_text).sliced(copyFrom, end - copyFrom));
    };
    bool quoted = false;
    bool atFieldStart = true;
    while (m_position < size) {
        const qsizetype at = m_position++;
        const QChar c = m_text.at(at);
        const bool lineEnd = c == u'\n' || (c == u'\r' && (m_position >= size || m_text.at(m_position) != u'\n'));
        if (quoted && !(quoteEndsAtLine && (c == u'\r' || c == u'\n'))) {
            if (c == u'"') {
                copyUpTo(at);
                if (m_position < size && m_text.at(m_position) == u'"') {
                    field += u'"';
                    ++m_position;
                } else {
                    quoted = false;
                }
                copyFrom = m_position;
            } else if (lineEnd) {
                ++m_line;
            }
            continue;
        }
        if (c == u'"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            copyFrom = m_position;
        } else if (c == u',') {
            copyUpTo(at);
            record.fields << field;
            field.clear();
            atFieldStart = true;
            copyFrom = m_position;
        } else if (c == u'\r' || c == u'\n') {
            copyUpTo(at);
            if (c == u'\r' && m_position < size && m_text.at(m_position) == u'\n')
                ++m_position;
            ++m_line;
            copyFrom = m_position;
            break;
        } else {
            atFieldStart = false;
        }
    }
    copyUpTo(m_position);
    record.fields << field;
    return !quoted || quoteEndsAtLine;
}

QStringList CsvReader::ColumnNames(const QStringList& header)
{
    QStringList names;
    for (qsizetype k = 0; k < header.size(); ++k) {
        const QString name = header.at(k).trimmed();
        names << (name.isEmpty() ? QStringLiteral("F%1").arg(k + 1) : name);
    }
    return names;
}
