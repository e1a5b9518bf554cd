// Where a dialog's keyboard starts: in its first input (text box, list, check box and the like)
// in the Tab order, so that typing goes into the dialog and no key presses a button by accident.
#pragma once

class QWidget;

namespace DialogFocus {

// Gives the focus to the dialog's first enabled, visible input; nothing when it has none.
void FocusFirstInput(QWidget& dialog);

} // namespace DialogFocus
