#include "designer/program/DesignerProgram.h"

#include "designer/documents/DesignerSettings.h"
#include "designer/documents/SampleData.h"
#include "designer/program/BrlMain.h"
#include "designer/program/DesignerCommandLine.h"
#include "designer/program/DesignerFrame.h"
#include "expressions/Tokens.h"
#include "foundation/ColoursADO.h"
#include "foundation/DialogPlacement.h"
#include "foundation/Notifier.h"
#include "foundation/ScannerSourceChoice.h"
#include "platform/SaneScanner.h"
#include "rendering/Storage.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiSubWindow>

namespace {

DesignerProgram* g_current = nullptr;

} // namespace

DesignerProgram::DesignerProgram(Services services)
    : m_services(std::move(services)), m_frame(std::make_unique<DesignerFrame>())
{
    if (!m_services.end) {
        m_services.end = [] { QCoreApplication::quit(); };
    }
    g_current = this;
}

DesignerProgram::~DesignerProgram()
{
    delete m_splash;
    EngineHost::Install(nullptr);
    ElementEditor::Install(nullptr);
    g_current = nullptr;
}

DesignerProgram* DesignerProgram::Current()
{
    return g_current;
}

void DesignerProgram::Main()
{
    DesignerSettings& settings = DesignerSettings::Program();
    settings.LoadSettings(m_services.programFile, LBX_VERSION_MAJOR, LBX_VERSION_MINOR, LBX_VERSION_PATCH);
    ColoursADO::InitNamedColours();
    Tokens::InitTokens();
    QString error;
    if (!SampleData::Program().Load(SampleData::FilePath(), error)) {
        Notifier::Current().Show(Notifier::Kind::Error, DesignerSettings::ProgramName,
                                 QStringLiteral("The sample field data cannot be read from ") + SampleData::FilePath() +
                                     QStringLiteral(": ") + error);
    }
    const DesignerCommandLine commandLine(m_services.arguments, settings.VersionText);
    settings.HorvMagMode = commandLine.HorvMag();
    m_host.InstallCardEngine(settings);
    m_host.m_beep = [] { QApplication::beep(); };
    ElementEditor::Install(&m_editor);
    // Scans into photo elements use the device chosen at Select TWAIN Source, else the first;
    // cached pictures not drawn for two minutes are dropped every ten seconds.
    Storage::Instance().SetScanner(std::make_unique<SaneScanner>(
        SaneScanner::Choice{&ScannerSourceChoice::Stored, &ScannerSourceChoice::Store, &ScannerSourceChoice::Choose}));
    Storage::Instance().StartBackgroundTimer();

    // Dialogs open centred on the design frame, large enough for their controls and on its screen.
    new DialogPlacement(m_frame.get());
    m_frame->show();
    const QStringList files = commandLine.Files().isEmpty() ? QStringList{QString()} : commandLine.Files();
    for (const QString& file : files) {
        if (BrlMain* window = NewDesignWindow(file)) {
            ShowDesignWindow(*window);
        }
    }
}

BrlMain* DesignerProgram::NewDesignWindow(const QString& fileName)
{
    auto window = std::make_unique<BrlMain>();
    if (m_table.Claim(window.get()) == 0) {
        return nullptr;
    }
    BrlMain* design = window.release();
    QMdiSubWindow* subWindow = m_frame->AddDesignWindow(design);
    // A window coming to the front shows its own undo captions, selection and clipboard state.
    QObject::connect(subWindow, &QMdiSubWindow::aboutToActivate, design, &BrlMain::DoStatus);
    design->Load();
    design->RestorePlacement(*subWindow);
    // The first window fills the frame; the others open at their stored places over it.
    if (m_table.Count() == 1) {
        subWindow->setWindowState(Qt::WindowMaximized);
    }
    // A window opened for a file that is there but does not load is closed again, unless it is
    // the only one; a missing file leaves an untitled window.
    if (!fileName.isEmpty() && !design->LoadCardDesign(fileName) && QFileInfo::exists(fileName) &&
        m_table.Count() > 1) {
        subWindow->close();
        return nullptr;
    }
    return design;
}

void DesignerProgram::ShowDesignWindow(BrlMain& window)
{
    if (QWidget* subWindow = window.parentWidget()) {
        subWindow->show();
    }
    window.show();
    if (m_splash) {
        m_splash->raise();
    }
}

QList<BrlMain*> DesignerProgram::GetDesignWindows() const
{
    QList<BrlMain*> windows;
    for (QObject* window : m_table.Windows()) {
        windows.append(static_cast<BrlMain*>(window));
    }
    return windows;
}

void DesignerProgram::ReleaseDesignWindow(BrlMain* window)
{
    if (m_table.Release(window) == 0) {
        EndProgram();
    }
}

void DesignerProgram::CloseAllDesignWindows()
{
    for (BrlMain* window : GetDesignWindows()) {
        if (QWidget* subWindow = window->parentWidget()) {
            subWindow->close();
        } else {
            window->close();
        }
    }
}

void DesignerProgram::ShowSplash()
{
    if (!m_splash) {
        m_splash = new AboutBrinlay(DesignerSettings::Program().VersionText, m_services.splashMilliseconds);
    }
    m_splash->ShowNow();
}

void DesignerProgram::EndProgram()
{
    if (m_ending) {
        return;
    }
    m_ending = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        if ((*window)->isVisible()) {
            (*window)->close();
        }
    }
    m_services.end();
}
