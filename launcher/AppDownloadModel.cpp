/*
 * Runs an update as a chain of requests over one HttpTransfer: the version file, then the
 * installer, then the version report. StartRequest records the request in m_type and m_details,
 * the transfer's signals lead to OnTransferDone, and that chooses the next step by m_type. Between
 * the second and third requests the download is verified, running copies of the program are closed
 * and the installer is run as a child process. The start mode decides most endings: an automatic
 * run goes on to start the program, an interactive one tends to return to idle or close.
 * CloseUpdater ends the run by setting m_closed, which late timers and signals test before acting.
 */
#include "launcher/AppDownloadModel.h"

#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "launcher/KillApplication.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool Ask(const QString& title, const QString& text)
{
    return Notifier::Current().Show(Notifier::Kind::YesNo, title, text);
}

void Tell(const QString& title, const QString& text)
{
    Notifier::Current().Show(Notifier::Kind::Info, title, text);
}

const QString Corrupt =
    QStringLiteral("The download file appears to be corrupt.  The install process did not complete!");

// A version file, or the answer to a version report, is a few short lines.
constexpr qint64 MaxVersionFileBytes = 1024 * 1024;

// Bytes as whole kilobytes, halves to even.
QString Kilobytes(qint64 bytes)
{
    // The count is in units of ChunkSize: two and a half of them give "2 KB", three and a half "4
    // KB".
    return QString::number(qint64(std::nearbyint(double(bytes) / HttpTransfer::ChunkSize))) + QStringLiteral(" KB");
}

QString StateText(int state)
{
    switch (state) {
    case HttpTransfer::RequestSent:
        return QStringLiteral("Requesting Info");
    case HttpTransfer::Receiving:
        return QStringLiteral("Receiving Info");
    case HttpTransfer::Completed:
        return QStringLiteral("Completed");
    // Failed lands here too, but OnTransferState then replaces the text with the transfer's own.
    default:
        return QStringLiteral("Unknown Error");
    }
}

} // namespace

// Only wires things up. The view must be connected before DoModal is called, because DoModal emits
// the signals that bring up the window or the splash.
AppDownloadModel::AppDownloadModel(const QString& fennickFolder, AppMain::StartMode mode,
                                   const AppDownloadTiming& timing, QObject* parent)
    : QObject(parent), m_program(std::make_unique<Program>(fennickFolder)), m_mode(mode), m_timing(timing)
{
    m_transfer.SetTransferTimeout(timing.transferTimeoutMs);
    connect(&m_transfer, &HttpTransfer::StateChanged, this, &AppDownloadModel::OnTransferState);
    connect(&m_transfer, &HttpTransfer::ChunkWritten, this, &AppDownloadModel::OnChunkWritten);
    connect(&m_closing, &InstanceClosing::Ended, this, &AppDownloadModel::OnCopiesClosed);
    m_checkWait.setSingleShot(true);
    connect(&m_checkWait, &QTimer::timeout, this, &AppDownloadModel::StopChecking);
}

AppDownloadModel::~AppDownloadModel()
{
    // The process object is a child, deleted by QObject's destructor after this class's members
    // are gone. Destroying a running QProcess kills it and can emit signals, which must not reach
    // a handler by then.
    if (m_installer)
        m_installer->disconnect(this);
}

// Returns without waiting for the run to end. An interactive run shows an idle window and waits
// for PressStart; an automatic one shows the splash and checks by itself once splashMs have
// passed.
void AppDownloadModel::DoModal()
{
    bool shown = false;
    try {
        m_connection.SetKey(m_program->AppName());
        m_appStarted = false;
        m_updatesDisabled = m_connection.UpdatesDisabled();
        ResetTransfer();
        if (m_mode == AppMain::StartMode::Interactive) {
            m_busy = false;
            ShowUpdater();
            shown = true;
            return;
        }
        // However long the server takes, the desk starts within the wait.
        m_checkWait.start(m_timing.automaticCheckMs);
        emit SplashRequested(m_program->AppName());
        emit Changed();
        QTimer::singleShot(m_timing.splashMs, this, &AppDownloadModel::CheckForUpdate);
    } catch (const LbxError& error) {
        // An automatic run says nothing about the error: the program's start matters more than the
        // update.
        if (m_mode == AppMain::StartMode::Automatic) {
            StartAppAndClose();
            return;
        }
        Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Unexpected Error"),
                                 QStringLiteral("Unexpected Error!  ") + error.Description());
        if (!shown)
            CloseUpdater();
    }
}

