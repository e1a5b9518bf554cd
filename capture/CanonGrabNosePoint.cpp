#include "capture/CanonGrabNosePoint.h"

#include "capture/CanonCameraOptions.h"
#include "capture/CaptureButtons.h"
#include "capture/CapturePicture.h"
#include "capture/MultiScreenGrab.h"
#include "foundation/RUtilsPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

CanonGrabNosePoint::CanonGrabNosePoint(CanonGrabNosePointModel::CamerasFactory cameras, QWidget* parent)
    : QDialog(parent), m_model(std::move(cameras))
{
    Build();
    // Single-shot and re-armed after each tick, so a slow camera call never has ticks piling up.
    m_heartbeat.setSingleShot(true);
    m_heartbeat.callOnTimeout(this, [this] { Heartbeat(); });
}

CanonGrabNosePoint::~CanonGrabNosePoint() = default;

CanonGrabNosePoint& CanonGrabNosePoint::Program()
{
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
    m_hintFrame = CaptureButtons::MakeHintFrame(this, m_hintText);
    column->addWidget(m_hintFrame);

    m_pictures = new QStackedWidget(this);
    m_pictures->setFixedSize(CanonGrabNosePointModel::PictureSize);
    m_capture = new CapturePicture(m_pictures);
    m_capture->setObjectName(QStringLiteral("Capture"));
    m_grabbed = new CapturePicture(m_pictures);
    m_grabbed->setObjectName(QStringLiteral("Grabbed"));
    m_pictures->addWidget(m_capture);
    m_pictures->addWidget(m_grabbed);
    column->addWidget(m_pictures, 0, Qt::AlignHCenter);
    connect(m_grabbed, &CapturePicture::MouseMoved, this,
            [this](QPointF position) { Do([&] { m_model.MouseOverPicture(position); }); });
    connect(m_grabbed, &CapturePicture::MouseLeft, this, [this] { Do([this] { m_model.MouseOutsidePicture(); }); });
    connect(m_grabbed, &CapturePicture::Clicked, this, [this] { Do([this] { m_model.GrabIt(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_freeze = CaptureButtons::Make(this, "FreezeCmd", QStringLiteral("Live"), true);
    m_grabIt = CaptureButtons::Make(this, "GrabIt", QStringLiteral("OK"), true);
    m_cancel = CaptureButtons::Make(this, "Cancel", QStringLiteral("Cancel"), true);
    for (QPushButton* button : {m_freeze, m_grabIt, m_cancel})
        buttons->addWidget(button);
    column->addLayout(buttons);
    connect(m_freeze, &QPushButton::clicked, this, [this] { Do([this] { m_model.FreezeCmd(); }); });
    connect(m_grabIt, &QPushButton::clicked, this, [this] { Do([this] { m_model.GrabIt(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Do([this] { m_model.Cancel(); }); });

    m_setupPages = new QTabWidget(this);
    m_setupPages->setObjectName(QStringLiteral("SetupPages"));
    const CaptureButtons::GrabAreaPage grabArea = CaptureButtons::AddGrabAreaPage(
        m_setupPages, GrabNosePointModel::SizerMinimum, GrabNosePointModel::SizerMaximum);
    m_sizerLabel = grabArea.sizerLabel;
    m_sizer = grabArea.sizer;
    m_fixedArea = grabArea.fixedArea;
    m_calibrate = grabArea.calibrate;
    connect(m_sizer, &QSlider::valueChanged, this, [this](int value) { Do([&] { m_model.SetCaptureSize(value); }); });
    connect(m_fixedArea, &QCheckBox::toggled, this, [this](bool on) { Do([&] { m_model.SetFixedArea(on); }); });
    connect(m_calibrate, &QCheckBox::toggled, this, [this](bool on) { Do([&] { m_model.SetCalibrateMode(on); }); });

    auto* devicePage = new QWidget(m_setupPages);
    auto* deviceRow = new QHBoxLayout(devicePage);
    auto* deviceLabel = new QLabel(QStringLiteral("Device:"), devicePage);
    deviceLabel->setObjectName(QStringLiteral("Label1"));
    m_deviceList = new QComboBox(devicePage);
    m_deviceList->setObjectName(QStringLiteral("DeviceList"));
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(m_deviceList, 1);
    m_setupPages->addTab(devicePage, QStringLiteral("Device"));
    connect(m_deviceList, &QComboBox::activated, this, [this](int row) { Do([&] { m_model.SelectDevice(row); }); });

    auto* controlsPage = new QWidget(m_setupPages);
    auto* controlRows = new QVBoxLayout(controlsPage);
    auto* zoomRow = new QHBoxLayout;
    auto* zoomLabel = new QLabel(QStringLiteral("Zoom"), controlsPage);
    zoomLabel->setObjectName(QStringLiteral("Label2"));
    m_zoom = new QSlider(Qt::Horizontal, controlsPage);
    m_zoom->setObjectName(QStringLiteral("Zoom"));
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(m_zoom, 1);
    controlRows->addLayout(zoomRow);
    auto* exposureRow = new QHBoxLayout;
    auto* exposureLabel = new QLabel(QStringLiteral("Exposure"), controlsPage);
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
    connect(m_zoom, &QSlider::valueChanged, this, [this](int value) { Do([&] { m_model.SetZoom(value); }); });
    connect(m_compensation, &QComboBox::activated, this,
            [this](int row) { Do([&] { m_model.SelectCompensation(row); }); });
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
    const bool result = m_model.Closed();
    m_grabbed->SetPicture({});
    if (useLiveWindow && unloadLiveWindow)
        MultiScreenGrab::Program(MultiScreenGrab::Kind::Canon).hide();
    m_heartbeat.start(m_model.TimerInterval());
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
    if (m_model.UnloadRequested() && !isVisible()) {
        deleteLater();
        return;
    }
    m_heartbeat.start(m_model.TimerInterval());
}

void CanonGrabNosePoint::Do(const std::function<void()>& action)
{
    if (m_syncing)
        return;
    action();
    Sync();
}

void CanonGrabNosePoint::Sync()
{
    m_syncing = true;
    const CanonGrabNosePointModel& model = m_model;
    const GrabNosePointModel::Hint hint = model.CurrentHint();
    m_hintFrame->setTitle(hint.title);
    m_hintText->setText(hint.text);
    m_capture->SetPicture(model.Preview());
    m_grabbed->SetPicture(model.Grabbed());
    m_pictures->setCurrentWidget(model.ShowsGrabbed() ? m_grabbed : m_capture);
    m_freeze->setText(model.FreezeCaption());
    m_grabIt->setEnabled(model.GrabItEnabled());
    m_status->showMessage(model.Status().trimmed());
    m_setupPages->setVisible(model.SetupVisible());
    m_setupPages->setTabText(2, model.ControlsCaption());
    m_sizer->setValue(model.CaptureSize());
    m_sizer->setEnabled(model.CaptureSizeEnabled());
    m_sizerLabel->setEnabled(model.CaptureSizeEnabled());
    m_fixedArea->setChecked(!model.Settings().AreaCanFloat);
    m_calibrate->setChecked(model.CalibrateMode());
    m_calibrate->setEnabled(model.CalibrateEnabled());
    if (m_deviceList->count() != model.Devices().size()) {
        m_deviceList->clear();
        m_deviceList->addItems(model.Devices());
    }
    m_deviceList->setCurrentIndex(model.SelectedDevice());
    m_zoom->setRange(0, model.ZoomMaximum());
    m_zoom->setValue(model.Zoom());
    if (m_compensation->count() != model.Compensations().size()) {
        m_compensation->clear();
        for (const auto& step : model.Compensations())
            m_compensation->addItem(step.text, step.level);
    }
    m_compensation->setCurrentIndex(model.SelectedCompensation());
    switch (m_model.TakeFocus()) {
    case GrabNosePointModel::Focus::FreezeCmd:
        m_freeze->setDefault(true);
        if (isVisible())
            m_freeze->setFocus();
        break;
    case GrabNosePointModel::Focus::GrabIt:
        m_grabIt->setDefault(true);
        if (isVisible())
            m_grabIt->setFocus();
        break;
    case GrabNosePointModel::Focus::Unchanged:
        break;
    }
    m_syncing = false;
    if (model.Hidden() && isVisible())
        accept();
}

void CanonGrabNosePoint::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (event->key() == Qt::Key_Backspace) {
        Do([this] { m_model.Key(QChar(8)); });
        return;
    }
    if (text.size() == 1 && QStringLiteral("+-fF").contains(text.front())) {
        Do([&] { m_model.Key(text.front()); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void CanonGrabNosePoint::reject()
{
    m_syncing = false;
    m_model.Cancel();
    QDialog::reject();
}
