#include "foundation/FileDialogWindow.h"

#include <QApplication>
#include <QFileDialog>

namespace FileDialogWindow {

QString Show(const FileDialogSpec& spec, QWidget* owner)
{
    QFileDialog dialog(owner ? owner : QApplication::activeWindow(), spec.title);
    dialog.setNameFilters(spec.NameFilters());
    QString suffix = spec.defaultExtension;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (spec.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(spec.flags & FileDialogSpec::OverwritePrompt));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode((spec.flags & FileDialogSpec::FileMustExist) ? QFileDialog::ExistingFile
                                                                        : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace FileDialogWindow
