// The window that a dialog opened without a window of its own belongs to.
#pragma once

class QWidget;

namespace DialogOwner {

// The active window, except a splash window: that closes and deletes itself on its own timer,
// and would take a dialog it owned with it, in the middle of the dialog's work. Null then.
QWidget* ActiveWindow();

} // namespace DialogOwner