void AppDownloadModel::CheckForUpdate()
{
    // The clock or a skip may have ended the run while the splash delay was still counting.
    if (m_closed)
        return;
    if (m_updatesDisabled || !StartRequest(RequestType::LatestVersion))
        StartAppAndClose();
}

void AppDownloadModel::SkipCheck()
{
    if (CanSkipCheck())
        StopChecking();
}

// Reached from the clock and from a skip. Stopping the timer first keeps the clock from firing
// after a skip.
void AppDownloadModel::StopChecking()
{
    m_checkWait.stop();
    if (m_closed)
        return;
    CancelTransfer();
    StartAppAndClose();
}

// False means that the request did not start, and the caller must then end the run or offer
// another try. On true, the outcome arrives later through OnTransferState.
bool AppDownloadModel::StartRequest(RequestType type)
{
    // The type and the record must be in place before Get, since the transfer's handlers work on
    // both.
    m_type = type;
    switch (type) {
    case RequestType::LatestVersion:
        ShowStatus(QStringLiteral("Contacting remote server ..."));
        m_details = m_program->GetLatestAppDetails(m_connection);
        break;
    case RequestType::Installer:
        ShowStatus(QStringLiteral("Getting Version Details ..."));
        m_details = m_program->GetNewVersionDetails(m_connection);
        break;
    case RequestType::VersionReport:
        ShowStatus(QStringLiteral("Updating remote server ..."));
        m_details = m_program->GetRemoteUploadDetails(m_connection);
        break;
    }
    // The installer gets a deadline and a rate, with 0 as the last limit; the two short requests
    // get 0 for the rate and 1,048,576 bytes as the last limit. The limits are set for each
    // request because the transfer object is shared.
    if (type == RequestType::Installer)
        m_transfer.SetLimits(m_timing.installerDeadlineMs, m_timing.installerBytesPerSecond, 0);
    else
        m_transfer.SetLimits(m_timing.versionDeadlineMs, 0, MaxVersionFileBytes);
    m_details.SetDownloadState(DownloadDetails::Requesting);
    return !m_details.LocalFile.isEmpty() && m_transfer.Get(m_details.RemoteFile, m_details.LocalFile);
}

// Keeps the record in step with the transfer. Only Completed and Failed go on to OnTransferDone;
// the other states just update the record.
void AppDownloadModel::OnTransferState(int state)
{
    m_details.Status = state;
    m_details.StatusAsString = StateText(state);
    if (state == HttpTransfer::Receiving) {
        m_details.Size = m_transfer.ContentLength();
        m_details.DownloadedAmount = 0;
        m_details.SetDownloadState(DownloadDetails::Receiving);
        return;
    }
    if (state == HttpTransfer::Failed) {
        // The transfer's own words replace "Unknown Error", because OfferRetry shows this text to
        // the operator.
        m_details.StatusAsString = m_transfer.ResponseInfo();
        m_details.ErrorOccured = true;
    } else if (state != HttpTransfer::Completed) {
        return;
    }
    // A request can fail before it reaches Receiving, so the length is read here as well.
    m_details.Size = m_transfer.ContentLength();
    m_details.SetDownloadState(DownloadDetails::Finished);
    OnTransferDone();
}

void AppDownloadModel::OnChunkWritten(qint64 bytesWritten)
{
    // bytesWritten is taken as the running total and replaces the amount; it is not added to it.
    m_details.DownloadedAmount = bytesWritten;
    m_details.StatusAsString = QStringLiteral("Downloading ...");
    // The two short requests keep the status text that StartRequest gave them.
    if (m_type == RequestType::Installer)
        ShowProgress();
}

