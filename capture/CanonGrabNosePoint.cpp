/*
 * Puts the capture model on screen and feeds it user input and timer ticks. Handlers go through
 * Do, which runs one model call and then Sync, which copies the model's state into the widgets and
 * closes the dialog once the model is hidden. DoModal opens the model, starts the timer, waits in
 * exec and finishes with Closed. The timer then starts again, because Heartbeat watches a kept
 * camera until the model asks for the window to be unloaded.
 */
#include "capture/CanonGrabNosePoint.h"

#include "capture/CanonCameraOptions.h"
#include "capture/CaptureButtons.h"
#include "capture/CapturePicture.h"
#include "capture/MultiScreenGrab.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The area controls get a callback that wraps their model calls in Do, so Sync shows their changes
// like the window's own. The timer is only set up here; DoModal starts it.
CanonGrabNosePoint::CanonGrabNosePoint(CanonGrabNosePointModel::CamerasFactory cameras, QWidget* parent)
    : QDialog(parent), m_model(std::move(cameras)),
      m_area(this, [this](const std::function<void(CaptureAreaModel&)>& action) { Do([&] { action(m_model); }); })
{
    Build();
    // Single-shot and re-armed after each tick, so a slow camera call never has ticks piling up.
    m_heartbeat.setSingleShot(true);
    m_heartbeat.callOnTimeout(this, [this] { Heartbeat(); });
}

CanonGrabNosePoint::~CanonGrabNosePoint() = default;

CanonGrabNosePoint& CanonGrabNosePoint::Program()
{
    // The guarded pointer turns null when the window has deleted itself, so the next call makes a
    // new one.
    static QPointer<CanonGrabNosePoint> window;
    if (!window)
        window = new CanonGrabNosePoint({}, RUtils::MainWindow());
    return *window;
}

void CanonGrabNosePoint::Build()
{
    setObjectName(QStringLiteral("CanonGrabNosePoint"));
    setWindowTitle(QStringLiteral("Image Capture"));
    setMouseTracking(true);
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    m_area.AddHint(column);

    m_pictures = new QStackedWidget(this);
    m_pictures->setFixedSize(CanonGrabNosePointModel::PictureSize);
    m_capture = new CapturePicture(m_pictures);
    m_capture->setObjectName(QStringLiteral("Capture"));
    m_grabbed = new CapturePicture(m_pictures);
    m_grabbed->setObjectName(QStringLiteral("Grabbed"));
    m_pictures->addWidget(m_capture);
    m_pictures->addWidget(m_grabbed);
    column->addWidget(m_pictures, 0, Qt::AlignHCenter);
    m_area.FollowPointer(m_grabbed);
    connect(m_grabbed, &CapturePicture::Clicked, this, [this] { Do([this] { m_model.GrabIt(); }); });

    m_area.AddButtonsAndSetup(column, QStringLiteral("Live"));
    m_setupPages = m_area.SetupPages();
    connect(m_area.Freeze(), &QPushButton::clicked, this, [this] { Do([this] { m_model.FreezeCmd(); }); });
    connect(m_area.GrabIt(), &QPushButton::clicked, this, [this] { Do([this] { m_model.GrabIt(); }); });
    connect(m_area.Cancel(), &QPushButton::clicked, this, [this] { Do([this] { m_model.Cancel(); }); });
    m_area.CatchKeys([this](const QKeyEvent& key) { return WindowKey(key); });

    auto* controlsPage = new QWidget(m_setupPages);
    auto* controlRows = new QVBoxLayout(controlsPage);
    auto* zoomRow = new QHBoxLayout;
    auto* zoomLabel = PlainLabel(QStringLiteral("Zoom"), controlsPage);
    zoomLabel->setObjectName(QStringLiteral("Label2"));
    m_zoom = new QSlider(Qt::Horizontal, controlsPage);
    m_zoom->setObjectName(QStringLiteral("Zoom"));
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(m_zoom, 1);
    controlRows->addLayout(zoomRow);
    auto* exposureRow = new QHBoxLayout;
    auto* exposureLabel = PlainLabel(QStringLiteral("Exposure"), controlsPage);
    exposureLabel->setObjectName(QStringLiteral("Label3"));
    m_compensation = new QComboBox(controlsPage);
    m_compensation->setObjectName(QStringLiteral("Compensation"));
    m_deviceOptions = CaptureButtons::Make(controlsPage, "DeviceOptions", QStringLiteral("Device..."), false);
    exposureRow->addWidget(exposureLabel);
    exposureRow->addWidget(m_compensation, 1);
    exposureRow->addWidget(m_deviceOptions);
    controlRows->addLayout(exposureRow);
    m_setupPages->addTab(controlsPage, QStringLiteral("Controls"));
    column->addWidget(m_setupPages);
    // valueChanged also fires when Sync moves the slider; Do drops that call while m_syncing is
    // set.
    connect(m_zoom, &QSlider::valueChanged, this, [this](int value) { Do([&] { m_model.SetZoom(value); }); });
    // activated fires only for a choice by the user, not for setCurrentIndex in Sync.
    connect(m_compensation, &QComboBox::activated, this,
            [this](int row) { Do([&] { m_model.SelectCompensation(row); }); });
    // The model decides when the dialog is shown: it reads the quality levels first and applies
    // the settings only when DoModal returns true.
    connect(m_deviceOptions, &QPushButton::clicked, this, [this] {
        Do([this] {
            m_model.OpenDeviceOptions([this](CaptureSettings& settings) {
                CanonCameraOptions options(this);
                return options.DoModal(settings);
            });
        });
    });

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setSizeGripEnabled(false);
    column->addWidget(m_status);
}

