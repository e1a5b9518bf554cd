#include "capture/CaptureAreaControls.h"

#include "capture/CaptureButtons.h"
#include "capture/CapturePicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

CaptureAreaControls::CaptureAreaControls(QDialog* window, Run run) : m_window(window), m_run(std::move(run)) {}

void CaptureAreaControls::AddHint(QVBoxLayout* column)
{
    m_hintFrame = CaptureButtons::MakeHintFrame(m_window, m_hintText);
    column->addWidget(m_hintFrame);
}

void CaptureAreaControls::FollowPointer(CapturePicture* grabbed)
{
    QObject::connect(grabbed, &CapturePicture::MouseMoved, m_window, [this](QPointF position) {
        m_run([position](CaptureAreaModel& model) { model.MouseOverPicture(position); });
    });
    QObject::connect(grabbed, &CapturePicture::MouseLeft, m_window,
                     [this] { m_run([](CaptureAreaModel& model) { model.MouseOutsidePicture(); }); });
}

void CaptureAreaControls::AddButtonsAndSetup(QVBoxLayout* column, const QString& freezeCaption)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_freeze = CaptureButtons::Make(m_window, "FreezeCmd", freezeCaption, true);
    m_grabIt = CaptureButtons::Make(m_window, "GrabIt", QStringLiteral("OK"), true);
    m_cancel = CaptureButtons::Make(m_window, "Cancel", QStringLiteral("Cancel"), true);
    for (QPushButton* button : {m_freeze, m_grabIt, m_cancel})
        buttons->addWidget(button);
    column->addLayout(buttons);

    m_setupPages = new QTabWidget(m_window);
    m_setupPages->setObjectName(QStringLiteral("SetupPages"));
    const CaptureButtons::GrabAreaPage grabArea =
        CaptureButtons::AddGrabAreaPage(m_setupPages, CaptureAreaModel::SizerMinimum, CaptureAreaModel::SizerMaximum);
    m_sizerLabel = grabArea.sizerLabel;
    m_sizer = grabArea.sizer;
    m_fixedArea = grabArea.fixedArea;
    m_calibrate = grabArea.calibrate;
    QObject::connect(m_sizer, &QSlider::valueChanged, m_window,
                     [this](int value) { m_run([value](CaptureAreaModel& model) { model.SetCaptureSize(value); }); });
    QObject::connect(m_fixedArea, &QCheckBox::toggled, m_window,
                     [this](bool on) { m_run([on](CaptureAreaModel& model) { model.SetFixedArea(on); }); });
    QObject::connect(m_calibrate, &QCheckBox::toggled, m_window,
                     [this](bool on) { m_run([on](CaptureAreaModel& model) { model.SetCalibrateMode(on); }); });

    auto* devicePage = new QWidget(m_setupPages);
    auto* deviceRow = new QHBoxLayout(devicePage);
    auto* deviceLabel = new QLabel(QStringLiteral("Device:"), devicePage);
    deviceLabel->setObjectName(QStringLiteral("Label1"));
    m_deviceList = new QComboBox(devicePage);
    m_deviceList->setObjectName(QStringLiteral("DeviceList"));
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(m_deviceList, 1);
    m_setupPages->addTab(devicePage, QStringLiteral("Device"));
    QObject::connect(m_deviceList, &QComboBox::activated, m_window, [this](int position) {
        m_run([position](CaptureAreaModel& model) { model.SelectDevice(position); });
    });
}

void CaptureAreaControls::Show(CaptureAreaModel& model, const QString& freezeCaption, bool moveFocus)
{
    const CaptureAreaModel::Hint hint = model.CurrentHint();
    m_hintFrame->setTitle(hint.title);
    m_hintText->setText(hint.text);
    m_freeze->setText(freezeCaption);
    m_grabIt->setEnabled(model.GrabItEnabled());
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
    QPushButton* focus = nullptr;
    switch (model.TakeFocus()) {
    case CaptureAreaModel::Focus::FreezeCmd:
        focus = m_freeze;
        break;
    case CaptureAreaModel::Focus::GrabIt:
        focus = m_grabIt;
        break;
    case CaptureAreaModel::Focus::Unchanged:
        break;
    }
    if (focus) {
        focus->setDefault(true);
        if (moveFocus)
            focus->setFocus();
    }
}
