/*
 * Fills the one process-wide settings object from the registry at start. LoadSettings keeps a
 * fixed order: the registry root is set before the program's own values are read, and AppFolder is
 * known before ReadFolderLocations, whose default for the templates builds on it.
 */
#include "designer/documents/DesignerSettings.h"

#include "designer/documents/DesignerUtilities.h"
#include "foundation/Registry.h"
#include "foundation/UTILFiles.h"
#include "rendering/RClipboard.h"

#include <QFileInfo>

namespace {

const QString General = QStringLiteral("General");
const QString Locations = QStringLiteral("Locations");

// Reads by full path, independent of the program's own settings root. A missing or empty Version
// both count as not installed.
bool PeerInstalled(const QString& product)
{
    return !Registry::GetStringAbs(QStringLiteral("Software\\VB and VBA Program Settings\\") + product +
                                       QStringLiteral("\\General"),
                                   QStringLiteral("Version"), QString())
                .isEmpty();
}

} // namespace

DesignerSettings& DesignerSettings::Program()
{
    // Created on the first call and kept until the process ends, so references to it stay valid
    // throughout.
    static DesignerSettings settings;
    return settings;
}

void DesignerSettings::LoadSettings(const QString& programFile, int major, int minor, int revision)
{
    Registry::SetRegistryRoot(ProgramName);
    UnitsMetric = Registry::GetBool(General, QStringLiteral("UnitsMetric"), true);
    AutoSize = true;
    AlignTool = Registry::GetLong(General, QStringLiteral("AlignTool"), 0);
    LastColour = Registry::GetLong(General, QStringLiteral("LastColour"), 255);
    LastColourName = Registry::GetString(General, QStringLiteral("LastColourName"), QStringLiteral("Red"));
    GridMajorColour = Registry::GetLong(General, QStringLiteral("GridMajorColour"), 13684948);
    GridMinorColour = Registry::GetLong(General, QStringLiteral("GridMinorColour"), 14476520);
    RClipboard::Program().RegisterFormat(ClipboardFormat);

    const QFileInfo program(programFile);
    AppFolder = program.absolutePath();
    // The separator is needed because folder names are appended to AppFolder directly.
    UTIL::EnsureTrailingBackslash(AppFolder);
    Registry::SaveString(General, QStringLiteral("AppPath"), program.absoluteFilePath());

    ReadFolderLocations();
    VersionText = MakeVersionText(major, minor, revision);
    PictavoInstalled = PeerInstalled(QStringLiteral("Pictavo"));
    LobbrixInstalled = PeerInstalled(QStringLiteral("LOBRX"));
}

void DesignerSettings::ReadFolderLocations()
{
    TemplatesFolder =
        Registry::GetString(Locations, QStringLiteral("Templates"), AppFolder + QStringLiteral("Templates"));
    UTIL::EnsureTrailingBackslash(TemplatesFolder);
    // Unlike the templates folder, this one gets no trailing separator, so code that joins a file
    // name must add it.
    DesignsFolder = Registry::GetString(Locations, QStringLiteral("Designs"), API::GetMyDocumentsPath());
}

// The widths are minimums: a minor number of 123 is written in full, giving 2.123.0007 for 2, 123,
// 7.
QString DesignerSettings::MakeVersionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 4, 10, QLatin1Char('0'));
}
