/*
 * Asks for one sample field's name and value. DoModal fills the boxes, runs the dialog and copies
 * the texts out after OK; Fill, Name and Value do the same work for a caller that shows the dialog
 * itself. Okay compares the name with the one Fill was given, so Fill has to run before the
 * operator can answer.
 */
#include "designer/dialogs/EditSampleData.h"

#include "foundation/Notifier.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

EditSampleData::EditSampleData(std::function<int(const QString&)> rowsNamed, QWidget* parent)
    : QDialog(parent), m_rowsNamed(std::move(rowsNamed)), m_fieldName(new QLineEdit(this)),
      m_fieldValue(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Sample Data"));
    m_fieldName->setObjectName(QStringLiteral("FieldName"));
    m_fieldName->setMaxLength(32);
    m_fieldValue->setObjectName(QStringLiteral("FieldValue"));
    m_fieldValue->setMaxLength(80);
    m_fieldName->installEventFilter(this);
    m_fieldValue->installEventFilter(this);

    auto* okay = new QPushButton(QStringLiteral("OK"), this);
    okay->setObjectName(QStringLiteral("Okay"));
    // With no automatic default button, Enter is left to the event filter.
    okay->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    connect(okay, &QPushButton::clicked, this, &EditSampleData::Okay);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Name:"), m_fieldName);
    form->addRow(QStringLiteral("Sample Value:"), m_fieldValue);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);
    form->addRow(buttons);
}

bool EditSampleData::DoModal(QString& name, QString& value)
{
    Fill(name, value);
    // On Cancel the caller's name and value stay as they were.
    if (exec() != QDialog::Accepted) {
        return false;
    }
    name = Name();
    value = Value();
    return true;
}

void EditSampleData::Fill(const QString& name, const QString& value)
{
    // Kept so that Okay can tell a renamed field from one whose name was left alone.
    m_openedWith = name;
    m_fieldName->setText(name);
    m_fieldValue->setText(value);
    m_fieldName->setFocus();
}

QString EditSampleData::Name() const
{
    return m_fieldName->text();
}

QString EditSampleData::Value() const
{
    return m_fieldValue->text();
}

// Enter steps from the name to the value, and from the value to Okay. Returning true ends the key
// there, so the dialog does not handle it again.
bool EditSampleData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_fieldName) {
                m_fieldValue->setFocus();
            } else {
                Okay();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EditSampleData::Okay()
{
    const QString name = Name();
    // The opening name is let through in any letter case, because the row being edited may itself
    // be counted: "City" may become "CITY". Any other name must have no row yet; otherwise a
    // notice appears and the dialog stays open.
    if (name.compare(m_openedWith, Qt::CaseInsensitive) != 0 && m_rowsNamed(name) >= 1) {
        Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Field"),
                                 QStringLiteral("There is already a sample field called ") + name);
        return;
    }
    accept();
}
