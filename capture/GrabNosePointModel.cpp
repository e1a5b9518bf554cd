/*
 * Runs the capture as a small state machine: live video, then a frozen frame, then either a
 * written photo or live video again. Open picks the device and goes live, Freeze keeps one frame
 * and disconnects the device, and CaptureSelection writes the chosen area or, when calibrating,
 * stores its position. Open must come first, because the other steps work on the settings it
 * points to. With a second monitor, that monitor's model supplies the frames and starts and stops
 * the video.
 */
#include "capture/GrabNosePointModel.h"

#include "capture/CapturePhoto.h"
#include "capture/DeviceFormatSetting.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/TextHelpers.h"

#include <cmath>

namespace {

struct DriverMessage
{
    const char* text;
    const char* title;
};

// OpenDriverDialog indexes this table with the dialog's enum value, so the rows must keep the
// order of that enum.
const DriverMessage DriverMessages[] = {
    {"You can only change the source when the camera is live", "Source..."},
    {"You can only change the format when the camera is live", "Format..."},
    {"You can only change the display when the camera is live", "Display..."},
};

} // namespace

GrabNosePointModel::GrabNosePointModel(QorCapture& capture) : m_capture(capture) {}

GrabNosePointModel::GrabNosePointModel(MultiScreenGrabModel& secondMonitor)
    : m_capture(secondMonitor.Video()), m_secondMonitor(&secondMonitor)
{}

bool GrabNosePointModel::Open(CaptureSettings& settings)
{
    m_settings = &settings;
    m_result = false;
    m_hidden = false;
    CapturePhoto::Discard();
    if (!DualScreen())
        settings.Height = qMax(settings.Height, LowestHeight);
    m_devices = m_capture.DeviceNames();
    if (m_devices.isEmpty()) {
        QorCapture::ReportNoDevices();
        return false;
    }
    // Position 0 stands when no name matches, so a saved device that is no longer present falls
    // back to the first one.
    int position = 0;
    for (int i = 0; i < m_devices.size(); ++i) {
        if (RUtils::SameText(m_devices.at(i), settings.Device)) {
            position = i;
            break;
        }
    }
    // After Closed the model is not live, so this only connects and records the device; GoLive
    // then runs DeviceChanged again to start the video.
    SelectDevice(position);
    // Halves round to the even number in the default rounding mode: 240.5 gives 240 and 241.5
    // gives 242.
    m_captureSize = int(std::nearbyint(settings.Height));
    GoLive();
    return true;
}

void GrabNosePointModel::Activated()
{
    // From live only: a second activation (after a message box) must not go back to live.
    if (!DualScreen() && m_settings && m_settings->DoImmediateGrab && m_isLive)
        FreezeCmd();
}

void GrabNosePointModel::Closed()
{
    m_frame = QImage();
    m_darkened = QImage();
    m_grabbed = QImage();
    m_copyOfImage = QImage();
    m_isLive = false;
    if (m_secondMonitor)
        m_secondMonitor->StopVideo();
    else
        m_capture.Disconnect();
}

void GrabNosePointModel::SelectDevice(int position)
{
    if (position < 0 || position >= m_devices.size())
        return;
    m_selected = position;
    DeviceChanged();
}

void GrabNosePointModel::DeviceChanged()
{
    const auto index = qint16(m_selected);
    try {
        if (m_secondMonitor && m_isLive) {
            m_secondMonitor->StartVideo(index);
        } else if (m_isLive) {
            // The preview is off while the device is connected and its format loaded, and comes on
            // only once both are done.
            m_capture.SetPreview(false);
            m_capture.Connect(index);
            DeviceFormatSetting::Load(m_capture, m_capture.DeviceName(index));
            m_capture.SetPreview(true);
        } else {
            m_capture.Connect(index);
        }
        // Reached only when connecting did not throw, so a failed device does not replace the one
        // in the settings.
        m_settings->Device = m_capture.DeviceName(index);
        m_controlsCaption = m_settings->Device + QStringLiteral(" controls");
        for (DriverDialog dialog : {DriverDialog::Source, DriverDialog::Format, DriverDialog::Display})
            m_driverEnabled[int(dialog)] = m_capture.HasDlg(dialog);
        ResizeControls();
    } catch (const LbxError& error) {
        m_grabItEnabled = false;
        const QString name = m_capture.DeviceName(index);
        RUtils::ShowError(
            error.Number() == QorCapture::DeviceLockedError
                ? QStringLiteral("Capture device has been locked by another program. Check that the ") + name +
                      QStringLiteral(" is connected to the PC and turned on. If you have multiple capture devices "
                                     "please ensure that the ") +
                      name + QStringLiteral(" is the device you are using.")
                : QStringLiteral("The following error occured whilst trying to connect to ") + name +
                      QStringLiteral(": ") + error.Description(),
            QStringLiteral("Capture"));
        m_driverEnabled.fill(false);
        ResizeControls();
    }
}

void GrabNosePointModel::GoLive()
{
    // Set before DeviceChanged, which starts the video only when the model is live.
    m_isLive = true;
    DeviceChanged();
    m_isFrozen = false;
    m_grabItEnabled = false;
    m_sizerEnabled = false;
    m_calibrateEnabled = false;
    m_focus = Focus::FreezeCmd;
    ShowHint();
}

