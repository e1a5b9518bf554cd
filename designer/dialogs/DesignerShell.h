// The designer's folder browser: the desktop's folder dialog with a title, starting at a folder.
#pragma once

#include <QString>

class QWidget;

namespace API {

// True with the chosen folder in folder; False, folder unchanged, when cancelled.
bool BrowseForFolder(QWidget* owner, const QString& title, QString& folder);

} // namespace API