// The junction of the chain: a cancelled request goes no further, a failed one is sorted by type
// and mode, and a completed one is passed to the handler of its type.
void AppDownloadModel::OnTransferDone()
{
    if (m_details.DownloadState == DownloadDetails::Cancelled)
        return;
    if (m_type == RequestType::LatestVersion) {
        // The check has answered: what follows is the operator's to decide, without a clock.
        m_checkWait.stop();
        // Makes the view ask CanSkipCheck again now that the check is over.
        emit Changed();
    }
    if (m_details.ErrorOccured) {
        // A report that fails does not hold up the program. A failed check is silent in an
        // automatic run, but a failed installer download is put to the operator in both modes,
        // because the operator has already agreed to it.
        if (m_type == RequestType::VersionReport) {
            OnReportSent(false);
            StartAppAndClose();
        } else if (m_type == RequestType::LatestVersion && m_mode == AppMain::StartMode::Automatic) {
            StartAppAndClose();
        } else {
            OfferRetry(m_details.StatusAsString);
        }
        return;
    }
    switch (m_type) {
    case RequestType::LatestVersion:
        OnVersionFileReceived();
        break;
    case RequestType::Installer:
        OnInstallerReceived();
        break;
    case RequestType::VersionReport:
        OnReportSent(true);
        StartAppAndClose();
        break;
    }
}

void AppDownloadModel::OnVersionFileReceived()
{
    VersionInfo& version = m_program->AppVersionInfo();
    version.ParseRemoteVersionDetails(m_details.LocalFile);
    const QString app = m_program->AppName();
    switch (version.RemoteOffer()) {
    case VersionInfo::Offer::Unreadable:
        // Says nothing about the versions, so it is no "latest version": it fails as a request.
        if (m_mode == AppMain::StartMode::Automatic)
            StartAppAndClose();
        else
            OfferRetry(QStringLiteral("The update server's answer could not be read as a version file"));
        return;
    case VersionInfo::Offer::NotNewer:
        if (m_mode == AppMain::StartMode::Interactive) {
            // Reset before the message, so that the window behind it already shows an idle
            // connection.
            ResetTransfer();
            Tell(app, QStringLiteral("You currently have the latest version of ") + app);
        }
        EndWithoutInstalling(true);
        return;
    case VersionInfo::Offer::Unsigned:
        Tell(QStringLiteral("Fennick"), QStringLiteral("The update server offers version %1 of %2 without the "
                                                       "publisher's signature. It is not offered as an update, and "
                                                       "nothing was downloaded.")
                                            .arg(version.RemoteVersion, app));
        EndWithoutInstalling(true);
        return;
    case VersionInfo::Offer::Newer:
        break;
    }
    // A blank local version counts as none, so the question never shows an empty number.
    const QString installed = version.LocalVersion.trimmed().isEmpty()
                                  ? QStringLiteral("this PC has no version installed")
                                  : QStringLiteral("this PC has version ") + version.LocalVersion.trimmed();
    if (!Ask(QStringLiteral("New Version available"),
             QStringLiteral("A new version of ") + app +
                 QStringLiteral(" is available.  Would you like to download and install now?") +
                 QStringLiteral("\r\n\r\nVersion %1 is available; %2.").arg(version.RemoteVersion, installed) +
                 QStringLiteral("\r\n\r\nInstalling closes %1 if it is running: finish and save what is open "
                                "in it first, then answer Yes.")
                     .arg(app))) {
        EndWithoutInstalling(true);
        return;
    }
    // The operator's Yes leads straight to the second request, which replaces m_details; the
    // version texts stay available in AppVersionInfo.
    if (!StartRequest(RequestType::Installer)) {
        StartAppAndClose();
        return;
    }
    // In an automatic run the window first appears now, and its button cancels the download.
    m_busy = true;
    // In an interactive run the window is already up, and the call then serves to show the remote
    // version just parsed.
    ShowUpdater();
}

