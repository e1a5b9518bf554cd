// The updater window: shows what its model answers and passes the operator's clicks on; the
// road itself is AppDownloadModel's. It also holds the splash of an automatic run.
#pragma once

#include <QWidget>

class AppDownloadModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class frmSplash;

class AppDownload : public QWidget
{
    Q_OBJECT

public:
    explicit AppDownload(AppDownloadModel& model, QWidget* parent = nullptr);
    ~AppDownload() override;

    frmSplash* Splash() const { return m_splash; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Refresh();
    void ShowUpdater();
    void ShowSplash(const QString& appName);
    void CloseUpdater();

    AppDownloadModel& m_model;
    frmSplash* m_splash = nullptr;
    QLabel* m_lblProgram;
    QLineEdit* m_txtLocalVersion;
    QLineEdit* m_txtRemoteVersion;
    QLineEdit* m_txtStatus;
    QLineEdit* m_txtFileSize;
    QLineEdit* m_txtDownloaded;
    QProgressBar* m_downloadProgress;
    QCheckBox* m_chkUpdatesEnabled;
    QPushButton* m_btnStart;
    QPushButton* m_btnClose;
};
