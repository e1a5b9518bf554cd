/*
 * Turns comma-separated text into staff records. The constructor reads the header, Preview gives
 * the first records, and Run reads the text again from the start, sorts the values into fields by
 * the mapping and passes them to CreateStaff through one prepared call. A run's database work, the
 * optional deletion included, lies in one transaction that is committed only at the end. An
 * LbxError on the way ends in the handler at the bottom of Run, which turns it into a Result with
 * a count of 0.
 */
#include "staff/StaffCsvImport.h"

#include "database/DBQuery.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseTransaction.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "database/RepeatedCall.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/TextHelpers.h"
#include "visitors/LbxBAS.h"

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr qint64 ShowEveryMs = 100;

// One record's values by field.
using Values = std::array<QString, 10>;

// The enum value is the index, so the array's 10 places must match the fields in Field: a new
// field needs a place there and a text in Choices.
QString& At(Values& values, StaffCsvImport::Field field)
{
    return values[static_cast<size_t>(field)];
}

// Where a record stands in the file.
struct Place
{
    qint32 row = 0;
    qint32 line = 0;
};

// A failure of the link to the server, told as that rather than as a record's.
LbxError LinkFailure(const LbxError& error)
{
    const QString reason =
        error.Description().trimmed().isEmpty() ? QStringLiteral("the server does not answer") : error.Description();
    // Run's handler knows this error by the opening words of its text, so the wording has to match
    // in both places.
    return LbxError(DatabaseErrors::ConnectFailed,
                    QStringLiteral("The connection to the database failed (%1); nothing was imported.").arg(reason));
}

// The text in why finishes the sentence, as "has a quote that is never closed" does. InvalidCall
// tells Run's handler that the error is already worded for the operator.
LbxError BadRecord(qint32 row, qint32 line, const QString& why)
{
    return LbxError(
        LbxError::InvalidCall,
        QStringLiteral("Row %1 of the file (line %2) %3; nothing was imported.").arg(row).arg(line).arg(why));
}

} // namespace

const QString StaffCsvImport::DeleteGuard = QStringLiteral("ImportReplaces");

const QStringList& StaffCsvImport::Choices()
{
    // A text's position is its Field value, which FieldOf casts back: "Department" stands at 4, as
    // does Field::Department. Another order here would send columns to the wrong fields.
    static const QStringList choices{QStringLiteral("Not Used"),   QStringLiteral("Name"),
                                     QStringLiteral("Surname"),    QStringLiteral("Forename"),
                                     QStringLiteral("Department"), QStringLiteral("Telephone"),
                                     QStringLiteral("Mobile"),     QStringLiteral("Email"),
                                     QStringLiteral("Location"),   QStringLiteral("Alt Contact")};
    return choices;
}

StaffCsvImport::Field StaffCsvImport::FieldOf(const QString& choice)
{
    const qsizetype index = Choices().indexOf(choice);
    return index < 0 ? Field::NotUsed : static_cast<Field>(index);
}

StaffCsvImport::StaffCsvImport(const QString& text) : m_text(text)
{
    CsvReader reader(m_text);
    CsvReader::Record header;
    if (reader.Next(header))
        m_columns = CsvReader::ColumnNames(header.fields);
}

QList<QStringList> StaffCsvImport::Preview(int rows) const
{
    QList<QStringList> preview;
    // A new reader starts at the top, so the header is read and dropped first. A file with fewer
    // records gives a shorter list.
    CsvReader reader(m_text);
    CsvReader::Record record;
    reader.Next(record);
    while (preview.size() < rows && reader.Next(record))
        preview << record.fields;
    return preview;
}

bool StaffCsvImport::MayDeleteAllStaff()
{
    const std::shared_ptr<RecordSet> rs = LbxDatabase::Instance().CreateQueryNoArgs(QStringLiteral("GetStats"));
    if (!rs || rs->AtEnd())
        return false;
    return rs->Field(QStringLiteral("EventCount")).ToLong() == 0 &&
           rs->Field(QStringLiteral("AppointmentCount")).ToLong() == 0 &&
           rs->Field(QStringLiteral("StaffCount")).ToLong() > 0;
}

