// The program-wide monitor list and main window with which dialogs are centred, and the saving
// and restoring of a window's placement in the settings store.
//
// A placement is kept in a section named after the window as "Left", "Top", "Width" and "Height",
// in twips, and, when asked for, "WindowState" (0 normal, 1 minimised, 2 maximised). Left and Top
// are the window's position with its frame, Width and Height the size of its client area, the
// size that Qt sets: so a restored window has exactly the size it was saved with, on any desktop.
#pragma once

#include <QString>

class Monitors;
class QWidget;

namespace RUtils {

// Makes a new monitor list and remembers it and the main window until the program ends; a second
// call replaces both.
void InitMultimon(QWidget* mainWindow);
// The monitor list; nullptr before InitMultimon.
Monitors* MonitorList();
// The program's main window: this is the one place that knows it. nullptr before InitMultimon
// and once the window is gone.
QWidget* MainWindow();

// Centres the form on the main window's monitor; nothing before InitMultimon.
void CentreForm(QWidget* form);

// Closes the form and lets Qt delete it; nothing for no form.
void SafeUnload(QWidget* form);

// An empty section becomes the form's object name, and the caller's variable receives it. Unless
// the window state is asked for, a minimised form writes nothing. False when a value could not be
// written (the values after it are then not written either).
bool SaveFormPosition(QWidget* form, QString& section, bool withWindowState);

// Reads the placement, the form's own geometry standing in for missing values, and places the
// form with WindowPlacement::Clamp on the monitors of the monitor list, but only when the form's
// window state is normal; then, when asked, restores the window state. Throws LbxError (object
// not set) before InitMultimon.
void RestoreFormPosition(QWidget* form, QString& section, bool withWindowState);

} // namespace RUtils
