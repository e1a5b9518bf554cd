// The program's file dialog for a FileDialogSetup: opens an existing file or names one to save,
// asking before an existing file is replaced when the flags say so.
#pragma once

#include "foundation/FileDialogSetup.h"

class QWidget;

namespace FileDialogWindow {

// The chosen path; empty when the operator cancelled.
QString Show(const FileDialogSetup& setup, QWidget* owner);

} // namespace FileDialogWindow
