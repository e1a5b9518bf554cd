// The staff import's CSV reader on any file: every byte sequence decodes and reads to the end,
// the records' lines never go back, and the records written out again with every field quoted
// read back to the same fields.
#include "FuzzSupport.h"
#include "staff/CsvReader.h"

namespace {

QString Quoted(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << u'"' + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return quoted.join(u',');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = CsvReader::Decode(FuzzSupport::Bytes(data, size));
    CsvReader reader(text);
    CsvReader::Record record;
    QList<QStringList> records;
    qint32 line = 0;
    while (reader.Next(record)) {
        FuzzSupport::Check(record.line > line, "each record begins on a later line");
        FuzzSupport::Check(!record.fields.isEmpty(), "a record has a field");
        line = record.line;
        if (!record.openQuote)
            records << record.fields;
        if (records.size() > 2000)
            break;
    }
    CsvReader::ColumnNames(records.isEmpty() ? QStringList() : records.first());

    QStringList lines;
    for (const QStringList& fields : records)
        lines << Quoted(fields);
    CsvReader again(lines.join(QStringLiteral("\r\n")));
    for (const QStringList& fields : records) {
        FuzzSupport::Check(again.Next(record), "a written record reads back");
        FuzzSupport::Check(record.fields == fields && !record.openQuote, "a written record keeps its fields");
    }
    return 0;
}
