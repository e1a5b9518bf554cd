/*
 * Holds the program's options while their dialog is open and can write a manifest file beside the
 * program. The constructor fills the controls from the settings object and, for the printing page,
 * straight from the registry. Store carries the values back into the settings and the registry,
 * and is meant for a confirmed dialog. The manifest button does not wait for that: Press asks,
 * writes the file at once and reports the outcome.
 */
#include "designer/dialogs/OptionsModel.h"

#include "designer/documents/DesignerSettings.h"
#include "foundation/Notifier.h"
#include "foundation/Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// These three captions also serve as registry section names, so changing a page's caption would
// change where its settings are stored and looked up.
const QString General = QStringLiteral("General");
const QString Locations = QStringLiteral("Locations");
const QString Printing = QStringLiteral("Printing");
const QString ComPort = QStringLiteral("COMPort");
// Sets both the number of list entries and the highest stored port that is accepted.
constexpr int PortCount = 4;

} // namespace

// Control names are the keys that Store and Press use to find values and commands, so a renamed
// control must be renamed there too.
OptionsModel::OptionsModel(const DesignerSettings& settings, QString manifestPath)
    : ElementDialogModel(QStringLiteral("Options")), m_manifestPath(std::move(manifestPath))
{
    Add(Check(General, QStringLiteral("UseMetric"), QStringLiteral("Use Metric measurement system")),
        settings.UnitsMetric);
    Add(Check(General, QStringLiteral("AutoSize"), QStringLiteral("Autosize design window")), settings.AutoSize);
    // A command button holds no value, hence the empty QVariant.
    Add(Command(General, QStringLiteral("MakeXPManifest"), QStringLiteral("Create .Manifest File")), QVariant());
    // No file filter is given, which makes the browse button a folder chooser.
    Add(PathBox(Locations, QStringLiteral("TemplDir"), QStringLiteral("Template Directory:"),
                QStringLiteral("BrowseTemplDir"), QStringLiteral("Browse for Template Directory"),
                QStringLiteral("Template Directory.")),
        settings.TemplatesFolder);
    Add(PathBox(Locations, QStringLiteral("DesignDir"), QStringLiteral("Card Design Directory:"),
                QStringLiteral("BrowseDesignDir"), QStringLiteral("Browse for Card Design Directory"),
                QStringLiteral("Card Design Directory.")),
        settings.DesignsFolder);
    // The control's name differs from the registry's "ProtechnoUsesCom"; Store makes the same
    // translation on the way back.
    Add(Check(Printing, QStringLiteral("ProtechnoEncodeCOM"),
              QStringLiteral("Protechno Printers encode via serial port")),
        Registry::GetBool(Printing, QStringLiteral("ProtechnoUsesCom"), false));
    // A stored port the list cannot show is shown as the first one, which OK then stores.
    const qint32 port = Registry::GetLong(Printing, QStringLiteral("PrinterCom"), 1);
    // The offset of -1 turns a port number into a list position: port 1 shows "COM1" at position
    // 0, port 3 shows "COM3" at position 2. The value kept is the port number itself.
    Add(List(Printing, ComPort, QStringLiteral("COM Port:"), Named(QStringLiteral("COM"), PortCount), -1),
        port >= 1 && port <= PortCount ? port : 1);
}

void OptionsModel::Store(DesignerSettings& settings) const
{
    settings.UnitsMetric = Checked(QStringLiteral("UseMetric"));
    settings.AutoSize = Checked(QStringLiteral("AutoSize"));
    Registry::SaveBool(General, QStringLiteral("UnitsMetric"), settings.UnitsMetric);
    settings.TemplatesFolder = Text(QStringLiteral("TemplDir"));
    Registry::SaveString(Locations, QStringLiteral("Templates"), settings.TemplatesFolder);
    settings.DesignsFolder = Text(QStringLiteral("DesignDir"));
    Registry::SaveString(Locations, QStringLiteral("Designs"), settings.DesignsFolder);
    Registry::SaveBool(Printing, QStringLiteral("ProtechnoUsesCom"), Checked(QStringLiteral("ProtechnoEncodeCOM")));
    // Stores the port number, 1 for "COM1", not the list position, matching what the constructor
    // reads.
    Registry::SaveLong(Printing, QStringLiteral("PrinterCom"), Variant(qint32(Number(ComPort))));
    // Runs last, once both folders are in the settings and in the registry.
    settings.ReadFolderLocations();
}

