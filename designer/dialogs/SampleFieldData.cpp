/*
 * Shows the sample fields as rows of a property grid, which is also the only place the list is
 * kept until the caller reads it with Fields. Clicking a row starts its edit and enables Edit and
 * Delete; the grid's Finished signal disables them again. Each command ends the open edit before
 * it works on the rows, so half-typed text is settled first. Grid rows count from 1.
 */
#include "designer/dialogs/SampleFieldData.h"

#include "controls/PropertyViewer.h"
#include "designer/dialogs/EditSampleData.h"
#include "designer/dialogs/PickDir.h"
#include "foundation/Notifier.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr qint16 ValueLength = 80;

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the grid
    // could then set one off.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SampleFieldData::SampleFieldData(QWidget* parent)
    : QDialog(parent), m_fieldList(new PropertyViewer(this, PropertyViewer::Build::Designer)),
      m_add(Button(this, "Add", "&Add...")), m_edit(Button(this, "Edit", "&Edit...")),
      m_delete(Button(this, "Delete", "Delete")), m_save(Button(this, "Save", "Close")),
      m_cancel(Button(this, "Cancel", "Cancel"))
{
    setWindowTitle(QStringLiteral("Sample Field List"));
    m_fieldList->setObjectName(QStringLiteral("FieldList"));
    m_fieldList->SetFolderPicker(
        [this](const QString& title, const QString& start) { return PickDir::DoPick(title, start, this); });
    m_edit->setEnabled(false);
    m_delete->setEnabled(false);

    connect(m_fieldList, &PropertyViewer::CellClick, this, &SampleFieldData::RowClicked);
    connect(m_fieldList, &PropertyViewer::RowClick, this, &SampleFieldData::RowClicked);
    // With no row being edited, Edit and Delete would have nothing to act on.
    connect(m_fieldList, &PropertyViewer::Finished, this, [this] {
        m_edit->setEnabled(false);
        m_delete->setEnabled(false);
    });
    connect(m_add, &QPushButton::clicked, this, &SampleFieldData::Add);
    connect(m_edit, &QPushButton::clicked, this, &SampleFieldData::Edit);
    connect(m_delete, &QPushButton::clicked, this, &SampleFieldData::Delete);
    connect(m_save, &QPushButton::clicked, this, &SampleFieldData::Close);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_add, m_edit, m_delete}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_fieldList, 1);
    layout->addLayout(buttons);
    resize(480, 320);
}

void SampleFieldData::AddField(const QString& name, const QString& value)
{
    m_fieldList->AddTextField(name, ValueLength, value);
}

int SampleFieldData::HowManyFieldsNamed(const QString& name) const
{
    int count = 0;
    for (int row = 1; row <= m_fieldList->Rows(); ++row) {
        count += m_fieldList->RowName(row).compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    }
    return count;
}

QList<SampleData::Field> SampleFieldData::Fields() const
{
    QList<SampleData::Field> fields;
    for (int row = 1; row <= m_fieldList->Rows(); ++row) {
        fields.append({m_fieldList->RowName(row), m_fieldList->RowValue(row).ToText()});
    }
    return fields;
}

bool SampleFieldData::DoModal(bool editable)
{
    SetEditable(editable);
    // AddField does not tell the grid about its new rows, so one call here covers all those added
    // before the window opens.
    m_fieldList->LayoutHasChanged();
    return exec() == QDialog::Accepted;
}

// Edit and Delete are left alone, as they start disabled and follow the clicked row. Close stays
// enabled so that a read-only list can be left.
void SampleFieldData::SetEditable(bool editable)
{
    m_fieldList->SetEnabled(editable);
    m_add->setEnabled(editable);
    m_cancel->setEnabled(editable);
}

void SampleFieldData::RowClicked(int row)
{
    m_fieldList->EditRow(row);
    // Enabled after EditRow, so that a Finished signal sent while it ends an earlier edit cannot
    // leave the buttons disabled.
    m_edit->setEnabled(true);
    m_delete->setEnabled(true);
}

bool SampleFieldData::AskEntry(QString& name, QString& value)
{
    // The dialog counts names through this callback. During Edit the row itself is still in the
    // grid, so its unchanged name counts as 1, not 0.
    EditSampleData entry([this](const QString& named) { return HowManyFieldsNamed(named); }, this);
    return entry.DoModal(name, value);
}

void SampleFieldData::Add()
{
    m_fieldList->Finish();
    QString name;
    QString value;
    if (AskEntry(name, value)) {
        AddField(name, value);
        m_fieldList->LayoutHasChanged();
    }
}

int SampleFieldData::TakeEditingRow()
{
    // Read before Finish, which ends the edit that this row number belongs to.
    const int row = m_fieldList->EditingRow();
    m_fieldList->Finish();
    return row;
}

void SampleFieldData::Edit()
{
    const int row = TakeEditingRow();
    if (row < 1) {
        return;
    }
    QString name = m_fieldList->RowName(row);
    QString value = m_fieldList->RowValue(row).ToText();
    if (AskEntry(name, value)) {
        m_fieldList->SetRowValue(row, Variant(value));
        m_fieldList->SetRowName(row, name);
        // The number of rows is unchanged, so a redraw is enough here, where Add and Delete report
        // a changed layout.
        m_fieldList->Redraw();
    }
}

void SampleFieldData::Delete()
{
    const int row = TakeEditingRow();
    if (row < 1) {
        return;
    }
    const QString name = m_fieldList->RowName(row);
    // Answering No keeps the row, but the edit that was open on it has already been ended.
    if (Notifier::Current().Show(Notifier::Kind::YesNo, QStringLiteral("Delete"),
                                 QStringLiteral("Delete '") + name + QStringLiteral("'?"))) {
        m_fieldList->DeleteRow(row);
        m_fieldList->LayoutHasChanged();
    }
}

void SampleFieldData::Close()
{
    // Ends the open edit before exec returns, so that Fields reads the text just typed.
    m_fieldList->Finish();
    accept();
}