// Every check must pass before any running copy is closed, so a refused download leaves the
// operator's open program alone.
void AppDownloadModel::OnInstallerReceived()
{
    ShowStatus(QStringLiteral("Verifying download File"));
    // A damaged download and one that is whole but not the publisher's are told apart.
    if (!m_program->IsHashOK(m_details)) {
        RefuseInstaller(Corrupt);
        return;
    }
    if (!m_program->IsSignedByPublisher(m_details)) {
        RefuseInstaller(QStringLiteral("The download of version %1 of %2 is not signed by the publisher. It was "
                                       "deleted and not installed.")
                            .arg(m_program->AppVersionInfo().RemoteVersion, m_program->AppName()));
        return;
    }
    // The transfer is over, so Start, which cancels while busy, is switched off. m_busy stays true
    // and makes PressClose refuse as well, so neither button can interrupt the installation.
    m_startEnabled = false;
    ShowStatus(QStringLiteral("Closing ") + m_program->AppName() + QStringLiteral(" ..."));
    // The answer comes later through OnCopiesClosed, with the processes that are still running.
    m_closing.Start(m_program->AppProgramFileName(), m_timing.closing);
}

void AppDownloadModel::RefuseInstaller(const QString& message)
{
    // Deleted before the message, so the refused file is not left on disk while the message waits
    // for the operator.
    QFile::remove(m_details.LocalFile);
    Tell(QStringLiteral("Fennick"), message);
    EndWithoutInstalling(false);
}

void AppDownloadModel::OnCopiesClosed(const QList<pid_t>& stillRunning)
{
    // The run may have been closed in the meantime, and the installer must not start after that.
    if (m_closed)
        return;
    if (stillRunning.isEmpty()) {
        RunInstaller();
        return;
    }
    // An installer run over a running copy would replace its files under it.
    QStringList copies;
    for (const pid_t pid : stillRunning)
        copies << QStringLiteral("process %1: %2").arg(pid).arg(KillApplication::ProgramFileOf(pid));
    const QString app = m_program->AppName();
    // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2, and 2000 ms gives 2999 / 1000 =
    // 2.
    const qint64 seconds = (m_timing.closing.limit.count() + 999) / 1000;
    // The four texts go into one arg call, which replaces all places at once, so a "%" and digit
    // inside a file path is not taken for a place.
    Tell(QStringLiteral("Fennick"),
         QStringLiteral("%1 is still running (%2) and did not close within %3 seconds, so version %4 was not "
                        "installed. Close %1, then run the update again.")
             .arg(app, copies.join(QStringLiteral("; ")), QString::number(seconds),
                  m_program->AppVersionInfo().RemoteVersion));
    // Start was switched off for the closing; the interactive operator needs it to try again.
    m_startEnabled = true;
    // A copy runs already: an automatic start does not start a second one.
    if (m_mode == AppMain::StartMode::Automatic)
        CloseUpdater();
    else
        EndWithoutInstalling(false);
}

void AppDownloadModel::RunInstaller()
{
    const QString installer = m_details.LocalFile;
    // Looked up again because time has passed since the checks while the copies were closing.
    if (!QFileInfo::exists(installer)) {
        Tell(QStringLiteral("Fennick"), QStringLiteral("Unable to locate installer for new version of ") +
                                            m_program->AppName() + QStringLiteral(".  Install will be terminated."));
        EndWithoutInstalling(false);
        return;
    }
    m_busy = true;
    emit Changed();
    // Executable only now that it is known to be the publisher's.
    QFile::setPermissions(installer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_installer = new QProcess(this);
    // With an absolute path, QProcess does not search PATH for the name.
    m_installer->setProgram(QFileInfo(installer).absoluteFilePath());
    // Splits at spaces but keeps quoted parts whole: /a "b c" becomes the two arguments /a and b
    // c.
    m_installer->setArguments(QProcess::splitCommand(m_details.RunParams));
    m_installer->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(m_installer, &QProcess::finished, this, &AppDownloadModel::OnInstallerExited);
    connect(m_installer, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A process that failed to start never emits finished, so that case is dealt with here. A
        // crash does emit finished, and handling it here too would end the run twice.
        if (error != QProcess::FailedToStart)
            return;
        Tell(QStringLiteral("Fennick"), QStringLiteral("Installation Error: Unable to Run Update Installer (") +
                                            m_installer->errorString() + u')');
        ReleaseInstaller();
        SendVersionReport();
    });
    // Kept for OnInstallerExited. If 1.2 was installed and the installer records 1.3 but exits
    // with 5, 1.2 is written back.
    m_installedBefore = m_program->InstalledVersion();
    ShowStatus(QStringLiteral("Installing Update Files ..."));
    // Started last, because a failure may be signalled from within start, and the handlers need
    // all that is set above.
    m_installer->start();
}