bool CanonGrabNosePoint::DoModal(CaptureSettings& settings, bool useLiveWindow, bool unloadLiveWindow)
{
    std::function<void(const QImage&)> liveView;
    if (useLiveWindow)
        liveView = [](const QImage& picture) {
            MultiScreenGrab::Program(MultiScreenGrab::Kind::Canon).SetCanonPicture(picture);
        };
    const bool opened = m_model.Open(settings, std::move(liveView));
    if (!opened) {
        if (useLiveWindow)
            MultiScreenGrab::Program(MultiScreenGrab::Kind::Canon).hide();
        return false;
    }
    Sync();
    adjustSize();
    RUtils::CentreForm(this);
    m_heartbeat.start(m_model.TimerInterval());
    if (!m_model.Hidden())
        exec();
    // Closed sets the slower interval and the power-down time, so it must run before the timer is
    // started again.
    const bool result = m_model.Closed();
    m_grabbed->SetPicture({});
    if (useLiveWindow && unloadLiveWindow)
        MultiScreenGrab::Program(MultiScreenGrab::Kind::Canon).hide();
    m_heartbeat.start(m_model.TimerInterval());
    // Set by Closed when the camera was given back at once. deleteLater waits for the event loop,
    // as this method is still running on the window.
    if (m_model.UnloadRequested())
        deleteLater();
    return result;
}

void CanonGrabNosePoint::Heartbeat()
{
    // A search first lets pending window events run, so a button pressed meanwhile goes first.
    if (m_model.State() == CanonGrabNosePointModel::SearchDue)
        QCoreApplication::processEvents();
    Do([this] { m_model.Tick(); });
    // The kept camera has been given back. Returning here leaves the timer unarmed while the
    // deletion is pending.
    if (m_model.UnloadRequested() && !isVisible()) {
        deleteLater();
        return;
    }
    m_heartbeat.start(m_model.TimerInterval());
}

void CanonGrabNosePoint::Do(const std::function<void()>& action)
{
    // Filling the widgets in Sync emits signals that lead back here; without this test a
    // half-updated slider would send its value to the camera.
    if (m_syncing)
        return;
    action();
    Sync();
}

void CanonGrabNosePoint::Sync()
{
    m_syncing = true;
    CanonGrabNosePointModel& model = m_model;
    m_capture->SetPicture(model.Preview());
    m_grabbed->SetPicture(model.Grabbed());
    m_pictures->setCurrentWidget(model.ShowsGrabbed() ? m_grabbed : m_capture);
    m_status->showMessage(model.Status().trimmed());
    // Range before value: the slider clamps to its range, so a zoom of 8 set while the maximum was
    // still 1 would end as 1.
    m_zoom->setRange(0, model.ZoomMaximum());
    m_zoom->setValue(model.Zoom());
    if (m_compensation->count() != model.Compensations().size()) {
        m_compensation->clear();
        for (const auto& step : model.Compensations())
            m_compensation->addItem(step.text, step.level);
    }
    m_compensation->setCurrentIndex(model.SelectedCompensation());
    m_area.Show(model, model.FreezeCaption(), isVisible());
    m_syncing = false;
    // accept ends the exec in DoModal; a window already hidden has none to end.
    if (model.Hidden() && isVisible())
        accept();
}

bool CanonGrabNosePoint::WindowKey(const QKeyEvent& key)
{
    const QString text = key.text();
    if (key.key() == Qt::Key_Backspace) {
        Do([this] { m_model.Key(QChar(8)); });
        return true;
    }
    // The length is tested first because front() needs a non-empty text, and keys such as Shift
    // have none.
    if (text.size() == 1 && QStringLiteral("+-fF").contains(text.front())) {
        Do([&] { m_model.Key(text.front()); });
        return true;
    }
    return false;
}

// The model is called directly rather than through Do, since Sync would see it hidden and call
// accept before the dialog is rejected. DoModal takes its result from Closed, not from the dialog
// code.
void CanonGrabNosePoint::reject()
{
    m_syncing = false;
    m_model.Cancel();
    QDialog::reject();
}
