// The staff import dialog "Import Staff Data": the mapping of the file's columns in a property
// grid, the preview of its first lines, "Delete all staff before import", and the import's count
// with its Stop button. DoImportCSVModel decides; the dialog shows it and reports the count and
// Stop to the import at least every 100 milliseconds.
#pragma once

#include "staff/DoImportCSVModel.h"

#include <QDialog>

class PropertyViewer;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class DoImportCSV : public QDialog, private StaffCsvImport::Progress
{
public:
    explicit DoImportCSV(QWidget* parent = nullptr);

    // Prepares the dialog for the file and shows it modally.
    void DoModal(const QString& path);
    // Prepares without showing (DoModal's first half).
    bool Prepare(const QString& path);

    DoImportCSVModel& Model() { return m_model; }

private:
    void Show(qint32 count) override;
    bool TakeStopRequest() override;
    void OnImport();

    DoImportCSVModel m_model;
    PropertyViewer* m_mapping;
    QTableWidget* m_preview;
    QCheckBox* m_delStaff;
    QPushButton* m_import;
    QGroupBox* m_panel;
    QLabel* m_count;
    bool m_stopRequested = false;
};
