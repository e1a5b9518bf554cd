/*
 * Builds the capture window and keeps its widgets in step with the grab model, which holds the
 * state. A click runs one action on the model through Do, and Sync then copies the model's state
 * back into the widgets and closes the window once the model reports itself hidden. DoModal frames
 * the run: open the model, sync, run the dialog, close the model, and return the model's own
 * result. On a second monitor a timer also ticks the model and repaints the copy.
 */
#include "capture/VisitorGrab.h"

#include "capture/CaptureButtons.h"
#include "capture/CapturePicture.h"
#include "capture/QorCaptureWidget.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using CaptureButtons::DriverButton;
using DriverDialog = QorCapture::DriverDialog;

constexpr int CopyMilliseconds = 100;

} // namespace

// The initialisers run in the order the members are declared in the class, so m_ownCapture must
// stay declared before m_model, which is built from it.
VisitorGrab::VisitorGrab(QWidget* parent)
    : QDialog(parent), m_ownCapture(std::make_unique<QorCapture>()),
      m_model(std::make_unique<StandardGrabModel>(*m_ownCapture))
{
    Build();
}

// m_ownCapture stays null here: the model is built over the caller's second-monitor model instead
// of a capture owned by this window.
VisitorGrab::VisitorGrab(MultiScreenGrabModel& secondMonitor, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<StandardGrabModel>(secondMonitor))
{
    Build();
}

VisitorGrab::~VisitorGrab() = default;

void VisitorGrab::Build()
{
    const bool dual = m_model->DualScreen();
    setObjectName(dual ? QStringLiteral("MultiScreenUser") : QStringLiteral("VisitorGrab"));
    setWindowTitle(dual ? QStringLiteral("Grab Image") : QStringLiteral("Image Capture"));
    auto* column = new QVBoxLayout(this);
    // The window follows the size hint of its layout, so it grows and shrinks as Sync shows or
    // hides the options panel.
    column->setSizeConstraint(QLayout::SetFixedSize);
    if (dual) {
        m_copyOfImage = new CapturePicture(this);
        m_copyOfImage->setObjectName(QStringLiteral("CopyOfImage"));
        m_copyOfImage->setFixedSize(CopyOfImageSize);
        column->addWidget(m_copyOfImage);
        m_grabTimer.setInterval(CopyMilliseconds);
        connect(&m_grabTimer, &QTimer::timeout, this, [this] {
            m_model->Tick(CopyOfImageSize);
            m_copyOfImage->SetPicture(m_model->CopyOfImage());
        });
        m_grabTimer.start();
    } else {
        m_capture = new QorCaptureWidget(m_model->Capture(), this);
        column->addWidget(m_capture);
    }

    auto* buttons = new QHBoxLayout;
    m_options = CaptureButtons::Make(this, "Options", QStringLiteral("Options"), false);
    auto* grab = CaptureButtons::Make(this, "Grab", QStringLiteral("Grab"), false);
    grab->setDefault(true);
    auto* cancel = CaptureButtons::Make(this, "Cancel", QStringLiteral("Cancel"), false);
    buttons->addWidget(m_options);
    buttons->addStretch(1);
    buttons->addWidget(grab);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(m_options, &QPushButton::clicked, this, [this] { Do([this] { m_model->ToggleOptions(); }); });
    connect(grab, &QPushButton::clicked, this, [this] {
        // The copy is stopped before the grab, so no further tick can replace the picture if the
        // grab runs an event loop.
        m_grabTimer.stop();
        Do([this] { m_model->Grab(CopyOfImageSize); });
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Do([this] { m_model->Cancel(); }); });

    m_optionsPanel = new QGroupBox(QStringLiteral("Options:"), this);
    m_optionsPanel->setObjectName(QStringLiteral("OptionsPanel"));
    auto* panelRows = new QVBoxLayout(m_optionsPanel);
    auto* deviceRow = new QHBoxLayout;
    auto* deviceLabel = PlainLabel(QStringLiteral("Device:"), m_optionsPanel);
    deviceLabel->setObjectName(QStringLiteral("Label1"));
    m_deviceList = new QComboBox(m_optionsPanel);
    m_deviceList->setObjectName(QStringLiteral("DeviceList"));
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(m_deviceList, 1);
    panelRows->addLayout(deviceRow);
    // Qt emits activated only for a choice by the user, so the setCurrentIndex in Sync does not
    // select the device again.
    connect(m_deviceList, &QComboBox::activated, this,
            [this](int position) { Do([&] { m_model->SelectDevice(position); }); });
    auto* driverRow = new QHBoxLayout;
    for (const DriverButton& driver : CaptureButtons::DriverButtons()) {
        QPushButton* button =
            CaptureButtons::Make(m_optionsPanel, driver.name, QString::fromLatin1(driver.caption), false);
        // The dialog's enum value is the index, so it must stay within 0 to 2 for the
        // three-element array; Sync finds the button by the same index.
        m_driverButtons[int(driver.dialog)] = button;
        driverRow->addWidget(button);
        const DriverDialog dialog = driver.dialog;
        connect(button, &QPushButton::clicked, this,
                [this, dialog] { Do([&] { m_model->OpenDriverDialog(dialog); }); });
    }
    panelRows->addLayout(driverRow);
    column->addWidget(m_optionsPanel);
}

bool VisitorGrab::DoModal()
{
    if (!m_model->Open())
        return false;
    Sync();
    adjustSize();
    RUtils::CentreForm(this);
    // A model already hidden after Open has nothing to wait for. Sync accepts only a visible
    // window, so running exec here would leave the dialog open.
    if (!m_model->Hidden())
        exec();
    m_grabTimer.stop();
    m_model->Closed();
    return m_model->Result();
}

// Runs one user action and then refreshes the widgets. Actions set off by widget changes during
// Sync are dropped, so a refresh cannot feed back into the model.
void VisitorGrab::Do(const std::function<void()>& action)
{
    if (m_syncing)
        return;
    action();
    Sync();
}

void VisitorGrab::Sync()
{
    m_syncing = true;
    const StandardGrabModel& model = *m_model;
    if (m_capture)
        m_capture->SyncSize();
    if (m_deviceList->count() != model.Devices().size()) {
        m_deviceList->clear();
        m_deviceList->addItems(model.Devices());
    }
    m_deviceList->setCurrentIndex(model.SelectedDevice());
    m_options->setText(model.OptionsCaption());
    m_optionsPanel->setVisible(model.OptionsOpen());
    m_optionsPanel->setEnabled(model.OptionsOpen());
    m_optionsPanel->setTitle(model.PanelCaption());
    for (const DriverButton& driver : CaptureButtons::DriverButtons())
        m_driverButtons[int(driver.dialog)]->setEnabled(model.DriverDialogEnabled(driver.dialog));
    m_syncing = false;
    // Accepting merely ends exec; DoModal reads its answer from the model, not from the dialog
    // code.
    if (model.Hidden() && isVisible())
        accept();
}

// Escape and the window's close button arrive here without passing through Do, so the model is
// told before the dialog closes.
void VisitorGrab::reject()
{
    m_model->Cancel();
    QDialog::reject();
}
