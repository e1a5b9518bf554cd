/*
 * Takes Qt's active window as the owner, with null standing for no owner.
 */
#include "foundation/DialogOwner.h"

#include <QApplication>
#include <QWidget>

namespace DialogOwner {

QWidget* ActiveWindow()
{
    QWidget* active = QApplication::activeWindow();
    return active && active->windowType() == Qt::SplashScreen ? nullptr : active;
}

} // namespace DialogOwner
