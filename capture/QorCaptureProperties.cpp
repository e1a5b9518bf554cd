/*
 * Builds the widgets of the settings page and ties them to the model, which holds the values and
 * the rules. An operator's action goes through Do to a model method, and Sync then writes the
 * model's state back into the widgets, so that side effects such as a cleared device show at once.
 * While the code itself fills or sets widgets, m_syncing is true and Do drops the signals this
 * causes. The device and monitor lists stay empty until Init has filled the model.
 */
#include "capture/QorCaptureProperties.h"

#include "capture/CanonGrabNosePoint.h"
#include "capture/GrabNosePoint.h"
#include "capture/QorCapture.h"
#include "capture/VisitorGrab.h"
#include "foundation/Monitors.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Stands in when the caller gives no testers. The answer of each DoModal tells the model whether a
// photo was taken, and so whether tested values may be taken over.
QorCapturePropertiesModel::Testers ProgramTesters()
{
    // The braces fill Testers by position: standard, clickToCentre, camera. All three have the
    // same type, so a swapped pair would still compile and open the wrong window.
    return {
        [](CaptureSettings&) {
            // This window is handed none of the page's settings, unlike the other two.
            VisitorGrab window(RUtils::MainWindow());
            return window.DoModal();
        },
        [](CaptureSettings& settings) {
            GrabNosePoint window(RUtils::MainWindow());
            return window.DoModal(settings);
        },
        // The test leaves the visitor's monitor alone.
        [](CaptureSettings& settings) { return CanonGrabNosePoint::Program().DoModal(settings, false, true); },
    };
}

