/*
 * Sizes forms and places controls by converting between the callers' twips and Qt's whole pixels.
 * Most functions pass their widgets through Required first, so a missing one throws before
 * anything has moved; MoveControl and GrowControl return quietly instead. Edges are lined up
 * directly in pixels, so only margins and gaps are converted there.
 */
#include "foundation/RUtilsControls.h"

#include "foundation/LbxError.h"
#include "foundation/Twips.h"
#include "foundation/Variant.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

// The operations that the callers use on controls they own raise a missing control as the
// object-not-set failure.
const QWidget& Required(const QWidget* widget)
{
    if (widget == nullptr) {
        throw LbxError(LbxError::ObjectNotSet);
    }
    return *widget;
}

QWidget& Required(QWidget* widget)
{
    if (widget == nullptr) {
        throw LbxError(LbxError::ObjectNotSet);
    }
    return *widget;
}

double LeftOf(const QWidget& widget)
{
    return Twips::FromPixelsX(widget.x());
}

double TopOf(const QWidget& widget)
{
    return Twips::FromPixelsY(widget.y());
}

double WidthOf(const QWidget& widget)
{
    return Twips::FromPixelsX(widget.width());
}

double HeightOf(const QWidget& widget)
{
    return Twips::FromPixelsY(widget.height());
}

} // namespace

namespace RUtils {

void SetClientWidth(QWidget* form, double width)
{
    QWidget& target = Required(form);
    // Qt sets both dimensions at once, so the present height is handed back in pixels and stays
    // exactly as it was.
    target.resize(Twips::ToPixelsX(width), target.height());
}

void SetClientHeight(QWidget* form, double height)
{
    QWidget& target = Required(form);
    target.resize(target.width(), Twips::ToPixelsY(height));
}

void FitFormToControls(QWidget* form, const QWidget* rightMost, const QWidget* bottomMost, double margin)
{
    QWidget& target = Required(form);
    const QWidget& right = Required(rightMost);
    const QWidget& bottom = Required(bottomMost);
    // The controls may sit inside panels: measure them in the form's client coordinates.
    const int rightEdge = right.mapTo(&target, QPoint(right.width(), 0)).x();
    // mapTo needs the form to be an ancestor of the control. A control 100 pixels high whose top
    // is 40 below the form's client top gives 140.
    const int bottomEdge = bottom.mapTo(&target, QPoint(0, bottom.height())).y();
    target.resize(rightEdge + Twips::ToPixelsX(margin), bottomEdge + Twips::ToPixelsY(margin));
}

void MoveControl(QWidget* control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    if (control == nullptr) {
        return;
    }
    control->move(Twips::ToPixelsX(left), Twips::ToPixelsY(top));
    // The limits are in twips and strict: a width of 30 leaves the width alone, 31 sets it.
    GrowControl(control, width, height, 30, 30);
}

void GrowControl(QWidget* control, qint32 width, qint32 height, qint32 minimumWidth, qint32 minimumHeight)
{
    if (control == nullptr) {
        return;
    }
    // A kept dimension is taken in pixels and never passes through twips, so repeated calls cannot
    // make it drift.
    const int newWidth = width > minimumWidth ? Twips::ToPixelsX(width) : control->width();
    const int newHeight = height > minimumHeight ? Twips::ToPixelsY(height) : control->height();
    control->resize(newWidth, newHeight);
}

qint32 BottomOf(const QWidget* control)
{
    const QWidget& widget = Required(control);
    // Rounding once, after the sum, keeps the halves: 10.5 + 10.5 gives 21, while rounding each
    // part to even first would give 20.
    return static_cast<qint32>(RoundHalfEven(TopOf(widget) + HeightOf(widget)));
}

qint32 RightOf(const QWidget* control)
{
    const QWidget& widget = Required(control);
    return static_cast<qint32>(RoundHalfEven(LeftOf(widget) + WidthOf(widget)));
}

void AlignRightEdge(const QWidget* reference, QWidget* control)
{
    const QWidget& from = Required(reference);
    QWidget& target = Required(control);
    // Both positions count from the parent, so the edges meet when the two widgets share one. A
    // reference at 100, 50 wide, puts a control 30 wide at 120.
    target.move(from.x() + from.width() - target.width(), target.y());
}

void PlaceBelow(const QWidget* reference, QWidget* control, double gap)
{
    const QWidget& from = Required(reference);
    QWidget& target = Required(control);
    target.move(target.x(), from.y() + from.height() + Twips::ToPixelsY(gap));
}

void StretchControl(const QWidget* container, QWidget* control, double x, double y, double rightMargin,
                    double bottomMargin)
{
    const QWidget& outer = Required(container);
    QWidget& target = Required(control);
    // For a window, size() would leave out the title bar and borders, so its frame is measured
    // instead.
    const QSize outerSize = outer.isWindow() ? outer.frameGeometry().size() : outer.size();
    // With 3000 twips of container, x at 100 and a right margin of 200, the control gets 2700.
    const double width = Twips::FromPixelsX(outerSize.width()) - (x + rightMargin);
    const double height = Twips::FromPixelsY(outerSize.height()) - (y + bottomMargin);
    target.setGeometry(Twips::ToPixelsX(x), Twips::ToPixelsY(y), Twips::ToPixelsX(width), Twips::ToPixelsY(height));
}

bool IsCtrlKeyDown()
{
    // Asks the window system for the keys held at this moment; keyboardModifiers() would only tell
    // the state as of the last event received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace RUtils
