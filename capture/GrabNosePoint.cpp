/*
 * Builds a modal capture dialog and keeps its widgets in step with the model that holds the
 * capture state. Button presses, clicks on the frozen picture and Backspace go through Do, which
 * runs a model action and then calls Sync to copy the model's answers to the widgets. DoModal
 * opens the model, runs the event loop and closes the model again. The model ends the loop by
 * reporting itself hidden, which Sync turns into accept().
 */
#include "capture/GrabNosePoint.h"

#include "capture/CaptureButtons.h"
#include "capture/CapturePicture.h"
#include "capture/QorCaptureWidget.h"
#include "foundation/RUtilsPlacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using CaptureButtons::DriverButton;
using DriverDialog = QorCapture::DriverDialog;

constexpr int CopyMilliseconds = 100;

} // namespace

// The model is built over *m_ownCapture, so m_ownCapture must stay declared before m_model: it is
// then made first and destroyed last.
GrabNosePoint::GrabNosePoint(QWidget* parent)
    : QDialog(parent), m_ownCapture(std::make_unique<QorCapture>()),
      m_model(std::make_unique<GrabNosePointModel>(*m_ownCapture)), m_area(this, AreaRun())
{
    Build();
}

GrabNosePoint::GrabNosePoint(MultiScreenGrabModel& secondMonitor, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<GrabNosePointModel>(secondMonitor)), m_area(this, AreaRun())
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
    // The dialog follows its size hint, so it grows or shrinks when Sync gives the picture a new
    // fixed size.
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_area.AddHint(column);

    m_pictures = new QStackedWidget(this);
    if (m_model->DualScreen()) {
        m_copyOfImage = new CapturePicture(m_pictures);
        m_copyOfImage->setObjectName(QStringLiteral("CopyOfImage"));
        m_copyOfImage->setFixedSize(GrabNosePointModel::CopyOfImageSize);
        m_pictures->addWidget(m_copyOfImage);
        m_grabTimer.setInterval(CopyMilliseconds);
        // A tick bypasses Do, so it redraws the copy and not the whole window. The timer runs from
        // construction on; Tick does nothing while the model is not live.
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
    m_area.FollowPointer(m_grabbed);
    connect(m_grabbed, &CapturePicture::Clicked, this, [this] { Do([this] { m_model->CaptureSelection(); }); });

    m_area.AddButtonsAndSetup(column, QStringLiteral("Freeze"));
    m_setupPages = m_area.SetupPages();
    connect(m_area.Freeze(), &QPushButton::clicked, this, [this] { Do([this] { m_model->FreezeCmd(); }); });
    connect(m_area.GrabIt(), &QPushButton::clicked, this, [this] { Do([this] { m_model->CaptureSelection(); }); });
    connect(m_area.Cancel(), &QPushButton::clicked, this, [this] { Do([this] { m_model->Cancel(); }); });

    auto* controlsPage = new QWidget(m_setupPages);
    auto* controlsRow = new QHBoxLayout(controlsPage);
    for (const DriverButton& driver : CaptureButtons::DriverButtons()) {
        QPushButton* button =
            CaptureButtons::Make(controlsPage, driver.name, QString::fromLatin1(driver.caption), true);
        button->setAutoDefault(false);
        // The slot is the dialog's enum value, and Sync finds the button the same way; with three
        // slots the values must stay within 0 to 2.
        m_driverButtons[int(driver.dialog)] = button;
        controlsRow->addWidget(button);
        const DriverDialog dialog = driver.dialog;
        connect(button, &QPushButton::clicked, this,
                [this, dialog] { Do([&] { m_model->OpenDriverDialog(dialog); }); });
    }
    m_setupPages->addTab(controlsPage, QStringLiteral("Controls"));
    column->addWidget(m_setupPages);
    m_area.CatchKeys([this](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        Do([this] { m_model->Backspace(); });
        return true;
    });
}

bool GrabNosePoint::DoModal(CaptureSettings& settings)
{
    if (!m_model->Open(settings))
        return false;
    Sync();
    adjustSize();
    RUtils::CentreForm(this);
    // Sync accepts only a visible window, so exec() on a model that is already hidden would wait
    // with nothing to end it.
    if (!m_model->Hidden())
        exec();
    m_model->Closed();
    m_grabbed->SetPicture({});
    return m_model->Result();
}

CaptureAreaControls::Run GrabNosePoint::AreaRun()
{
    return [this](const std::function<void(CaptureAreaModel&)>& action) { Do([&] { action(*m_model); }); };
}

void GrabNosePoint::Do(const std::function<void()>& action)
{
    // Widgets changed by Sync can emit signals that arrive here as new actions; they are dropped
    // so that the model does not change halfway through a Sync.
    if (m_syncing)
        return;
    action();
    Sync();
}

void GrabNosePoint::Sync()
{
    m_syncing = true;
    GrabNosePointModel& model = *m_model;
    const bool frozen = !model.IsLive() && model.IsFrozen();
    m_grabbed->setFixedSize(model.PictureSize());
    m_grabbed->SetPicture(model.Grabbed());
    if (m_capture)
        m_capture->SyncSize();
    m_pictures->setCurrentWidget(frozen      ? static_cast<QWidget*>(m_grabbed)
                                 : m_capture ? static_cast<QWidget*>(m_capture)
                                             : m_copyOfImage);
    m_pictures->setFixedSize(model.PictureSize());
    for (const DriverButton& driver : CaptureButtons::DriverButtons())
        m_driverButtons[int(driver.dialog)]->setEnabled(model.DriverDialogEnabled(driver.dialog));
    m_area.Show(model, model.FreezeCaption(), true);
    m_syncing = false;
    // The visibility test keeps the Sync before exec() from accepting a window that is not shown
    // yet.
    if (model.Hidden() && isVisible())
        accept();
}

void GrabNosePoint::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Qt sends this event when activation is lost as well; isActiveWindow() lets only the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Do([this] { m_model->Activated(); });
}

// Escape and the window's close button arrive here. The model is cancelled directly, not through
// Do, because Sync would answer the hidden model with accept().
void GrabNosePoint::reject()
{
    m_syncing = false;
    m_model->Cancel();
    QDialog::reject();
}
