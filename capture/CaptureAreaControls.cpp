/*
 * Builds the shared widgets and keeps them in step with the model in both directions. A user's
 * action becomes a small function that m_run applies to the model, and Show copies the model's
 * answers back into the widgets. AddHint and AddButtonsAndSetup must both have run before the
 * first Show, which uses their widgets without testing the pointers. The signal and key handlers
 * hold this object's address, so it must live as long as they can be called.
 */
#include "capture/CaptureAreaControls.h"

#include "capture/CaptureButtons.h"
#include "capture/CapturePicture.h"
#include "foundation/PlainText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sees the key presses of every control of one window before the control does.
class WindowKeyCatcher : public QObject
{
public:
    // The window is the parent, so the catcher is deleted with it, and Qt then drops the filter
    // from the application.
    WindowKeyCatcher(QWidget* window, std::function<bool(const QKeyEvent&)> keys)
        : QObject(window), m_window(window), m_keys(std::move(keys))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the whole application, so it has to pass over other windows. The
        // widget test must come before the cast, because events also go to objects that are not
        // widgets.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        return m_keys(*static_cast<QKeyEvent*>(event));
    }

private:
    QWidget* m_window;
    std::function<bool(const QKeyEvent&)> m_keys;
};

} // namespace

CaptureAreaControls::CaptureAreaControls(QDialog* window, Run run) : m_window(window), m_run(std::move(run)) {}

void CaptureAreaControls::CatchKeys(std::function<bool(const QKeyEvent&)> windowKeys)
{
    new WindowKeyCatcher(m_window, [this, windowKeys = std::move(windowKeys)](const QKeyEvent& key) {
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier and would not count as unmodified without this
        // mask. Shift+Return keeps its modifier and goes to windowKeys.
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier && m_returnButton) {
            // Return is used up even when the button is disabled, so it cannot press a focused
            // button or reach the dialog instead.
            if (m_returnButton->isEnabled())
                m_returnButton->click();
            return true;
        }
        return windowKeys(key);
    });
}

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
    // Not auto-default: a focused Cancel must not take Return away from the hint's button.
    m_freeze = CaptureButtons::Make(m_window, "FreezeCmd", freezeCaption, false);
    m_grabIt = CaptureButtons::Make(m_window, "GrabIt", QStringLiteral("OK"), false);
    m_cancel = CaptureButtons::Make(m_window, "Cancel", QStringLiteral("Cancel"), false);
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
    // Show sets these controls too. Setting a value that a control already has sends no signal, so
    // the Show after a user's change does not start another round.
    QObject::connect(m_sizer, &QSlider::valueChanged, m_window,
                     [this](int value) { m_run([value](CaptureAreaModel& model) { model.SetCaptureSize(value); }); });
    QObject::connect(m_fixedArea, &QCheckBox::toggled, m_window,
                     [this](bool on) { m_run([on](CaptureAreaModel& model) { model.SetFixedArea(on); }); });
    QObject::connect(m_calibrate, &QCheckBox::toggled, m_window,
                     [this](bool on) { m_run([on](CaptureAreaModel& model) { model.SetCalibrateMode(on); }); });

    auto* devicePage = new QWidget(m_setupPages);
    auto* deviceRow = new QHBoxLayout(devicePage);
    auto* deviceLabel = PlainLabel(QStringLiteral("Device:"), devicePage);
    deviceLabel->setObjectName(QStringLiteral("Label1"));
    m_deviceList = new QComboBox(devicePage);
    m_deviceList->setObjectName(QStringLiteral("DeviceList"));
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(m_deviceList, 1);
    m_setupPages->addTab(devicePage, QStringLiteral("Device"));
    // The activated signal comes only from the user's choice, so neither filling the list nor
    // setCurrentIndex in Show selects a device in the model.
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
    // Tab 2 is the window's own controls tab, so the window has to add it directly after the two
    // made here.
    m_setupPages->setTabText(2, model.ControlsCaption());
    m_sizer->setValue(model.CaptureSize());
    m_sizer->setEnabled(model.CaptureSizeEnabled());
    m_sizerLabel->setEnabled(model.CaptureSizeEnabled());
    // The box says the reverse of the setting: ticked means that the area cannot float.
    m_fixedArea->setChecked(!model.Settings().AreaCanFloat);
    m_calibrate->setChecked(model.CalibrateMode());
    m_calibrate->setEnabled(model.CalibrateEnabled());
    if (m_deviceList->count() != model.Devices().size()) {
        m_deviceList->clear();
        m_deviceList->addItems(model.Devices());
    }
    // Comes after the refill, because clear drops the current entry.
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
    // CatchKeys presses this button; until the first Show has set it, Return is offered to
    // windowKeys.
    m_returnButton = model.IsFrozen() ? m_grabIt : m_freeze;
    m_returnButton->setDefault(true);
    if (focus && moveFocus)
        focus->setFocus();
}
