/*
 * Lays out the updater window and keeps it in step with its model. Clicks go straight to the
 * model's slots; the model answers with Changed, on which Refresh reads every shown value again,
 * so the widgets hold no state of their own that matters. Three further signals show the window,
 * show the splash and close both. The model is held by reference and must outlive the window.
 */
#include "launcher/AppDownload.h"

#include "foundation/PlainText.h"
#include "launcher/AppDownloadModel.h"
#include "launcher/frmSplash.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QLineEdit* Field(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

} // namespace

AppDownload::AppDownload(AppDownloadModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_lblProgram(PlainLabel(this)),
      m_txtLocalVersion(Field("txtLocalVersion", this)), m_txtRemoteVersion(Field("txtRemoteVersion", this)),
      m_txtStatus(Field("txtStatus", this)), m_txtFileSize(Field("txtFileSize", this)),
      m_txtDownloaded(Field("txtDownloaded", this)), m_downloadProgress(new QProgressBar(this)),
      m_chkUpdatesEnabled(new QCheckBox(QStringLiteral("Disable Automatic Updates"), this)),
      m_btnStart(new QPushButton(this)), m_btnClose(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("AppDownload"));
    m_lblProgram->setObjectName(QStringLiteral("lblProgram"));
    m_downloadProgress->setObjectName(QStringLiteral("downloadProgress"));
    m_downloadProgress->setTextVisible(false);
    m_chkUpdatesEnabled->setObjectName(QStringLiteral("chkUpdatesEnabled"));
    m_btnStart->setObjectName(QStringLiteral("btnStart"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* versions = new QGroupBox(QStringLiteral("Version Information"), this);
    auto* versionLayout = new QGridLayout(versions);
    // Adding a widget to a group's layout makes the group its parent in place of this window.
    versionLayout->addWidget(m_lblProgram, 1, 0);
    versionLayout->addWidget(PlainLabel(QStringLiteral("on your PC"), versions), 0, 1);
    versionLayout->addWidget(PlainLabel(QStringLiteral("on the Internet"), versions), 0, 2);
    versionLayout->addWidget(m_txtLocalVersion, 1, 1);
    versionLayout->addWidget(m_txtRemoteVersion, 1, 2);

    auto* download = new QGroupBox(QStringLiteral("File Download"), this);
    auto* downloadLayout = new QFormLayout(download);
    downloadLayout->addRow(QStringLiteral("Status:"), m_txtStatus);
    downloadLayout->addRow(QStringLiteral("Size:"), m_txtFileSize);
    downloadLayout->addRow(QStringLiteral("Downloaded:"), m_txtDownloaded);
    downloadLayout->addRow(QStringLiteral("Progress:"), m_downloadProgress);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_chkUpdatesEnabled);
    buttons->addStretch();
    buttons->addWidget(m_btnStart);
    buttons->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(versions);
    layout->addWidget(download);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    connect(m_btnStart, &QPushButton::clicked, &m_model, &AppDownloadModel::PressStart);
    connect(m_btnClose, &QPushButton::clicked, &m_model, &AppDownloadModel::PressClose);
    // A tick means disabled, whatever the field is called, so the state is passed on unchanged.
    // The signal is clicked and not toggled because Refresh sets the box from the model, and
    // setChecked does not emit clicked.
    connect(m_chkUpdatesEnabled, &QCheckBox::clicked, &m_model, &AppDownloadModel::SetUpdatesDisabled);
    connect(&m_model, &AppDownloadModel::Changed, this, &AppDownload::Refresh);
    connect(&m_model, &AppDownloadModel::WindowRequested, this, &AppDownload::ShowUpdater);
    connect(&m_model, &AppDownloadModel::SplashRequested, this, &AppDownload::ShowSplash);
    connect(&m_model, &AppDownloadModel::Finished, this, &AppDownload::CloseUpdater);
    // Fills the widgets now, since the model may not emit Changed until its run begins.
    Refresh();
}

AppDownload::~AppDownload()
{
    // The splash is created without a parent, so Qt's ownership does not cover it; deleting null
    // does nothing.
    delete m_splash;
}

void AppDownload::Refresh()
{
    setWindowTitle(m_model.Caption());
    m_lblProgram->setText(m_model.ProgramLabel());
    m_txtLocalVersion->setText(m_model.LocalVersionText());
    m_txtRemoteVersion->setText(m_model.RemoteVersionText());
    m_txtStatus->setText(m_model.StatusText());
    m_txtFileSize->setText(m_model.FileSizeText());
    m_txtDownloaded->setText(m_model.DownloadedText());
    // The maximum goes first: QProgressBar ignores a value outside its range, so a larger value
    // set under the old maximum would be lost.
    m_downloadProgress->setMaximum(m_model.ProgressMaximum());
    m_downloadProgress->setValue(m_model.ProgressValue());
    m_chkUpdatesEnabled->setChecked(m_model.UpdatesDisabled());
    m_btnStart->setText(m_model.StartCaption());
    m_btnStart->setEnabled(m_model.StartEnabled());
    m_btnClose->setEnabled(m_model.CloseEnabled());
    m_btnClose->setVisible(m_model.CloseVisible());
    if (m_splash != nullptr)
        m_splash->SetSkippable(m_model.CanSkipCheck());
}

// A window already on screen keeps the place the operator gave it.
void AppDownload::ShowUpdater()
{
    if (isVisible())
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The size must be settled before rect() is used for centring. On a free area of 1920 by
        // 1080 from 0,0, a window of 440 by 300 has its centre at 219,149 and is moved to 959 -
        // 219 = 740 and 539 - 149 = 390.
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
    // Over the splash while the splash is up.
    if (m_splash != nullptr && m_splash->isVisible()) {
        // Asking for the id creates the native window; before that, windowHandle() would be null
        // for a window that was never shown.
        winId();
        windowHandle()->setTransientParent(m_splash->windowHandle());
    }
    show();
    raise();
}

void AppDownload::ShowSplash(const QString& appName)
{
    if (m_splash == nullptr) {
        m_splash = new frmSplash;
        // Connected only on creation, so that a splash shown again does not send each skip twice.
        connect(m_splash, &frmSplash::SkipRequested, &m_model, &AppDownloadModel::SkipCheck);
    }
    m_splash->DoModal(appName);
    // Refresh passes over the splash while there is none, so a new one gets the current state
    // here.
    m_splash->SetSkippable(m_model.CanSkipCheck());
}

void AppDownload::CloseUpdater()
{
    if (m_splash != nullptr)
        m_splash->close();
    // The model sets its closed state before it emits Finished, so closeEvent accepts this close
    // without pressing Close again.
    close();
}

void AppDownload::closeEvent(QCloseEvent* event)
{
    // The window's own close button closes it as Close does; while busy it stays.
    if (!m_model.Closed()) {
        // PressClose acts before it returns, so asking Closed() again tells whether the model
        // agreed.
        m_model.PressClose();
        if (!m_model.Closed()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
