/*
 * Shows the import model on widgets and carries the operator's choices back to it. Prepare lets
 * the model read the file, then fills the preview table and gives the mapping grid one row per
 * file column. OnImport copies the choices into the model and runs the import on the calling
 * thread, passing the dialog itself as the progress receiver. Show then handles waiting events
 * while the import is still running, which is how a press of Stop gets through.
 */
#include "staff/DoImportCSV.h"

#include "controls/PropertyViewer.h"
#include "foundation/PlainText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

DoImportCSV::DoImportCSV(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DoImportCSV"));
    setWindowTitle(QStringLiteral("Import Staff Data"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* mappingColumn = new QVBoxLayout;
    mappingColumn->addWidget(PlainLabel(QStringLiteral("Mapping:"), this));
    m_mapping = new PropertyViewer(this);
    m_mapping->setObjectName(QStringLiteral("ImportFieldList"));
    m_mapping->setMinimumSize(260, 220);
    mappingColumn->addWidget(m_mapping, 1);
    top->addLayout(mappingColumn);
    auto* frame = new QGroupBox(QStringLiteral("Data"), this);
    frame->setObjectName(QStringLiteral("FramePlus1"));
    auto* frameLayout = new QVBoxLayout(frame);
    m_preview = new QTableWidget(frame);
    m_preview->setObjectName(QStringLiteral("DataGrid"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->hide();
    frameLayout->addWidget(m_preview);
    top->addWidget(frame, 1);
    layout->addLayout(top, 1);

    m_delStaff = new QCheckBox(QStringLiteral("Delete all staff before import"), this);
    m_delStaff->setObjectName(QStringLiteral("DelStaff"));
    m_delStaff->setEnabled(false);
    layout->addWidget(m_delStaff);

    m_panel = new QGroupBox(QStringLiteral("Import Status"), this);
    m_panel->setObjectName(QStringLiteral("ImportPanel"));
    auto* panelLayout = new QHBoxLayout(m_panel);
    panelLayout->addWidget(PlainLabel(QStringLiteral("Records Imported:"), m_panel));
    m_count = PlainLabel(QStringLiteral("0"), m_panel);
    m_count->setObjectName(QStringLiteral("NumImported"));
    panelLayout->addWidget(m_count, 1);
    auto* stop = new QPushButton(QStringLiteral("Stop"), m_panel);
    stop->setObjectName(QStringLiteral("StopImport"));
    panelLayout->addWidget(stop);
    m_panel->hide();
    layout->addWidget(m_panel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_import = new QPushButton(QStringLiteral("Import"), this);
    m_import->setObjectName(QStringLiteral("DoImport"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(m_import);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_mapping, &PropertyViewer::CellClick, this, [this](int row) { m_mapping->EditRow(row); });
    connect(m_import, &QPushButton::clicked, this, &DoImportCSV::OnImport);
    // Only sets a flag, because the click arrives from inside Show while the import is still on
    // the call stack. TakeStopRequest hands it on.
    connect(stop, &QPushButton::clicked, this, [this] { m_stopRequested = true; });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 480);
}

bool DoImportCSV::Prepare(const QString& path)
{
    if (!m_model.Open(path))
        return false;
    const QStringList& columns = m_model.ColumnNames;
    // The table has one column more than the file: column 0 holds the row number under an empty
    // heading, so field k stands in column k + 1.
    m_preview->setColumnCount(int(columns.size()) + 1);
    m_preview->setRowCount(int(m_model.Preview.size()));
    QStringList headings{QString()};
    headings << columns;
    m_preview->setHorizontalHeaderLabels(headings);
    m_preview->setColumnWidth(0, 35);
    for (int row = 0; row < m_model.Preview.size(); ++row) {
        m_preview->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        const QStringList& fields = m_model.Preview.at(row);
        // A line can differ in length from the header. With three columns, a line of five fields
        // fills cells 1 to 3 and drops the rest, and a line of two leaves cell 3 empty.
        for (int k = 0; k < fields.size() && k < columns.size(); ++k)
            m_preview->setItem(row, k + 1, new QTableWidgetItem(fields.at(k)));
    }
    // Rows are added in column order, and OnImport relies on that order to match choices to
    // columns.
    for (const QString& column : columns) {
        const int row = m_mapping->AddListField(column);
        for (const QString& choice : StaffCsvImport::Choices())
            m_mapping->AddListItem(row, choice);
    }
    m_mapping->LayoutHasChanged();
    m_delStaff->setEnabled(m_model.DelStaffEnabled);
    return true;
}

void DoImportCSV::DoModal(const QString& path)
{
    if (Prepare(path))
        exec();
}

void DoImportCSV::OnImport()
{
    // Must come before the values are read, so that a choice still being edited in the grid is
    // counted.
    m_mapping->CommitAnyChanges();
    // Grid rows are read from 1 while Choice counts from 0: the third column's choice, Choice[2],
    // comes from row 3.
    for (int k = 0; k < m_model.Choice.size(); ++k)
        m_model.Choice[k] = m_mapping->RowValue(k + 1).ToText();
    m_model.DelStaff = m_delStaff->isChecked();
    // A Stop left over from before must not end the new run.
    m_stopRequested = false;
    // The panel is shown by the model's first count.
    m_model.Import(*this);
    // The model may return without running, when no column holds a name or the deletion is
    // declined. ImportEnabled is then still true and the dialog stays open for another try; after
    // a run it is false and Hidden closes the dialog.
    m_import->setEnabled(m_model.ImportEnabled);
    m_preview->setEnabled(m_model.ImportEnabled);
    m_count->setText(QString::number(m_model.NumImported));
    if (m_model.Hidden)
        accept();
}

void DoImportCSV::Show(qint32 count)
{
    // Disabled before the events are handled below, so that a click on Import among them cannot
    // start a second run.
    m_import->setEnabled(false);
    m_preview->setEnabled(false);
    m_panel->show();
    m_count->setText(QString::number(count));
    // The import keeps the event loop from running, so without this call the count would not
    // repaint and Stop would not respond.
    QApplication::processEvents();
}

bool DoImportCSV::TakeStopRequest()
{
    // Reading clears the flag, so one press is reported once.
    const bool stop = m_stopRequested;
    m_stopRequested = false;
    return stop;
}
