// The reader of the comma-separated files that staff are imported from: the file's bytes become
// text (UTF-8 with or without its byte-order mark, also when a few bytes are not UTF-8, which are
// named by line; UTF-16 with its mark, refused without it; otherwise Windows-1252), and the text
// becomes records of fields. A field in double quotes may hold commas, line breaks and doubled
// quotes; a quote never closed ends at the end of its line. Every value stays text as written
// ("01234" keeps its zero).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CsvReader
{
public:
    struct Record
    {
        QStringList fields;
        // The line of the file on which the record begins, 1 for the first.
        qint32 line = 0;
        // A quote was never closed: it ended at the end of the line it opened on.
        bool openQuote = false;
    };

    // What a file's bytes say.
    struct Decoded
    {
        QString text;
        // The lines (from 1) of a UTF-8 file that hold bytes that are not UTF-8; each such byte
        // reads as U+FFFD. A file with such bytes counts as UTF-8 when it also holds well-formed
        // UTF-8 characters beyond ASCII, and as Windows-1252 when it holds none.
        QList<qint32> invalidLines;
        // Why the file is not read (UTF-16 without a byte-order mark); empty when it is.
        QString refusal;
    };
    static Decoded DecodeFile(const QByteArray& bytes);
    // The text of DecodeFile.
    static QString Decode(const QByteArray& bytes);

    explicit CsvReader(QString text);

    // The next record; False at the end of the text. A line with nothing on it is no record.
    bool Next(Record& record);

    // The column names of a header record: a blank name becomes "F" and the column's position
    // (1 for the first), as the names of unnamed columns read elsewhere.
    static QStringList ColumnNames(const QStringList& header);

private:
    // Reads one record from the current position; False when the text ended inside quotes. With
    // quoteEndsAtLine a quoted field ends at the end of its line.
    bool ReadRecord(Record& record, bool quoteEndsAtLine);

    QString m_text;
    qsizetype m_position = 0;
    qint32 m_line = 1;
};