QLabel* Label(const QString& text, const char* name, QWidget* parent)
{
    auto* label = PlainLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// Only testers.standard is checked: without it the whole set is replaced by the program's windows,
// so a caller with testers of its own must fill all three. The model is built before the body
// runs, because the combo boxes and connections below use it or its fixed lists.
QorCaptureProperties::QorCaptureProperties(QWidget* parent, QorCapturePropertiesModel::Testers testers)
    : QWidget(parent), m_model(testers.standard ? std::move(testers) : ProgramTesters())
{
    setObjectName(QStringLiteral("QorCaptureProperties"));
    auto* column = new QVBoxLayout(this);
    m_useWdm = new QRadioButton(QStringLiteral("Use Standard Windows Device"), this);
    m_useWdm->setObjectName(QStringLiteral("UseWDM"));
    m_useCanon = new QRadioButton(QStringLiteral("Use Canon Camera"), this);
    m_useCanon->setObjectName(QStringLiteral("UseCanon"));
    column->addWidget(m_useWdm);
    column->addWidget(m_useCanon);

    auto* rows = new QFormLayout;
    m_deviceList = new QListWidget(this);
    m_deviceList->setObjectName(QStringLiteral("DeviceList"));
    // Room for about five device names; a longer list scrolls.
    m_deviceList->setMaximumHeight(m_deviceList->fontMetrics().lineSpacing() * 5);
    rows->addRow(Label(QStringLiteral("Device:"), "Label2", this), m_deviceList);
    m_grabStyle = new QComboBox(this);
    m_grabStyle->setObjectName(QStringLiteral("GrabStyle"));
    m_grabStyle->addItems(QorCapturePropertiesModel::GrabStyles());
    rows->addRow(Label(QStringLiteral("Style"), "Label3", this), m_grabStyle);
    m_aspect = new QComboBox(this);
    m_aspect->setObjectName(QStringLiteral("Aspect"));
    m_aspect->addItems(QorCapturePropertiesModel::Aspects());
    rows->addRow(Label(QStringLiteral("Capture Aspect Ratio:"), "Label1", this), m_aspect);
    column->addLayout(rows);

    auto* testRow = new QHBoxLayout;
    m_immediateGrab = new QCheckBox(QStringLiteral("Do Immediate Grab"), this);
    m_immediateGrab->setObjectName(QStringLiteral("chkImmediateGrab"));
    m_test = new QPushButton(QStringLiteral("Test..."), this);
    m_test->setObjectName(QStringLiteral("TestCapture"));
    m_test->setToolTip(QStringLiteral("Tests image capture options"));
    testRow->addWidget(m_immediateGrab);
    testRow->addStretch(1);
    testRow->addWidget(m_test);
    column->addLayout(testRow);

    m_dualSettings = new QGroupBox(QStringLiteral("Dual Screen Display"), this);
    m_dualSettings->setObjectName(QStringLiteral("DualSettings"));
    auto* dualRows = new QFormLayout(m_dualSettings);
    // The dual-screen widgets are children of the group box, so disabling the group in Sync also
    // disables the monitor list and the message, which have no setEnabled of their own.
    m_dualScreenMode = new QCheckBox(QStringLiteral("Enable Dual Screen Capture"), m_dualSettings);
    m_dualScreenMode->setObjectName(QStringLiteral("DualScreenMode"));
    dualRows->addRow(m_dualScreenMode);
    m_dualMonitorList = new QComboBox(m_dualSettings);
    m_dualMonitorList->setObjectName(QStringLiteral("DualMonitorList"));
    dualRows->addRow(Label(QStringLiteral("Screen for Capture:"), "Label5", m_dualSettings), m_dualMonitorList);
    m_message = new QLineEdit(m_dualSettings);
    m_message->setObjectName(QStringLiteral("MultiScreenMessage"));
    dualRows->addRow(Label(QStringLiteral("Dual Screen Message:"), "Label4", m_dualSettings), m_message);
    column->addWidget(m_dualSettings);
    column->addStretch(1);

    // clicked, activated and textEdited are not emitted when code calls setChecked,
    // setCurrentIndex or setText, so these connections answer the operator and not Sync.
    connect(m_useWdm, &QRadioButton::clicked, this, [this] { Do([this] { m_model.ChooseVideoDevice(); }); });
    connect(m_useCanon, &QRadioButton::clicked, this, [this] { Do([this] { m_model.ChooseCanon(); }); });
    // currentRowChanged, in contrast, also fires when code changes the row; clearing a filled list
    // reports row -1, for example. Without the m_syncing check in Do that would overwrite the
    // model's device.
    connect(m_deviceList, &QListWidget::currentRowChanged, this,
            [this](int row) { Do([&] { m_model.SelectDevice(row); }); });
    connect(m_grabStyle, &QComboBox::activated, this, [this](int row) { Do([&] { m_model.SetStyle(row); }); });
    connect(m_aspect, &QComboBox::activated, this, [this](int row) { Do([&] { m_model.SetAspect(row); }); });
    connect(m_immediateGrab, &QCheckBox::clicked, this, [this](bool on) { Do([&] { m_model.SetImmediateGrab(on); }); });
    connect(m_test, &QPushButton::clicked, this, [this] { Do([this] { m_model.TestCapture(); }); });
    connect(m_dualScreenMode, &QCheckBox::clicked, this,
            [this](bool on) { Do([&] { m_model.SetDualScreenMode(on); }); });
    connect(m_dualMonitorList, &QComboBox::activated, this,
            [this](int row) { Do([&] { m_model.SelectMonitor(row); }); });
    connect(m_message, &QLineEdit::textEdited, this,
            [this](const QString& text) { Do([&] { m_model.SetMessage(text); }); });
}

QorCaptureProperties::~QorCaptureProperties() = default;

// Collects the system's devices and monitors and passes them to the other Init. The capture object
// is needed only for the device names; it is never connected and ends with this call.
void QorCaptureProperties::Init(LbxImage& image, LbxDatabase& database)
{
    const QorCapture capture;
    const Monitors* monitors = RUtils::MonitorList();
    const QList<Monitor> items = monitors ? monitors->Items() : QList<Monitor>();
    // Without a monitor list the handle is 0 and the list empty, which the model treats like a PC
    // with one monitor: the dual-screen part is disabled.
    const qint32 main = monitors ? monitors->GetMonitorFromWindow(RUtils::MainWindow(), Monitors::DefaultToNull) : 0;
    Init(image, database, capture.DeviceNames(), items, main);
}

// The model comes first, since both lists are filled from its entries. It keeps pointers to image
// and database, so both must outlive the use of this page.
void QorCaptureProperties::Init(LbxImage& image, LbxDatabase& database, const QStringList& devices,
                                const QList<Monitor>& monitors, qint32 mainMonitorHandle)
{
    m_model.Init(image, database, devices, monitors, mainMonitorHandle);
    // Clearing and filling the lists moves their current rows; the flag keeps those changes from
    // reaching the model, whose selection Sync then shows.
    m_syncing = true;
    m_deviceList->clear();
    m_deviceList->addItems(m_model.Devices());
    m_dualMonitorList->clear();
    m_dualMonitorList->addItems(m_model.MonitorEntries());
    m_syncing = false;
    Sync();
}

void QorCaptureProperties::SaveSettings()
{
    m_model.SaveSettings();
}

// The single way from a widget to the model. The action runs to its end before Sync, so for a test
// the page is refreshed only after the capture window has returned.
void QorCaptureProperties::Do(const std::function<void()>& action)
{
    if (m_syncing)
        return;
    action();
    Sync();
}

// Brings the widgets in line with the model and never changes the model. It ends by setting
// m_syncing to false, whatever it was before, so it must not be called from within another guarded
// stretch.
void QorCaptureProperties::Sync()
{
    m_syncing = true;
    // The two radio buttons share a parent and exclude each other, and Qt does not let the checked
    // one be unchecked directly. Checking either one clears the other, so the pair comes out right
    // in both cases.
    m_useCanon->setChecked(m_model.UseCanon());
    m_useWdm->setChecked(!m_model.UseCanon());
    m_deviceList->setCurrentRow(m_model.SelectedDevice());
    // In a list widget the current row and the selection are separate things; with no device
    // chosen the highlight has to go as well.
    if (m_model.SelectedDevice() < 0)
        m_deviceList->clearSelection();
    m_deviceList->setEnabled(m_model.ListsEnabled());
    m_grabStyle->setCurrentIndex(m_model.Style());
    m_grabStyle->setEnabled(m_model.ListsEnabled());
    m_aspect->setCurrentIndex(m_model.Aspect());
    m_immediateGrab->setChecked(m_model.ImmediateGrab());
    m_immediateGrab->setEnabled(m_model.ImmediateGrabEnabled());
    m_dualSettings->setEnabled(m_model.DualEnabled());
    m_dualScreenMode->setEnabled(m_model.DualEnabled());
    m_dualScreenMode->setChecked(m_model.DualScreenMode());
    // Row -1, the model's value with fewer than two monitors, leaves the combo box without a
    // choice.
    m_dualMonitorList->setCurrentIndex(m_model.SelectedMonitor());
    // setText moves the cursor to the end. While the operator types, the model already holds the
    // same text, so skipping the call keeps the cursor where it is, even in the middle of a word.
    if (m_message->text() != m_model.Message())
        m_message->setText(m_model.Message());
    m_syncing = false;
}
