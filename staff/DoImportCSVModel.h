// The staff import dialog "Import Staff Data" without its widgets: the file's columns with a
// mapping choice each, the preview of its first lines, whether all staff may be deleted first,
// and the import itself with its count and the notes and questions it shows.
#pragma once

#include "staff/StaffCsvImport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class DoImportCSVModel
{
public:
    static constexpr int PreviewRows = 9;

    // Reads the file. False when it cannot be read: the error is logged and the dialog closes.
    bool Open(const QString& path);

    // The mapping: one choice per column, empty until chosen (counted as not used).
    QStringList ColumnNames;
    QStringList Choice;
    QList<QStringList> Preview;

    bool DelStaffEnabled = false;
    bool DelStaff = false;
    bool ImportEnabled = true;
    bool ImportPanelVisible = false;
    qint32 NumImported = 0;
    // The dialog is done: after an import, a failed one, or a file that could not be read.
    bool Hidden = false;

    // The Import button. Stops at once when no column holds a name.
    void Import(StaffCsvImport::Progress& progress);

private:
    std::unique_ptr<StaffCsvImport> m_import;
};
