/*
 * Follows the Tab chain from the dialog to the first enabled, visible descendant that takes Tab
 * focus and is neither a push button nor a tool button.
 */
#include "foundation/DialogFocus.h"

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

void DialogFocus::FocusFirstInput(QWidget& dialog)
{
    // The chain is a ring; reaching the dialog again ends it.
    for (QWidget* widget = dialog.nextInFocusChain(); widget != nullptr && widget != &dialog;
         widget = widget->nextInFocusChain()) {
        const bool input = qobject_cast<QPushButton*>(widget) == nullptr &&
                           qobject_cast<QToolButton*>(widget) == nullptr &&
                           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (input && widget->isEnabled() && widget->isVisibleTo(&dialog) && dialog.isAncestorOf(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
