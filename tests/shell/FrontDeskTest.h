// The shell tests' common ground: a database of each engine (the database tests' fixture), the
// settings store in a temporary folder, and the program-wide state of a program that has not started.
#pragma once

#include "database/DatabaseFixture.h"
#include "foundation/SettingsSandbox.h"

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QDialog;

class FrontDeskTest : public DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new operator account; its id. An empty password leaves the account without one.
    qint32 AddUser(const QString& name, const QString& password = QString(), bool supervisor = false);
    // The boxes shown so far with the title.
    QStringList BoxesTitled(const QString& title) const;

    std::unique_ptr<SettingsSandbox> m_settings;
    // Fails the test and cancels a sign-on window that no step of the test answers.
    QTimer m_unansweredSignOn;
};

// Runs the steps on the sign-on window once it is shown modally (polling the event loop), and
// cancels any sign-on window still open after a few seconds so that no test waits for ever.
void WhenSignOnShows(std::function<void(QDialog&)> steps);
// The same for the dialog of the object name.
void WhenDialogShows(const QString& objectName, std::function<void(QDialog&)> steps);
