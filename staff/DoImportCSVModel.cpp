/*
 * Takes a staff file from its bytes to a finished import. Open decodes the file, hands the text to
 * a StaffCsvImport and copies out the column names and preview for display; Import turns the
 * choices into fields, checks and confirms them, and runs that object. Import does nothing unless
 * Open has succeeded. A failed Open and a completed run both set Hidden, while a rejected mapping
 * or a declined question leaves the state as it was.
 */
#include "staff/DoImportCSVModel.h"

#include "database/ErrorLogging.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsMessages.h"
#include "staff/CsvReader.h"

#include <QFile>

bool DoImportCSVModel::Open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorLogging::LogError(LbxError::FileNotFound,
                               QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()),
                               QStringLiteral("DoImportCSV.DoModal"));
        Hidden = true;
        return false;
    }
    const CsvReader::Decoded decoded = CsvReader::DecodeFile(file.readAll());
    if (!decoded.refusal.isEmpty()) {
        RUtils::ShowError(decoded.refusal, QStringLiteral("Import Staff"));
        Hidden = true;
        return false;
    }
    if (!decoded.invalidLines.isEmpty()) {
        QStringList lines;
        for (const qint32 line : decoded.invalidLines)
            lines.append(QString::number(line));
        RUtils::ShowInfo(QStringLiteral("The file is read as UTF-8, but these lines hold bytes that are not UTF-8 "
                                        "and show as \uFFFD: %1")
                             .arg(lines.join(QStringLiteral(", "))),
                         QStringLiteral("Note"));
    }
    m_import = std::make_unique<StaffCsvImport>(decoded.text);
    if (m_import->ColumnNames().isEmpty()) {
        RUtils::ShowError(QStringLiteral("The file is empty. Its first line must name the columns, as in "
                                         "\"Name,Department,Telephone\", and each further line holds one member of "
                                         "staff."),
                          QStringLiteral("Import Staff"));
        // Without the object, Import returns at its first check.
        m_import.reset();
        Hidden = true;
        return false;
    }
    ColumnNames = m_import->ColumnNames();
    // One empty choice per column: Choice[k] belongs to ColumnNames[k], and Import maps by that
    // position alone.
    Choice = QStringList(ColumnNames.size(), QString());
    Preview = m_import->Preview(PreviewRows);
    DelStaffEnabled = StaffCsvImport::MayDeleteAllStaff();
    return true;
}

void DoImportCSVModel::Import(StaffCsvImport::Progress& progress)
{
    // ImportEnabled goes false when a run starts and is not set back here, so a second call does
    // nothing, even one made from an event handled during the run.
    if (!m_import || !ImportEnabled)
        return;
    QList<StaffCsvImport::Field> mapping;
    bool named = false;
    for (const QString& choice : Choice) {
        const StaffCsvImport::Field field = StaffCsvImport::FieldOf(choice);
        // A surname or a forename alone is enough; a full name column is not required.
        named = named || field == StaffCsvImport::Field::Name || field == StaffCsvImport::Field::Surname ||
                field == StaffCsvImport::Field::Forename;
        // Unused columns are added too, which keeps the mapping in step with the file. If only the
        // third column is chosen, its field must still be entry 2.
        mapping << field;
    }
    if (!named) {
        RUtils::ShowInfo(QStringLiteral("When mapping fields, one must be mapped to the name of the person"),
                         QStringLiteral("Note"));
        return;
    }
    // A ticked box has no effect unless deletion was allowed when the file was opened. The
    // question is asked only when both hold, and anything but Yes returns before the state
    // changes.
    const bool deleteAll = DelStaffEnabled && DelStaff;
    if (deleteAll && !RUtils::AskYesNo(QStringLiteral("Are you sure you want to delete all staff records?"),
                                       QStringLiteral("Question")))
        return;

    ImportEnabled = false;
    ImportPanelVisible = true;
    NumImported = 0;
    const StaffCsvImport::Result result = m_import->Run(mapping, deleteAll, progress);
    // The count is taken on failure as well, since records may have been imported before the
    // error; the error title reports it.
    NumImported = result.count;
    if (result.ok) {
        RUtils::ShowInfo(QStringLiteral("%1 records imported").arg(result.count), QStringLiteral("Note"));
    } else {
        Notifier::Current().Show(Notifier::Kind::Error,
                                 QStringLiteral("Error in Error Performing Import, %1 imported:  %2")
                                     .arg(result.count)
                                     .arg(static_cast<int>(LbxError::InvalidCall)),
                                 QStringLiteral("An unexpected error has occured in Lobbrix.\r\nThe error is '") +
                                     result.problem +
                                     QStringLiteral(" '.\r\n\r\nIt is recommended you close Lobbrix and retry."));
    }
    Hidden = true;
}
