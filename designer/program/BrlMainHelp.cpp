// The design window's Help menu: the manual, accessories and support documents, the home page and
// the about box.
#include "designer/program/BrlMain.h"

#include "designer/documents/DesignerSettings.h"
#include "designer/documents/HelpDocuments.h"
#include "designer/program/About.h"
#include "foundation/UTILBranding.h"
#include "foundation/UTILShell.h"

void BrlMain::AboutBrinlay()
{
    // The box lives on the stack and exec() returns only once it is closed, so this window is
    // still there as its parent throughout.
    About about(DesignerSettings::Program().VersionText, this);
    about.exec();
}

void BrlMain::OpenHelp(int document)
{
    // The int is cast back to the enum unchecked, so callers pass only values taken from
    // HelpDocuments::Document, as the three commands below do. The callback lets HelpDocuments
    // choose the path while ShellOpen still gets this window.
    HelpDocuments::Open(static_cast<HelpDocuments::Document>(document), DesignerSettings::Program().AppFolder,
                        [this](const QString& path) { return UTIL::ShellOpen(this, path); });
}

void BrlMain::BrinlayManual()
{
    OpenHelp(static_cast<int>(HelpDocuments::Document::Manual));
}

void BrlMain::Accessories()
{
    OpenHelp(static_cast<int>(HelpDocuments::Document::Accessories));
}

void BrlMain::HowToGetSupport()
{
    OpenHelp(static_cast<int>(HelpDocuments::Document::Support));
}

void BrlMain::HomePage()
{
    UTIL::ShellOpen(this, UTIL::OEMWebSite());
}
