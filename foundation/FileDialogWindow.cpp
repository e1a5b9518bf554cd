/*
 * Sets up a QFileDialog from the setup, runs it modally and returns the first selected path, or an
 * empty string when nothing was accepted.
 */
#include "foundation/FileDialogWindow.h"

#include <QApplication>
#include <QFileDialog>

namespace FileDialogWindow {

QString Show(const FileDialogSetup& setup, QWidget* owner)
{
    QFileDialog dialog(owner ? owner : QApplication::activeWindow(), setup.title);
    dialog.setNameFilters(setup.NameFilters());
    QString suffix = setup.defaultExtension;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (setup.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The option switches the question off, so the flag is negated: without OverwritePrompt an
        // existing file is accepted unasked.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(setup.flags & FileDialogSetup::OverwritePrompt));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile also accepts a name that does not exist yet, so the caller must expect one.
        dialog.setFileMode((setup.flags & FileDialogSetup::FileMustExist) ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace FileDialogWindow
