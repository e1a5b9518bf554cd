#include "staff/CsvReader.h"

#include "foundation/Windows1252.h"

#include <QStringDecoder>

QString CsvReader::Decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1252::Decode(bytes);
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
    record = Record();
    record.line = m_line;
    QString field;
    bool quoted = false;
    bool atFieldStart = true;
    while (m_position < size) {
        const QChar c = m_text.at(m_position++);
        const bool lineEnd = c == u'\n' || (c == u'\r' && (m_position >= size || m_text.at(m_position) != u'\n'));
        if (quoted && !(quoteEndsAtLine && (c == u'\r' || c == u'\n'))) {
            if (c == u'"') {
                if (m_position < size && m_text.at(m_position) == u'"') {
                    field += u'"';
                    ++m_position;
                } else {
                    quoted = false;
                }
            } else {
                if (lineEnd)
                    ++m_line;
                field += c;
            }
            continue;
        }
        if (c == u'"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else if (c == u',') {
            record.fields << field;
            field.clear();
            atFieldStart = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && m_position < size && m_text.at(m_position) == u'\n')
                ++m_position;
            ++m_line;
            break;
        } else {
            field += c;
            atFieldStart = false;
        }
    }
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