// Called from the process's own signals, so the object is left to the event loop; deleting the
// sender while it is emitting would be undefined. Disconnecting first keeps later signals out.
void AppDownloadModel::ReleaseInstaller()
{
    if (m_installer) {
        m_installer->disconnect(this);
        m_installer->deleteLater();
    }
}

void AppDownloadModel::OnInstallerExited(int exitCode, QProcess::ExitStatus exitStatus)
{
    ReleaseInstaller();
    // Success takes both: a normal exit and code 0.
    if (exitStatus == QProcess::NormalExit && exitCode == 0) {
        SendVersionReport();
        return;
    }
    // A failed installer may have written its version before it failed; the next check must
    // still find the old one and offer the update again.
    if (m_program->InstalledVersion() != m_installedBefore)
        m_program->SetInstalledVersion(m_installedBefore);
    // On a crash the exit code is the number of the signal that ended the installer.
    const QString how = exitStatus == QProcess::NormalExit ? QStringLiteral("ended with exit status %1").arg(exitCode)
                                                           : QStringLiteral("was ended by signal %1 (%2)")
                                                                 .arg(exitCode)
                                                                 .arg(QString::fromLocal8Bit(::strsignal(exitCode)));
    Tell(QStringLiteral("Fennick"), QStringLiteral("The installer %1 %2, so %3 was not updated to version %4.")
                                        .arg(QFileInfo(m_details.LocalFile).fileName(), how, m_program->AppName(),
                                             m_program->AppVersionInfo().RemoteVersion));
    StartAppAndClose();
}

// Whether or not the request starts, the run ends with the program's start: at once here, or in
// OnTransferDone when the answer or an error arrives.
void AppDownloadModel::SendVersionReport()
{
    if (!StartRequest(RequestType::VersionReport)) {
        OnReportSent(false);
        StartAppAndClose();
    }
}

void AppDownloadModel::OnReportSent(bool received)
{
    // The answer file is examined only when one was received; otherwise false is stored without
    // looking at it.
    m_program->SetRemoteVersionUpdated(received && m_program->IsVersionUploadOK(m_details));
}

// Repeats the request in m_type until one starts or the operator declines. A request that cannot
// even start asks again by looping, so many attempts do not nest calls.
void AppDownloadModel::OfferRetry(const QString& error)
{
    // A copy: the text is often the request record's own status, which the reset below replaces.
    const QString errorText = error;
    for (;;) {
        ShowStatus(errorText);
        ResetTransfer();
        // ResetTransfer has just put "Connection Idle" in the status, so the error is shown again
        // behind the question.
        ShowStatus(errorText);
        // The question names what went wrong, as the transfer told it.
        QString question = QStringLiteral("An error has occured communicating with the remote server.  Do you wish to "
                                          "try again?");
        if (!errorText.trimmed().isEmpty())
            question += QStringLiteral("\r\n\r\n") + errorText.trimmed();
        if (!Ask(QStringLiteral("Communications error"), question)) {
            // Declining still starts the program in an automatic run; in an interactive one it
            // just closes the updater.
            if (m_mode == AppMain::StartMode::Automatic)
                StartAppAndClose();
            else
                CloseUpdater();
            return;
        }
        ResetTransfer();
        if (StartRequest(m_type))
            return;
    }
}

// One button with two roles: it starts the check when idle and cancels when busy. It does not look
// at m_updatesDisabled, so a check by hand works with automatic updates switched off.
void AppDownloadModel::PressStart()
{
    if (m_closed || !m_startEnabled)
        return;
    if (!m_busy) {
        m_busy = true;
        emit Changed();
        if (!StartRequest(RequestType::LatestVersion))
            OfferRetry(QStringLiteral("File Download Failed"));
        return;
    }
    m_busy = false;
    CancelTransfer();
    EndWithoutInstalling(false);
}

// Refused while busy; the window's closeEvent relies on this to stay open.
void AppDownloadModel::PressClose()
{
    if (!m_closed && !m_busy)
        CloseUpdater();
}

