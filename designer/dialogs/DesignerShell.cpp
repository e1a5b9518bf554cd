/*
 * Wraps Qt's folder dialog; an empty result means cancelled, so only a real choice overwrites the
 * caller's folder.
 */
#include "designer/dialogs/DesignerShell.h"

#include <QFileDialog>

namespace API {

bool BrowseForFolder(QWidget* owner, const QString& title, QString& folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(owner, title, folder, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) {
        return false;
    }
    folder = chosen;
    return true;
}

} // namespace API
