// The programs' application object. An error that a command raises and nothing handled is
// reported as an unexpected error, and the program goes on: no error ever ends a program from
// inside the event loop, where it would lose every open window's work.
#pragma once

#include <QApplication>

class QorApplication : public QApplication
{
public:
    QorApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
