// The designer's settings and program-wide values: read once at start from the per-user settings
// under "Software\Qor\Brinlay\", kept for the whole process, and read by every design window and
// dialog.
#pragma once

#include <QString>
#include <QtGlobal>

class DesignerSettings
{
public:
    // The program's own name and the name of its private clipboard format.
    static inline const QString ProgramName = QStringLiteral("Brinlay");
    static inline const QString ClipboardFormat = QStringLiteral("Brinlay");

    bool UnitsMetric = true;
    // Not stored: on at every start, switched for the rest of the run by the options.
    bool AutoSize = true;
    qint32 AlignTool = 0;
    qint32 LastColour = 255;
    QString LastColourName = QStringLiteral("Red");
    qint32 GridMajorColour = 13684948;
    qint32 GridMinorColour = 14476520;
    // The program file's folder with its trailing separator.
    QString AppFolder;
    QString TemplatesFolder;
    QString DesignsFolder;
    QString VersionText;
    bool PictavoInstalled = false;
    bool LobbrixInstalled = false;
    // Set by the "HorvMag" switch: stripes are written without their sentinels.
    bool HorvMagMode = false;

    // The process's one set, filled by LoadSettings.
    static DesignerSettings& Program();

    // Sets the settings root, reads the settings, and writes "General"\"AppPath" as the program
    // file's absolute path, so that the main program finds the copy started last. The version
    // numbers are the build's.
    void LoadSettings(const QString& programFile, int major, int minor, int revision);
    // "Locations"\"Templates" (default: the program folder's "Templates", always with a trailing
    // separator) and "Locations"\"Designs" (default: the documents folder, taken as stored).
    void ReadFolderLocations();

    // Major, minor as two digits, revision as four: 2, 1, 7 give "2.01.0007".
    static QString MakeVersionText(int major, int minor, int revision);
};
