#include "capture/GrabNosePoint.h"

#include "capture/CaptureButtons.h"
#include "capture/CapturePicture.h"
#include "capture/QorCaptureWidget.h"
#include "foundation/RUtilsPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using CaptureButtons::DriverButton;
using DriverDialog = QorCapture::DriverDialog;

constexpr int CopyMilliseconds = 100;

} // namespace

GrabNosePoint::GrabNosePoint(QWidget* parent)
    : QDialog(parent), m_ownCapture(std::make_unique<QorCapture>()),
      m_model(std::make_unique<GrabNosePointModel>(*m_ownCapture))
{
    Build();
}

GrabNosePoint::GrabNosePoint(MultiScreenGrabModel& secondMonitor, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<GrabNosePointModel>(secondMonitor))
{
    Build();
}

GrabNosePoint::~GrabNosePoint() = default;

void GrabNosePoint::Build()
{
    setObjectName(m_model->DualScreen() ? QStringLiteral("MultiGrabNosePoint") : QStringLiteral("GrabNosePoint"));
    setWindowTitle(QStringLiteral("Image Capture"));
    setMouseTracking(true);
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_hintFrame = CaptureButtons::MakeHintFrame(this, m_hintText);
    column->addWidget(m_hintFrame);

    m_pictures = new QStackedWidget(this);
    if (m_model->DualScreen()) {
        m_copyOfImage = new CapturePicture(m_pictures);
        m_copyOfImage->setObjectName(QStringLiteral("CopyOfImage"));
        m_copyOfImage->setFixedSize(GrabNosePointModel::CopyOfImageSize);
        m_pictures->addWidget(m_copyOfImage);
        m_grabTimer.setInterval(CopyMilliseconds);
        connect(&m_grabTimer, &QTimer::timeout, this, [this] {
            m_model->Tick();
            m_copyOfImage->SetPicture(m_model->CopyOfImage());
        });
        m_grabTimer.start();
    } else {
        m_capture = new QorCaptureWidget(m_model->Capture(), m_pictures);
        m_pictures->addWidget(m_capture);
    }
    m_grabbed = new CapturePicture(m_pictures);
    m_grabbed->setObjectName(QStringLiteral("Grabbed"));
    m_pictures->addWidget(m_grabbed);
    column->addWidget(m_pictures, 0, Qt::AlignHCenter);
    connect(m_grabbed, &CapturePicture::MouseMoved, this,
            [this](QPointF position) { Do([&] { m_model->MouseOverPicture(position); }); });
    connect(m_grabbed, &CapturePicture::MouseLeft, this, [this] { Do([this] { m_model->MouseOutsidePicture(); }); });
    connect(m_grabbed, &CapturePicture::Clicked, this, [this] { Do([this] { m_model->CaptureSelection(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_freeze = CaptureButtons::Make(this, "FreezeCmd", QStringLiteral("Freeze"), true);
    m_grabIt = CaptureButtons::Make(this, "GrabIt", QStringLiteral("OK"), true);
    m_cancel = CaptureButtons::Make(this, "Cancel", QStringLiteral("Cancel"), true);
    for (QPushButton* button : {m_freeze, m_grabIt, m_cancel})
        buttons->addWidget(button);
    column->addLayout(buttons);
    connect(m_freeze, &QPushButton::clicked, this, [this] { Do([this] { m_model->FreezeCmd(); }); });
    connect(m_grabIt, &QPushButton::clicked, this, [this] { Do([this] { m_model->CaptureSelection(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Do([this] { m_model->Cancel(); }); });

    m_setupPages = new QTabWidget(this);
    m_setupPages->setObjectName(QStringLiteral("SetupPages"));
    const CaptureButtons::GrabAreaPage grabArea = CaptureButtons::AddGrabAreaPage(
        m_setupPages, GrabNosePointModel::SizerMinimum, GrabNosePointModel::SizerMaximum);
    m_sizerLabel = grabArea.sizerLabel;
    m_sizer = grabArea.sizer;
    m_fixedArea = grabArea.fixedArea;
    m_calibrate = grabArea.calibrate;
    connect(m_sizer, &QSlider::valueChanged, this, [this](int value) { Do([&] { m_model->SetCaptureSize(value); }); });
    connect(m_fixedArea, &QCheckBox::toggled, this, [this](bool on) { Do([&] { m_model->SetFixedArea(on); }); });
    connect(m_calibrate, &QCheckBox::toggled, this, [this](bool on) { Do([&] { m_model->SetCalibrateMode(on); }); });

    auto* devicePage = new QWidget(m_setupPages);
    auto* deviceRow = new QHBoxLayout(devicePage);
    auto* deviceLabel = new QLabel(QStringLiteral("Device:"), devicePage);
    deviceLabel->setObjectName(QStringLiteral("Label1"));
    m_deviceList = new QComboBox(devicePage);
    m_deviceList->setObjectName(QStringLiteral("DeviceList"));
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(m_deviceList, 1);
    m_setupPages->addTab(devicePage, QStringLiteral("Device"));
    connect(m_deviceList, &QComboBox::activated, this,
            [this](int position) { Do([&] { m_model->SelectDevice(position); }); });

    auto* controlsPage = new QWidget(m_setupPages);
    auto* controlsRow = new QHBoxLayout(controlsPage);
    for (const DriverButton& driver : CaptureButtons::DriverButtons()) {
        QPushButton* button =
            CaptureButtons::Make(controlsPage, driver.name, QString::fromLatin1(driver.caption), true);
        button->setAutoDefault(false);
        m_driverButtons[int(driver.dialog)] = button;
        controlsRow->addWidget(button);
        const DriverDialog dialog = driver.dialog;
        connect(button, &QPushButton::clicked, this,
                [this, dialog] { Do([&] { m_model->OpenDriverDialog(dialog); }); });
    }
    m_setupPages->addTab(controlsPage, QStringLiteral("Controls"));
    column->addWidget(m_setupPages);
}

bool GrabNosePoint::DoModal(CaptureSettings& settings)
{
    if (!m_model->Open(settings))
        return false;
    Sync();
    adjustSize();
    RUtils::CentreForm(this);
    if (!m_model->Hidden())
        exec();
    m_model->Closed();
    m_grabbed->SetPicture({});
    return m_model->Result();
}

void GrabNosePoint::Do(const std::function<void()>& action)
{
    if (m_syncing)
        return;
    action();
    Sync();
}

void GrabNosePoint::Sync()
{
    m_syncing = true;
    const GrabNosePointModel& model = *m_model;
    const GrabNosePointModel::Hint hint = model.CurrentHint();
    m_hintFrame->setTitle(hint.title);
    m_hintText->setText(hint.text);
    const bool frozen = !model.IsLive() && model.IsFrozen();
    m_grabbed->setFixedSize(model.PictureSize());
    m_grabbed->SetPicture(model.Grabbed());
    if (m_capture)
        m_capture->SyncSize();
    m_pictures->setCurrentWidget(frozen      ? static_cast<QWidget*>(m_grabbed)
                                 : m_capture ? static_cast<QWidget*>(m_capture)
                                             : m_copyOfImage);
    m_pictures->setFixedSize(model.PictureSize());
    m_freeze->setText(model.FreezeCaption());
    m_grabIt->setEnabled(model.GrabItEnabled());
    m_setupPages->setVisible(model.SetupVisible());
    m_setupPages->setTabText(2, model.ControlsCaption());
    m_sizer->setValue(model.CaptureSize());
    m_sizer->setEnabled(model.CaptureSizeEnabled());
    m_sizerLabel->setEnabled(model.CaptureSizeEnabled());
    if (m_deviceList->count() != model.Devices().size()) {
        m_deviceList->clear();
        m_deviceList->addItems(model.Devices());
    }
    m_deviceList->setCurrentIndex(model.SelectedDevice());
    m_fixedArea->setChecked(!model.Settings().AreaCanFloat);
    m_calibrate->setChecked(model.CalibrateMode());
    m_calibrate->setEnabled(model.CalibrateEnabled());
    for (const DriverButton& driver : CaptureButtons::DriverButtons())
        m_driverButtons[int(driver.dialog)]->setEnabled(model.DriverDialogEnabled(driver.dialog));
    switch (m_model->TakeFocus()) {
    case GrabNosePointModel::Focus::FreezeCmd:
        m_freeze->setDefault(true);
        m_freeze->setFocus();
        break;
    case GrabNosePointModel::Focus::GrabIt:
        m_grabIt->setDefault(true);
        m_grabIt->setFocus();
        break;
    case GrabNosePointModel::Focus::Unchanged:
        break;
    }
    m_syncing = false;
    if (model.Hidden() && isVisible())
        accept();
}

void GrabNosePoint::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) {
        Do([this] { m_model->Backspace(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void GrabNosePoint::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Do([this] { m_model->Activated(); });
}

void GrabNosePoint::reject()
{
    m_syncing = false;
    m_model->Cancel();
    QDialog::reject();
}
