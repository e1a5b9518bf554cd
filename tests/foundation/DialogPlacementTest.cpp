// The placement of the program's windows as they are shown: a dialog too small for its controls
// and off the screen opens centred on the main window and large enough; a frameless window (the
// visitor's monitor) keeps the area the program gave it.
#include "foundation/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DialogPlacement, ADialogOpensOnTheMainWindowShowingItsControlsAndAFramelessWindowStays)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget mainWindow;
    mainWindow.setGeometry(screen.left() + 20, screen.top() + 20, 500, 400);
    mainWindow.show();
    DialogPlacement placement(&mainWindow);

    QDialog dialog(&mainWindow);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel(QStringLiteral("A label that needs some room to be read whole"), &dialog));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    column->addWidget(ok);
    dialog.resize(40, 20);
    dialog.move(screen.right() + 500, screen.bottom() + 500);
    dialog.show();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry()));
    EXPECT_TRUE(dialog.width() >= dialog.sizeHint().width() && dialog.height() >= dialog.sizeHint().height());
    EXPECT_LE((dialog.frameGeometry().center() - mainWindow.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_TRUE(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint()), ok->size())));

    QWidget visitorMonitor(nullptr, Qt::Window | Qt::FramelessWindowHint);
    const QRect given(screen.left(), screen.top(), screen.width(), screen.height() + 40);
    visitorMonitor.setGeometry(given);
    visitorMonitor.show();
    EXPECT_EQ(visitorMonitor.geometry(), given);
}
