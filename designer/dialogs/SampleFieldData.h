// The sample field list: one text row per field in the designer's property grid, with Add, Edit
// and Delete, "Close" to accept the list and Cancel to drop the changes.
#pragma once

#include "designer/documents/SampleData.h"

#include <QDialog>

class PropertyViewer;
class QPushButton;

class SampleFieldData : public QDialog
{
    Q_OBJECT

public:
    explicit SampleFieldData(QWidget* parent = nullptr);

    // Adds a text row (up to 80 characters) holding the value.
    void AddField(const QString& name, const QString& value);
    // Rows whose names equal the name, letter case ignored.
    int HowManyFieldsNamed(const QString& name) const;
    // The rows as fields, in grid order.
    QList<SampleData::Field> Fields() const;

    // Sets the grid, Add and Cancel enabled only when editable, and shows the window modally;
    // True when it was left with "Close".
    bool DoModal(bool editable);
    void SetEditable(bool editable);

private:
    void RowClicked(int row);
    void Add();
    void Edit();
    void Delete();
    void Close();
    // The row being edited, its edit committed; -1 when none was.
    int TakeEditingRow();
    // Opens the entry dialog; True with the edited texts on OK.
    bool AskEntry(QString& name, QString& value);

    PropertyViewer* m_fieldList;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_save;
    QPushButton* m_cancel;
};
