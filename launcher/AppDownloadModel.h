// Everything the updater window decides, without its widgets: the whole update road of one run.
// It asks the update server for the latest version, offers a newer one, downloads the installer
// with a progress display, checks it (published MD5 digest and the publisher's signature), asks
// the running copies of the application to close, runs the installer and waits for it to exit,
// reports the installed version to the server, starts the application and closes. A version
// without the publisher's signature is never offered, a copy that will not close stops the
// install, and an installer that fails leaves the recorded version as it was.
//
// Interactive runs wait for Start; automatic runs show the splash, check at once (for a limited
// time, or until the operator skips the check) and end every road by starting the application,
// unless a copy of it still runs. Messages go through the Notifier. The window shows what the
// getters answer whenever Changed is emitted.
#pragma once

#include "launcher/AppMain.h"
#include "launcher/ConnectionInfo.h"
#include "launcher/DownloadDetails.h"
#include "launcher/HttpTransfer.h"
#include "launcher/InstanceClosing.h"
#include "launcher/Program.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <memory>

// How long the road waits: the splash, a silent server, the running copies closing.
struct AppDownloadTiming
{
    int splashMs = 1000;
    // The longest an automatic start waits for the update check, splash included, before it
    // starts the application without it.
    int automaticCheckMs = 10000;
    int transferTimeoutMs = 30000;
    // The whole of a version file (or of the server's answer to a version report) by then.
    int versionDeadlineMs = 30000;
    // An installer: this long, plus its announced size at the slow rate below.
    int installerDeadlineMs = 60000;
    qint64 installerBytesPerSecond = 32 * 1024;
    InstanceClosing::Timing closing;
};

class AppDownloadModel : public QObject
{
    Q_OBJECT

public:
    enum class RequestType
    {
        LatestVersion = 0,
        Installer = 1,
        VersionReport = 3
    };

    AppDownloadModel(const QString& fennickFolder, AppMain::StartMode mode, const AppDownloadTiming& timing = {},
                     QObject* parent = nullptr);
    ~AppDownloadModel() override;

    // Starts the road; the rest is driven by the transfer's and the operator's events.
    void DoModal();

    // What the operator does.
    void PressStart();
    void PressClose();
    void SetUpdatesDisabled(bool disabled);
    // A click on the splash of an automatic start: the application starts without the check.
    void SkipCheck();

    // What the window shows.
    QString Caption() const;
    QString ProgramLabel() const;
    QString LocalVersionText() const;
    QString RemoteVersionText() const { return m_remoteVersionText; }
    QString StatusText() const { return m_statusText; }
    QString FileSizeText() const { return m_fileSizeText; }
    QString DownloadedText() const { return m_downloadedText; }
    int ProgressMaximum() const { return m_progressMaximum; }
    int ProgressValue() const { return m_progressValue; }
    QString StartCaption() const { return m_busy ? QStringLiteral("Cancel") : QStringLiteral("Start"); }
    bool StartEnabled() const { return m_startEnabled; }
    bool CloseEnabled() const { return !m_busy; }
    bool CloseVisible() const { return m_mode == AppMain::StartMode::Interactive; }
    bool UpdatesDisabled() const { return m_updatesDisabled; }
    bool Closed() const { return m_closed; }
    bool AppStarted() const { return m_appStarted; }
    // An automatic start is still waiting for the update check.
    bool CanSkipCheck() const { return !m_closed && m_checkWait.isActive(); }

    Program& program() { return *m_program; }
    const DownloadDetails& Details() const { return m_details; }

signals:
    void Changed();
    void WindowRequested(); // show the window, over the splash while it is visible
    void SplashRequested(const QString& appName);
    void Finished(); // the road has ended: unload the splash and the window

private:
    void CheckForUpdate();
    void StopChecking();
    bool StartRequest(RequestType type);
    void OnTransferState(int state);
    void OnChunkWritten(qint64 bytesWritten);
    void OnTransferDone();
    void OnVersionFileReceived();
    void OnInstallerReceived();
    void RefuseInstaller(const QString& message);
    void OnCopiesClosed(const QList<pid_t>& stillRunning);
    void RunInstaller();
    void OnInstallerExited(int exitCode, QProcess::ExitStatus exitStatus);
    void ReleaseInstaller();
    void SendVersionReport();
    void OnReportSent(bool received);
    void OfferRetry(const QString& errorText);
    void CancelTransfer();
    void ShowUpdater();
    void ShowStatus(const QString& text);
    void ShowProgress();
    void ResetTransfer();
    void StartAppAndClose();
    void CloseUpdater();
    // The interactive and the automatic end of a road that installs nothing.
    void EndWithoutInstalling(bool closeWindow);

    std::unique_ptr<Program> m_program;
    Fennick::ConnectionInfo m_connection;
    DownloadDetails m_details;
    HttpTransfer m_transfer;
    QPointer<QProcess> m_installer;
    InstanceClosing m_closing;
    QTimer m_checkWait;
    // The installed version as it was before the installer ran, put back when it fails.
    QString m_installedBefore;
    AppMain::StartMode m_mode;
    AppDownloadTiming m_timing;
    RequestType m_type = RequestType::LatestVersion;

    bool m_appStarted = false;
    bool m_closed = false;
    bool m_busy = false;
    bool m_startEnabled = true;
    bool m_updatesDisabled = true;
    QString m_remoteVersionText;
    QString m_statusText = QStringLiteral("Idle");
    QString m_fileSizeText = QStringLiteral("<unknown>");
    QString m_downloadedText = QStringLiteral("0 KB");
    int m_progressMaximum = 100;
    int m_progressValue = 0;
};