StaffCsvImport::Result StaffCsvImport::Run(const QList<Field>& mapping, bool deleteAllFirst, Progress& progress)
{
    Result result;
    const std::shared_ptr<DatabaseConnection> connection = LbxDatabase::Instance().dbConn();
    qint32 row = 0;
    try {
        if (!connection)
            throw LbxError(LbxError::ObjectNotSet);
        // An exception leaves the try block and destroys the transaction uncommitted before the
        // handler runs.
        DatabaseTransaction transaction(connection);
        if (deleteAllFirst) {
            DBQuery deletion = LbxDatabase::Instance().CreateQuery(QStringLiteral("DeleteAllStaff"));
            deletion.AddStringParameter(QStringLiteral("@Guard"), DeleteGuard, 16);
            const QList<std::shared_ptr<RecordSet>> left =
                connection->RunProcedure(deletion.ProcedureName(), deletion.Parameters());
            // Only a 0 in the first column of the last result lets the import go on; a missing
            // result or row counts as a refusal too.
            if (left.isEmpty() || left.last()->AtEnd() || left.last()->Field(0).ToLong() != 0)
                throw LbxError(LbxError::InvalidCall,
                               QStringLiteral("The staff records could not be deleted: visits or appointments "
                                              "refer to them; nothing was imported."));
        }

        // One call prepared at the first record and run for every record. It may store the
        // records in groups, so a failure can come after the failing record was read: each
        // run's row and line are kept to name it.
        std::optional<RepeatedCall> create;
        std::vector<Place> places;
        const auto store = [&](const auto& action) {
            try {
                action();
            } catch (const LbxError& error) {
                if (DatabaseErrors::IsLinkFailure(error) || connection->LinkBroken())
                    throw LinkFailure(error);
                // The failed run's number is an index into places: if runs 0 to 2 were grouped and
                // run 1 failed, places[1] names row 2. Without such a number, or when preparing
                // the call failed, the last record read is named, so places must not be empty
                // here.
                const qsizetype failed = create && create->FailedRun() >= 0 ? create->FailedRun() : places.size() - 1;
                const Place& place = places.at(size_t(failed));
                throw BadRecord(place.row, place.line,
                                QStringLiteral("could not be stored (%1)").arg(error.Description()));
            }
        };
        CsvReader reader(m_text);
        CsvReader::Record record;
        reader.Next(record);
        QElapsedTimer sinceShown;
        sinceShown.start();
        progress.Show(0);
        while (reader.Next(record)) {
            if (sinceShown.elapsed() >= ShowEveryMs) {
                progress.Show(result.count);
                sinceShown.restart();
            }
            // A yes leaves the loop before the record just read is stored, but the flush and the
            // commit below still run: stopped after 250 stored records, the import succeeds with
            // 250. After a no, the same record is processed as usual.
            if (progress.TakeStopRequest() &&
                RUtils::AskYesNo(QStringLiteral("So you want to stop importing?"), QStringLiteral("Question")))
                break;
            // Every record read makes a member of staff, whatever its values (fields beyond the
            // header's are not mapped), except one whose quote is never closed: where the field
            // was meant to end cannot be known, so the file must be mended first.
            ++row;
            if (record.openQuote)
                throw BadRecord(row, record.line, QStringLiteral("has a quote that is never closed"));

            Values values;
            // Stops at the shorter of the two: with 5 columns mapped and 3 fields in the record,
            // the last two fill nothing. When two columns fill the same field, the later one wins.
            for (qsizetype k = 0; k < mapping.size() && k < record.fields.size(); ++k) {
                const QString& value = record.fields.at(k);
                switch (mapping.at(k)) {
                case Field::NotUsed:
                    break;
                case Field::Name:
                    At(values, Field::Surname) = LbxBAS::ExtractSurname(value);
                    At(values, Field::Forename) = LbxBAS::ExtractForename(value);
                    break;
                default:
                    At(values, mapping.at(k)) = value;
                    break;
                }
            }
            // Surname "Smith" and forename "John" go in joined as "Smith!John" in the first
            // parameter and again apart in the ninth and tenth.
            const QString& surname = At(values, Field::Surname);
            const QString& forename = At(values, Field::Forename);
            // CreateStaff's parameters in order, each cut to the length the file's text may fill.
            const std::array<QString, 11> parameters{
                RUtils::LeftWhole(surname + u'!' + forename, 60),
                RUtils::LeftWhole(At(values, Field::Email), 50),
                RUtils::LeftWhole(At(values, Field::Department), 40),
                RUtils::LeftWhole(At(values, Field::Telephone), 15),
                RUtils::LeftWhole(At(values, Field::Location), 50),
                RUtils::LeftWhole(At(values, Field::AltContact), 60),
                RUtils::LeftWhole(At(values, Field::Mobile), 32),
                QString(), // comments
                RUtils::LeftWhole(surname, 60),
                RUtils::LeftWhole(forename, 60),
                QString(), // car registration
            };
            // Added before the call and once per run, because store looks up the failing record
            // here.
            places.push_back({row, record.line});
            store([&] {
                if (!create)
                    create.emplace(*connection, QStringLiteral("CreateStaff"));
                create->Run(parameters);
            });
            ++result.count;
        }
        // Sends the runs still held back, which must happen before the commit; inside store, a
        // failure here still names its record.
        if (create)
            store([&] { create->Flush(); });
        transaction.Commit();
        progress.Show(result.count);
        result.ok = true;
    } catch (const LbxError& error) {
        result.ok = false;
        result.count = 0;
        // A failure outside a record's store (the transaction's start or commit) on a broken
        // link is the link's too.
        const bool told = error.Number() == LbxError::InvalidCall ||
                          error.Description().startsWith(QStringLiteral("The connection to the database failed"));
        // Errors already worded keep their text; otherwise a link failure from store would be
        // wrapped a second time. The connection is tested because it may be null here.
        const bool link = DatabaseErrors::IsLinkFailure(error) || (connection && connection->LinkBroken());
        result.problem = !told && link ? LinkFailure(error).Description() : error.Description();
    }
    return result;
}
