/*
 * Holds the page's choices apart from any widget and moves them between the image's settings, the
 * registry and the test captures. Init loads them; after that the choosing methods change a member
 * and call CopyToSettings, which writes aspect, style, camera choice and immediate grab into the
 * image's settings. The device and the dual-screen values take another way, staying in members
 * until SaveSettings. Init must come first: without an image, copying, testing and saving do
 * nothing.
 */
#include "capture/QorCapturePropertiesModel.h"

#include "capture/MultiScreenGrabModel.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Registry.h"

namespace {

const QString Settings = QStringLiteral("Settings");

} // namespace

// The row of an entry is the number kept as the style in the settings, so a changed order would
// give stored settings another meaning.
const QStringList& QorCapturePropertiesModel::GrabStyles()
{
    static const QStringList styles{QStringLiteral("Standard"), QStringLiteral("Defined area with click")};
    return styles;
}

// Here too the row is the stored value: 0 is Square, 1 Portrait, 2 the last entry.
const QStringList& QorCapturePropertiesModel::Aspects()
{
    static const QStringList aspects{QStringLiteral("Square"), QStringLiteral("Portrait"),
                                     QStringLiteral("Irregular!")};
    return aspects;
}

QorCapturePropertiesModel::QorCapturePropertiesModel(Testers testers) : m_testers(std::move(testers)) {}

// Loads the page anew; the image and database are kept by pointer and stay the caller's.
void QorCapturePropertiesModel::Init(LbxImage& image, LbxDatabase& database, const QStringList& devices,
                                     const QList<Monitor>& monitors, qint32 mainMonitorHandle)
{
    m_image = &image;
    m_database = &database;
    const CaptureSettings& s = image.Settings;
    // ChooseCanon and ChooseVideoDevice below end in CopyToSettings. Without this flag they would
    // write the page's old immediate-grab value into the very settings that are still being read.
    m_loading = true;
    m_aspect = s.Aspect;
    m_style = s.Style;
    if (s.UseCanon)
        ChooseCanon();
    else
        ChooseVideoDevice();
    m_immediateGrab = s.DoImmediateGrab;
    m_loading = false;

    m_devices = devices;
    // Looked up after the camera choice, which sets the device to -1, so the stored device's row
    // is known in either case. A name that is not in the list gives -1.
    m_device = int(devices.indexOf(Registry::GetString(Settings, QStringLiteral("VideoDevice"), QString())));
    m_dualScreenMode = Registry::GetLong(Settings, QStringLiteral("DualScreenMode"), 0) != 0;
    m_message = MultiScreenGrabModel::WelcomeText();

    m_monitors.clear();
    for (int i = 0; i < monitors.size(); ++i) {
        const Monitor& monitor = monitors.at(i);
        // Counted from 1 for the operator: a second monitor of 1920 by 1080 reads "2.  1920x1080",
        // with the suffix added if the main window is on it.
        QString entry = QStringLiteral("%1.  %2x%3").arg(i + 1).arg(monitor.Width()).arg(monitor.Height());
        if (monitor.Handle() == mainMonitorHandle)
            entry += QStringLiteral(" (this monitor)");
        m_monitors.append(entry);
    }
    m_dualEnabled = monitors.size() > 1;
    // With fewer than two monitors the stored mode is overruled, and a later SaveSettings writes
    // it as 0.
    if (!m_dualEnabled) {
        m_dualScreenMode = false;
        m_monitor = -1;
        return;
    }
    // From a number counted from 1 to a row counted from 0; SaveSettings adds the 1 again, so
    // monitor 2 is row 1 here and 2 in the registry.
    m_monitor = MultiScreenGrabModel::MonitorNumber(monitors, mainMonitorHandle) - 1;
}

void QorCapturePropertiesModel::CopyToSettings()
{
    if (m_loading || m_image == nullptr)
        return;
    CaptureSettings& s = m_image->Settings;
    s.Aspect = m_aspect;
    s.Style = m_style;
    s.UseCanon = m_useCanon;
    s.DoImmediateGrab = m_immediateGrab;
}