void GrabNosePointModel::Freeze()
{
    // A freeze while waiting (the window activated again meanwhile) is the same freeze.
    if (m_waitingForFrame)
        return;
    // Frozen is a frame the device delivered: right after the device opened (an immediate grab)
    // the first one may still be on its way; without one by the time limit there is no live
    // picture to freeze.
    m_waitingForFrame = true;
    const bool live = m_capture.Preview() && m_capture.WaitForFrame(QDeadlineTimer(QorCapture::ConnectMilliseconds));
    m_waitingForFrame = false;
    // The model stays live here, so the next FreezeCmd tries to freeze again.
    if (!live) {
        RUtils::ShowInfo(QStringLiteral("Image not live"), QStringLiteral("Error"));
        return;
    }
    if (m_secondMonitor) {
        m_secondMonitor->CaptureFrame();
        m_frame = m_secondMonitor->Img();
        // Frame pixels per pixel of the shown copy, for each axis: a frame twice as wide as the
        // copy gives 2 for X. On one screen the picture is shown at video size, hence 1.
        m_frameScaleX = double(m_frame.width()) / CopyOfImageSize.width();
        m_frameScaleY = double(m_frame.height()) / CopyOfImageSize.height();
    } else {
        m_frame = m_capture.CaptureFrame();
        m_frameScaleX = 1;
        m_frameScaleY = 1;
    }
    m_darkened = CapturePhoto::Darkened(m_frame);
    m_settings->InitPixelPositions(qint16(m_frame.width()), qint16(m_frame.height()));
    ShowGrabbedArea();
    // The frame is already held in m_frame, so the device can be let go; GoLive connects it again.
    m_capture.Disconnect();
    m_isLive = false;
    m_isFrozen = true;
    m_calibrateEnabled = true;
    // When calibrating, the sizer is enabled and the grab button stays off, as GoLive left it.
    m_sizerEnabled = m_calibrate;
    if (!m_calibrate) {
        m_grabItEnabled = true;
        m_focus = Focus::GrabIt;
    }
    ShowHint();
}

void GrabNosePointModel::FreezeCmd()
{
    if (m_isLive)
        Freeze();
    else
        GoLive();
    ShowHint();
}

void GrabNosePointModel::Tick()
{
    if (!m_secondMonitor || !m_isLive)
        return;
    try {
        m_secondMonitor->CaptureFrame();
        // The copy fills the whole fixed size even if that distorts it, which is why Freeze keeps
        // separate X and Y scales.
        m_copyOfImage = m_secondMonitor->Img().scaled(CopyOfImageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } catch (const LbxError&) {
        // The next tick tries again.
    }
}

void GrabNosePointModel::CaptureSelection()
{
    if (!m_isFrozen)
        return;
    CaptureSettings& s = *m_settings;
    if (m_calibrate) {
        // Both positions are percentages of the video height, the left one too: at height 480, pX
        // 120 gives 25 and pY 96 gives 20. The double keeps the division from being cut to whole
        // numbers.
        const double height = m_capture.VideoSize().height();
        s.LeftPos = float(s.pX / height * 100);
        s.TopPos = float(s.pY / height * 100);
        return;
    }
    m_isFrozen = false;
    m_areaMoved = false;
    try {
        // The area is cut from the untouched frame, not from the darkened one, and its position
        // and size are in frame pixels.
        CapturePhoto::Write(m_frame.copy(s.pX, s.pY, s.pW, s.pH));
    } catch (const LbxError& error) {
        RUtils::ShowError(error.Description(), QStringLiteral("Image Capture"));
        return;
    }
    // Set only after the write succeeded: m_hidden makes the window close, and m_result is what
    // DoModal returns.
    m_result = true;
    m_hidden = true;
}

bool GrabNosePointModel::DriverDialogEnabled(DriverDialog dialog) const
{
    return m_driverEnabled[int(dialog)];
}

void GrabNosePointModel::OpenDriverDialog(DriverDialog dialog)
{
    if (!m_isLive) {
        const DriverMessage& message = DriverMessages[int(dialog)];
        RUtils::ShowInfo(QString::fromLatin1(message.text), QString::fromLatin1(message.title));
        return;
    }
    try {
        m_capture.ShowDlg(dialog);
        ResizeControls();
        // Source and Display end here; only a format change is passed to the second monitor or
        // saved for the device.
        if (dialog != DriverDialog::Format)
            return;
        if (m_secondMonitor)
            m_secondMonitor->SizeMayHaveChanged();
        else
            DeviceFormatSetting::Save(m_capture, m_settings->Device);
    } catch (const LbxError&) {
        // A driver dialog's errors are its own.
    }
}

// Only flags change here, which also stops Tick; the device is released later, in Closed.
void GrabNosePointModel::Cancel()
{
    m_isLive = false;
    m_hidden = true;
}

void GrabNosePointModel::Backspace()
{
    if (!m_isLive)
        FreezeCmd();
}

QSize GrabNosePointModel::PictureSize() const
{
    return DualScreen() ? CopyOfImageSize : m_capture.VideoSize();
}

QSize GrabNosePointModel::FrameSize() const
{
    // The frozen picture is the video's own size; in dual-screen mode the frame of the last
    // freeze, as the second monitor sends it.
    if (DualScreen() && !m_frame.isNull())
        return m_frame.size();
    return m_capture.VideoSize();
}
