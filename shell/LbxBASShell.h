// The main program's shared routines that reach beyond the database: the stored connection
// string and the opening of the database at start-up, printer selection, opening a layout in the
// designer and the status-bar text. The window-free ones are in visitors/LbxBAS.h.
#pragma once

#include <QString>

class LbxLoading;
class QWidget;

namespace LbxBAS {

// The machine-wide ConnStr under Software\Qor\Lobbrix\General, or the default when it is missing.
QString ReadConnectionString(const QString& defaultValue);
// The connection string of the embedded database at its default place.
QString DefaultConnectionString();

// The database steps of the start-up: connects (with the schema check), reads the locations and
// the visitor types, showing each step in the progress window. Failures are raised to the caller.
// False when the database has none of the desk's tables and the operator did not have them
// created (the operator was told).
bool OpenLbxDatabase(LbxLoading& progress);

// Makes the installed printer of exactly that device name (letter case counts) the program's
// current printer; False, the current printer kept, when none has it.
bool SelectPrinter(const QString& deviceName);

// Starts the designer Brinlay on the layout (LbxBAS::ResolveLayoutPath); a new process for each
// call, whose process id is returned (0 when none was started). Without a designer the operator
// is told.
qint64 EditLayoutInDesigner(const QString& name, QWidget* owner = nullptr);
// The designer's program file: "brinlay" beside this program, as the build and an installation
// put it; only without one there, the AppPath that the designer last wrote, so that a copy moved
// or removed since never wins over the one that belongs to this program.
QString DesignerProgramFile();

// The text in the main window's status bar.
void ShowStatusMessage(const QString& text);

} // namespace LbxBAS
