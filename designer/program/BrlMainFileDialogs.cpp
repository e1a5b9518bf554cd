// The design window's file dialogs: opening and saving designs, the save question, and choosing
// a picture for the picture tools.
#include "designer/program/BrlMain.h"

#include "designer/documents/DesignerSettings.h"
#include "designer/documents/LegacyCard.h"
#include "designer/program/DesignerDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

BrlMainModel::Choosers BrlMain::FileDialogs()
{
    BrlMainModel::Choosers choosers;
    const auto ask = [this](QFileDialog::AcceptMode mode, const QString& fileName, const QString& folder) {
        const bool open = mode == QFileDialog::AcceptOpen;
        QFileDialog dialog(this, open ? QStringLiteral("Open...") : QStringLiteral("Save As..."));
        dialog.setAcceptMode(mode);
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setNameFilters(open ? QStringList{QStringLiteral("Brinlay Files (*.bnl)"),
                                                 QStringLiteral("Old Style Brinlay Files (*.ccl)")}
                                   : QStringList{QStringLiteral("Brinlay Files (*.bnl *.bnt)")});
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (!open) {
            // The dialog adds the extension itself, so that its overwrite question names the file.
            dialog.setDefaultSuffix(BrlMainModel::DefaultExtension(fileName));
        }
        if (!folder.isEmpty()) {
            dialog.setDirectory(folder);
        }
        if (!fileName.isEmpty()) {
            dialog.selectFile(fileName);
        }
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
    choosers.open = [ask](const QString& fileName, const QString& folder) {
        return ask(QFileDialog::AcceptOpen, fileName, folder);
    };
    choosers.save = [ask](const QString& fileName, const QString& folder) {
        return ask(QFileDialog::AcceptSave, fileName, folder);
    };
    choosers.ask = [this](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Question, title,
                        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return BrlMainModel::Answer::Yes;
        case QMessageBox::No:
            return BrlMainModel::Answer::No;
        default:
            return BrlMainModel::Answer::Cancel;
        }
    };
    choosers.importLegacy = LegacyCard::ImportLegacyCard;
    choosers.newDesign = [this] { return DesignerDialogs::NewCard(DesignerSettings::Program().TemplatesFolder, this); };
    return choosers;
}

QString BrlMain::ChoosePicture(const QString& folder)
{
    // A folder that does not exist would be left as a typed name in the file box, and OK would
    // then look for a file of that name; the dialog starts in its own default folder instead.
    QFileDialog dialog(this, QStringLiteral("Load Picture"), QFileInfo(folder).isDir() ? folder : QString());
    dialog.setObjectName(QStringLiteral("PicLoader"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("All Image Files (*.bmp *.jpg *.jpeg *.gif *.png *.tif)"),
                           QStringLiteral("Windows Bitmaps (*.bmp)"), QStringLiteral("JPEGs (*.jpg *.jpeg)"),
                           QStringLiteral("GIFs (*.gif)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