void AppDownloadModel::SetUpdatesDisabled(bool disabled)
{
    // Both are set: the field is what CheckForUpdate reads, the connection holds the setting that
    // DoModal loads.
    m_updatesDisabled = disabled;
    m_connection.SetUpdatesDisabled(disabled);
}

void AppDownloadModel::CancelTransfer()
{
    // Marked before the transfer is cancelled, so that a signal sent from within Cancel finds the
    // record already marked.
    m_details.SetDownloadState(DownloadDetails::Cancelled);
    m_transfer.Cancel();
}

// The common ending when nothing was installed. closeWindow counts only in an interactive run,
// since StartAppAndClose closes in any case.
void AppDownloadModel::EndWithoutInstalling(bool closeWindow)
{
    if (m_mode == AppMain::StartMode::Automatic) {
        StartAppAndClose();
        return;
    }
    // Ready for another Start.
    m_busy = false;
    ResetTransfer();
    if (closeWindow)
        CloseUpdater();
}

QString AppDownloadModel::Caption() const
{
    return m_program->AppName() + QStringLiteral(" - Online Updates");
}

QString AppDownloadModel::ProgramLabel() const
{
    return m_program->AppName() + u':';
}

QString AppDownloadModel::LocalVersionText() const
{
    return m_program->AppVersionInfo().LocalVersion;
}

void AppDownloadModel::ShowUpdater()
{
    // The shown text is a copy, because ResetTransfer blanks it while AppVersionInfo keeps the
    // parsed version.
    m_remoteVersionText = m_program->AppVersionInfo().RemoteVersion;
    emit Changed();
    emit WindowRequested();
}

void AppDownloadModel::ShowStatus(const QString& text)
{
    m_statusText = text;
    emit Changed();
}

void AppDownloadModel::ShowProgress()
{
    // More bytes than announced are shown as the full size: 600 of 500 appear as 500. With a size
    // of 0, the amount shown is 0 too.
    const qint64 shown = std::min(m_details.DownloadedAmount, m_details.Size);
    const bool large = m_details.Size > std::numeric_limits<int>::max();
    // A bar counts in ints: a size beyond their range is counted in kilobytes.
    const qint64 scale = large ? HttpTransfer::ChunkSize : 1;
    // An unknown size gives 0 of 100; a maximum of 0 would turn the bar into a busy indicator. A
    // size of 3,000,000,000 passes the int limit of 2,147,483,647, so size and amount are both
    // divided by ChunkSize.
    m_progressMaximum = m_details.Size == 0 ? 100 : int(m_details.Size / scale);
    m_progressValue = int(shown / scale);
    m_downloadedText = Kilobytes(shown);
    m_fileSizeText = Kilobytes(m_details.Size);
    m_statusText = m_details.StatusAsString;
    emit Changed();
}

void AppDownloadModel::ResetTransfer()
{
    m_details.StatusAsString = QStringLiteral("Connection Idle");
    m_details.DownloadedAmount = 0;
    m_details.Size = 0;
    // With size and amount at 0, this empties the bar and also copies "Connection Idle" into the
    // shown status, so callers that want another text must set it afterwards.
    ShowProgress();
    m_remoteVersionText.clear();
    // The remote version was cleared after ShowProgress had emitted, so the view needs a second
    // signal.
    emit Changed();
}

void AppDownloadModel::StartAppAndClose()
{
    if (m_closed)
        return;
    if (!m_appStarted) {
        ShowStatus(QStringLiteral("Starting ") + m_program->AppName());
        m_startEnabled = false;
        // Set before StartApp, so that a second call arriving while it runs cannot start the
        // program twice.
        m_appStarted = true;
        m_program->StartApp();
    }
    CloseUpdater();
}

void AppDownloadModel::CloseUpdater()
{
    if (m_closed)
        return;
    // Set first: the calls below can lead back into this class, and closeEvent accepts the close
    // only once Closed() is true. The transfer, the closing of copies and the clock are stopped
    // before Finished tells the view to close.
    m_closed = true;
    m_transfer.Cancel();
    m_closing.Stop();
    m_checkWait.stop();
    emit Changed();
    emit Finished();
}
