// The main window's Help menu: the manual, the support text (or the supplier's contacts when it
// cannot be opened) and the on-line updates.
#include "shell/MainWindow.h"

#include "foundation/ProgramValues.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/UTILBranding.h"
#include "foundation/UTILFiles.h"
#include "foundation/UTILShell.h"

#include <QProcess>

namespace {

// The supplier's support contacts shown when the support file cannot be opened.
const char* const SupportTelephone = "+44 20 7946 0000";
const char* const SupportEmail = "support@qor-reception.example";

// The forum address is built from the branded web site at each call, so it follows
// UTIL::OEMWebSite() and is not stored a second time.
QString SupportForum()
{
    return UTIL::OEMWebSite() + QStringLiteral("/forum");
}

} // namespace

// On failure the message depends on whether the PDF is in the program folder: a file that is there
// points to a missing reader, otherwise the manual itself is reported as not found.
void MainWindow::OpenManual()
{
    const QString manual = ProgramValues::ProgramFolder() + QStringLiteral("lobbrix quick start guide.pdf");
    if (UTIL::ShellOpen(this, manual))
        return;
    RUtils::ShowInfo(QStringLiteral("Unable to open the Lobbrix manual.||") +
                         (UTIL::FileExists(manual)
                              ? QStringLiteral("Adobe Acrobat may not be installed.  Please install this from the "
                                               "installation CD.")
                              : QStringLiteral("The Lobbrix manual cannot be found.")),
                     QStringLiteral("Lobbrix Manual"));
}

// The contacts are shown when the shell cannot open Support.txt and the file is not there either;
// the test for the file runs only after a failed open.
void MainWindow::OpenSupport()
{
    const QString support = ProgramValues::ProgramFolder() + QStringLiteral("Support.txt");
    if (UTIL::ShellOpen(this, support) || UTIL::FileExists(support))
        return;
    // The forum and the web site come from the branding, the telephone number and the email from
    // the constants above.
    RUtils::ShowInfo(QStringLiteral("Free technical support can be obtained from our forum on ") + SupportForum() +
                         QStringLiteral(".  Alternatively you can contact us to arrange phone support on:||"
                                        "Telephone: ") +
                         QString::fromLatin1(SupportTelephone) + QStringLiteral("|Email: ") +
                         QString::fromLatin1(SupportEmail) + QStringLiteral("|Website: ") + UTIL::OEMWebSite(),
                     QStringLiteral("Technical Support"));
}

// The updater is started detached, so it keeps running when the local QProcess goes out of scope
// at the end of this method and also after the program itself has closed.
void MainWindow::RunOnlineUpdates()
{
    const QString updater = ProgramValues::ProgramFolder() + QStringLiteral("fennick");
    QProcess process;
    process.setProgram(updater);
    process.setArguments({QStringLiteral("/UserStart")});
    // A false result means the updater was not started at all; errorString() then gives the reason
    // for the message.
    if (!process.startDetached()) {
        RUtils::ShowInfo(QStringLiteral("Unable to Run Online Updates.  ") + process.errorString(),
                         QStringLiteral("Lobbrix"));
    }
}
