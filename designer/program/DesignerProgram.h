// Brinlay's start and its design windows: the settings and program-wide tables, the command
// line, the frame and the table of at most 30 design windows. The program ends when the last
// design window closes, whatever other windows are open.
#pragma once

#include "designer/canvas/DesignerEngineHost.h"
#include "designer/dialogs/DesignerElementEditor.h"
#include "designer/program/AboutBrinlay.h"
#include "designer/program/DesignWindowTable.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class BrlMain;
class DesignerFrame;

class DesignerProgram : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        // The running program file; its folder is the program folder.
        QString programFile;
        // The command line's words, without the program's name.
        QStringList arguments;
        int splashMilliseconds = AboutBrinlay::CloseAfterMilliseconds;
        // Ends the process's event loop; QCoreApplication::quit by default.
        std::function<void()> end;
    };

    explicit DesignerProgram(Services services);
    ~DesignerProgram() override;
    DesignerProgram(const DesignerProgram&) = delete;
    DesignerProgram& operator=(const DesignerProgram&) = delete;

    // The program being run; nullptr outside one.
    static DesignerProgram* Current();

    // Settings, colours, expression tables, sample data, the card engine, the command line, and
    // a design window for each file named (or one new one), shown in the frame.
    void Main();

    // A hidden new design window in the first free slot, loading the file when one is named;
    // nullptr when all 30 slots are filled, or when the named file is there but does not load
    // and other design windows are open.
    BrlMain* NewDesignWindow(const QString& fileName);
    void ShowDesignWindow(BrlMain& window);
    QList<BrlMain*> GetDesignWindows() const;
    int WindowCount() const { return m_table.Count(); }
    // Called by a design window as it unloads; with the last one gone every other window of the
    // program closes, the most recently made first, and the program ends.
    void ReleaseDesignWindow(BrlMain* window);
    // Exit: asks every design window to close, slot 1 first; one that refuses stays open.
    void CloseAllDesignWindows();
    bool Ending() const { return m_ending; }

    DesignerFrame& Frame() { return *m_frame; }
    // The splash over the first design window.
    void ShowSplash();
    AboutBrinlay* Splash() const { return m_splash; }

private:
    void EndProgram();

    Services m_services;
    DesignerEngineHost m_host;
    DesignerElementEditor m_editor;
    DesignWindowTable m_table;
    std::unique_ptr<DesignerFrame> m_frame;
    QPointer<AboutBrinlay> m_splash;
    bool m_ending = false;
};
