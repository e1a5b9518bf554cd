/*
 * Shows two stored settings for editing and writes them back on OK. The constructor does all the
 * work: it loads a model, fills the widgets from it and connects the buttons. The model changes
 * only when OK copies the widgets into it, so Cancel just closes the dialog.
 */
#include "shell/QorInternal.h"

#include "foundation/RUtilsPlacement.h"
#include "shell/ShellSmallWindowsModel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

QorInternal::QorInternal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QorInternal"));
    setWindowTitle(QStringLiteral("Special Features"));
    // The OK handler runs after the constructor has returned. Its captured copy of the shared
    // pointer keeps the model alive for as long as the connection exists.
    auto model = std::make_shared<QorInternalModel>();
    model->Load();
    auto* external = new QCheckBox(QStringLiteral("Enable External Reports"));
    external->setObjectName(QStringLiteral("ExternalReports"));
    external->setChecked(model->ExternalReports);
    auto* name = new QLineEdit(model->DatabaseName);
    name->setObjectName(QStringLiteral("DBName"));
    auto* form = new QFormLayout;
    form->addRow(external);
    form->addRow(QStringLiteral("Database:"), name);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Okay"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this, model, external, name] {
        // Both values must be in the model before Ok() is called, and the dialog closes only after
        // that.
        model->ExternalReports = external->isChecked();
        model->DatabaseName = name->text();
        model->Ok();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    RUtils::CentreForm(this);
}