// The style must be set before the copy, so that settings and page agree on it. Device -1 also
// makes SaveSettings leave the stored device name alone. Going back to a video device restores
// neither: the operator has to pick a device before a test will run.
void QorCapturePropertiesModel::ChooseCanon()
{
    m_useCanon = true;
    m_style = CaptureSettings::DefinedAreaStyle;
    m_device = -1;
    CopyToSettings();
}

void QorCapturePropertiesModel::ChooseVideoDevice()
{
    m_useCanon = false;
    CopyToSettings();
}

void QorCapturePropertiesModel::SetAspect(int row)
{
    m_aspect = row;
    CopyToSettings();
}

void QorCapturePropertiesModel::SetStyle(int row)
{
    m_style = row;
    CopyToSettings();
}

// The row is not among the values CopyToSettings writes. The device's name enters the settings in
// TestCapture and the registry in SaveSettings.
void QorCapturePropertiesModel::SelectDevice(int row)
{
    m_device = row;
    CopyToSettings();
}

void QorCapturePropertiesModel::SetImmediateGrab(bool on)
{
    m_immediateGrab = on;
    CopyToSettings();
}

void QorCapturePropertiesModel::TestCapture()
{
    if (m_image == nullptr)
        return;
    if (!m_useCanon) {
        // The empty list is asked about first, because the row is normally -1 then too and the
        // operator would get the less helpful message.
        const QString problem = m_devices.isEmpty() ? QStringLiteral("No capture devices present.")
                                : m_device < 0      ? QStringLiteral("No capture device selected.")
                                                    : QString();
        if (!problem.isEmpty()) {
            RUtils::ShowError(problem, QStringLiteral("Test"));
            return;
        }
    }
    try {
        CaptureSettings& s = m_image->Settings;
        if (m_device >= 0 && m_device < m_devices.size())
            s.Device = m_devices.at(m_device);
        s.IsSupervisor = true;
        // The standard test yields no rectangle to keep, so its answer is not used.
        if (m_style == CaptureSettings::StandardStyle) {
            m_testers.standard(s);
            return;
        }
        // The window works on a copy, so a cancelled or failed test leaves the rectangle and
        // camera values as they were.
        CaptureSettings c = s.Clone();
        c.Aspect = m_aspect;
        c.Style = m_style;
        const bool taken = m_useCanon ? m_testers.camera(c) : m_testers.clickToCentre(c);
        if (!taken)
            return;
        s.AreaCanFloat = c.AreaCanFloat;
        s.LeftPos = c.LeftPos;
        s.TopPos = c.TopPos;
        s.Height = c.Height;
        s.Width = c.Width;
        s.Zoom = c.Zoom;
        s.Flash = c.Flash;
        s.RedEye = c.RedEye;
        s.PowerDown = c.PowerDown;
        s.Compensation = c.Compensation;
        // Kept in the page's settings: they reach the database only when the dialog is confirmed.
    } catch (const LbxError&) {
        // A failed test ends without a message of its own; the capture window has shown its own.
    }
}

void QorCapturePropertiesModel::SaveSettings()
{
    if (m_image == nullptr)
        return;
    // Without a valid row the name stored earlier stays.
    if (m_device >= 0 && m_device < m_devices.size())
        Registry::SaveString(Settings, QStringLiteral("VideoDevice"), m_devices.at(m_device));
    QString name;
    m_image->SaveSettings(*m_database, name);
    Registry::SaveLong(Settings, QStringLiteral("DualScreenMode"), Variant(qint32(m_dualScreenMode ? 1 : 0)));
    // The mode was just written as 0 in this case, while the stored message and monitor number
    // survive for a time with two monitors.
    if (!m_dualEnabled)
        return;
    Registry::SaveString(Settings, QStringLiteral("DualScreenMessage"), m_message);
    Registry::SaveLong(Settings, QStringLiteral("DualMonitorNumber"), Variant(qint32(m_monitor + 1)));
}
