// The start-up of the main program, run once on its main window: the program-wide state, the
// single-instance test, the command line, the connection set-up on a first run, the database with
// its locations and visitor types, the first-run set-up of a new site, the settings, the menus
// and finally the operator's sign-on. Each step names itself on the activity trail. An error in
// any step ends the start-up with the "Load Error" box: the main window stays open, and nobody is
// signed on.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ConnectionSetup;
class FirstRunSetup;
class LbxLoading;
class MainWindow;
class Overview;
class SingleInstance;
class QWidget;

class LobbrixStartup
{
public:
    enum class Outcome
    {
        SignedOn, // the program runs
        Ended,    // the program ends: a second instance, a cancelled connection or sign-on, or a
                  // terminate request (the start-up stops before its next step)
        LoadError // the load failed: after its message the main window is hidden and the program ends
    };

    struct Services
    {
        ConnectionSetup* connection = nullptr;
        FirstRunSetup* firstRun = nullptr;
        // The command line after the program's name.
        QString commandLine;
        // The folder of the single-instance lock; the user's runtime folder when empty.
        QString lockFolder;
        // Whether Ctrl is held down now.
        std::function<bool()> ctrlHeld;
        // Shows the internal-use settings window modally ("/maintmodenow").
        std::function<void(QWidget* owner)> internalUse;
    };

    LobbrixStartup(MainWindow& window, Services services);
    ~LobbrixStartup();

    Outcome Load();

    // Every text the start-up put on the activity trail, in order.
    const QStringList& TrailSteps() const { return m_steps; }
    // The program's version as start-up writes it: "1.00.0000".
    static QString VersionText();
    // True when no connection string is stored or the program has never finished a start-up.
    static bool IsFirstRun();
    // Makes the card engine ready for the program's cards: the element kinds and settings blocks
    // that layouts are read into, and the encoder that writes a card's magnetic stripe as the
    // card is printed, and the print status window that runs pass prints. Start-up calls it; so
    // may anything else that prints as the program does.
    static void InstallCardEngine();
    // The scanner through SANE, its chosen device kept in the per-user setting ScannerDevice of
    // the section Settings.
    static void InstallScanner();
    // The file dialog that picture files are chosen in, the message window for visitors, and the
    // error log (records only, no box) for stored photos that cannot be shown.
    static void InstallPersonWindows();

private:
    // Thrown by a step's start when the program is asked to terminate.
    struct Stopped
    {
    };
    static void StopWhenTerminating();
    Outcome RunSteps();
    void Reset(const QString& step);
    void Push(const QString& step);
    void Replace(const QString& step);
    void SetFolders();
    static void InstallMainScreen(Overview& screen);
    void CheckSiteCode();
    void ReadSettings();

    MainWindow& m_window;
    Services m_services;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<LbxLoading> m_progress;
    QStringList m_steps;
};