// Names other than the manifest button's are ignored. Nothing is written until the operator agrees
// to the question.
void OptionsModel::Press(const QString& name)
{
    if (name != QLatin1String("MakeXPManifest"))
        return;
    if (!Notifier::Current().Show(
            Notifier::Kind::YesNo, QStringLiteral("Themes"),
            QStringLiteral("This will create a Manifest file that your operating system will use to "
                           "apply styles and themes to Brinlay. Do you want to continue?")))
        return;
    const QString written = WriteXPManifest(m_manifestPath);
    // An empty path is the sign of failure, whether the file could not be created or could not be
    // written in full.
    if (written.isEmpty()) {
        Notifier::Current().Show(
            Notifier::Kind::Error, QStringLiteral("Error"),
            QStringLiteral("Could not create a manifest file. This could be because you do not have "
                           "access rights to the program directory or there already is a manifest "
                           "file (and it is being used right now)."));
        return;
    }
    Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Note"),
                             QStringLiteral("The file created is called '") + written +
                                 QStringLiteral("'. Delete this file if the styles and themes cause you a problem."));
}

// Needs the application object to exist, since Qt takes the program's path from it. Just the last
// suffix is removed before the new ending is added: "Card.exe" gives "Card.exe.manifest", and
// "Card.v2.exe" gives "Card.v2.exe.manifest".
QString OptionsModel::ManifestPath()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".exe.manifest");
}

// The description goes in twice, as the tail of the assembly's name and in the description
// element. The spaces at the ends of the lines are part of the text.
QByteArray OptionsModel::ManifestText(const QString& description)
{
    const QString lines[] = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?> "),
        QStringLiteral("<assembly "),
        QStringLiteral("   xmlns=\"urn:schemas-microsoft-com:asm.v1\" "),
        QStringLiteral("   manifestVersion=\"1.0\">"),
        QStringLiteral("   <assemblyIdentity "),
        QStringLiteral("      type=\"win32\" "),
        QStringLiteral("      processorArchitecture=\"X86\" "),
        QStringLiteral("      version=\"1.0.0.0\""),
        QStringLiteral("      name=\"Qor.Software.") + description + QLatin1Char('"'),
        QStringLiteral("   /> "),
        QStringLiteral("   <description>") + description + QStringLiteral(" XP manifest file</description>"),
        QStringLiteral("   <dependency> "),
        QStringLiteral("      <dependentAssembly> "),
        QStringLiteral("         <assemblyIdentity "),
        QStringLiteral("            type=\"win32\""),
        QStringLiteral("            name=\"Microsoft.Windows.Common-Controls\" "),
        QStringLiteral("            version=\"6.0.0.0\" "),
        QStringLiteral("            language=\"*\""),
        QStringLiteral("            processorArchitecture=\"X86\" "),
        QStringLiteral("            publicKeyToken=\"6595b64144ccf1df\""),
        QStringLiteral("         />"),
        QStringLiteral("      </dependentAssembly> "),
        QStringLiteral("   </dependency> "),
        QStringLiteral("</assembly>"),
    };
    QByteArray text;
    // Each line ends in CR LF whatever the platform, and the return adds one more, so the text
    // closes with an empty line. The file must be opened without text mode, or Windows would
    // double the CR.
    for (const QString& line : lines)
        text += line.toLatin1() + "\r\n";
    return text + "\r\n";
}

// Returns the path on success and an empty string on failure, which Press turns into its messages.
QString OptionsModel::WriteXPManifest(const QString& path)
{
    // NewOnly: an existing manifest, perhaps in use, is never touched.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QString();
    const QByteArray text = ManifestText(DesignerSettings::ProgramName + QStringLiteral(" Application"));
    // QFile buffers what it is given, so a full disk may show up only at the flush; without that
    // check the error would pass unnoticed when the file closes.
    if (file.write(text) != text.size() || !file.flush()) {
        file.close();
        // A partial file is removed, since NewOnly would otherwise refuse the next attempt because
        // of it. Closing comes first, as Windows does not delete a file that is held open.
        file.remove();
        return QString();
    }
    return path;
}
