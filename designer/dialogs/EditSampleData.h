// The entry dialog of the sample field list: a field's name (up to 32 characters) and sample
// value (up to 80). A new name that another row already has, in any letter case, is refused.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

class EditSampleData : public QDialog
{
    Q_OBJECT

public:
    // rowsNamed: how many rows of the list have a name, letter case ignored.
    EditSampleData(std::function<int(const QString&)> rowsNamed, QWidget* parent = nullptr);

    // Shows the dialog modally with the texts; on OK writes them back and answers True.
    bool DoModal(QString& name, QString& value);
    // Fills the boxes for a dialog shown some other way.
    void Fill(const QString& name, const QString& value);
    QString Name() const;
    QString Value() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Okay();

    std::function<int(const QString&)> m_rowsNamed;
    QLineEdit* m_fieldName;
    QLineEdit* m_fieldValue;
    QString m_openedWith;
};
