/*
 * Delivers each event inside RUtils::ReportErrors, so an error thrown by a handler is reported
 * there and the event counts as not handled.
 */
#include "foundation/QorApplication.h"

#include "foundation/RUtilsMessages.h"

QorApplication::QorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QorApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RUtils::ReportErrors(QStringLiteral("carrying out the last command"),
                         [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
