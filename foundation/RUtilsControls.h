// Sizing forms and moving, stretching and lining up controls, with every length in twips
// (Twips.h). A control's position is relative to its parent's client area; a form's (a window's)
// position includes its frame and its size is that of its client area.
#pragma once

#include <QtGlobal>

class QWidget;

namespace RUtils {

// Gives the form's client area the width (height).
void SetClientWidth(QWidget* form, double width);
void SetClientHeight(QWidget* form, double height);
// Sizes the client area to reach the right-most control's right edge and the bottom-most
// control's bottom edge, plus the margin.
void FitFormToControls(QWidget* form, const QWidget* rightMost, const QWidget* bottomMost, double margin);

// Sets the left and top, the width only when it is above 30 and the height only when above 30.
// Nothing for no control.
void MoveControl(QWidget* control, qint32 left, qint32 top, qint32 width, qint32 height);
// Sets the width only when it is above the minimum width, the height only when above the minimum.
void GrowControl(QWidget* control, qint32 width, qint32 height, qint32 minimumWidth, qint32 minimumHeight);

// Top + height and left + width, rounded.
qint32 BottomOf(const QWidget* control);
qint32 RightOf(const QWidget* control);

// Moves the control so that its right edge lines up with the reference's.
void AlignRightEdge(const QWidget* reference, QWidget* control);
// Moves the control to the gap below the reference.
void PlaceBelow(const QWidget* reference, QWidget* control, double gap);
// Places the control at (x, y) and sizes it to the container's outer size less (x + right margin)
// and (y + bottom margin).
void StretchControl(const QWidget* container, QWidget* control, double x, double y, double rightMargin,
                    double bottomMargin);

// True while a Ctrl key is held down.
bool IsCtrlKeyDown();

} // namespace RUtils
