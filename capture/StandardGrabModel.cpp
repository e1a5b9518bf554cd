/*
 * Runs the standard capture dialog's logic in one of two ways: with a capture of its own, or, when
 * m_secondMonitor is set, with the video of the second monitor's model. Open chooses a device,
 * DeviceChanged starts its video, Grab or Cancel settles m_result and sets m_hidden, and Closed
 * stops the video. Errors of type LbxError from the device end inside these methods, so the dialog
 * lives on without video or closes without a photo.
 */
#include "capture/StandardGrabModel.h"

#include "capture/CapturePhoto.h"
#include "capture/DeviceFormatSetting.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/Registry.h"

namespace {

const QString Settings = QStringLiteral("Settings");
const QString VideoDevice = QStringLiteral("VideoDevice");

} // namespace

StandardGrabModel::StandardGrabModel(QorCapture& capture) : m_capture(capture) {}

// m_capture refers to the second monitor's own video, so sizes and driver dialogs concern the
// picture shown there. That model must outlive this one.
StandardGrabModel::StandardGrabModel(MultiScreenGrabModel& secondMonitor)
    : m_capture(secondMonitor.Video()), m_secondMonitor(&secondMonitor)
{}

// False only when there is no device. A device that fails to start still gives true, since
// DeviceChanged keeps the error to itself. The earlier photo is discarded first, so even a failed
// opening leaves no old one behind.
bool StandardGrabModel::Open()
{
    m_result = false;
    m_hidden = false;
    CapturePhoto::Discard();
    m_devices = m_capture.DeviceNames();
    if (m_devices.isEmpty()) {
        QorCapture::ReportNoDevices();
        return false;
    }
    const QString stored = Registry::GetString(Settings, VideoDevice, QString());
    // An unknown name gives -1, which becomes 0, the first device; the list is not empty at this
    // point.
    SelectDevice(qMax(0, int(m_devices.indexOf(stored))));
    return true;
}

// The video is stopped by whichever side started it in DeviceChanged.
void StandardGrabModel::Closed()
{
    m_copyOfImage = QImage();
    if (m_secondMonitor)
        m_secondMonitor->StopVideo();
    else
        m_capture.Disconnect();
}

void StandardGrabModel::SelectDevice(int position)
{
    if (position < 0 || position >= m_devices.size())
        return;
    m_selected = position;
    DeviceChanged();
}

void StandardGrabModel::DeviceChanged()
{
    // The names are listed from index 0 without leaving any index out, so the position in the list
    // is the device's index.
    const auto index = qint16(m_selected);
    try {
        if (m_secondMonitor) {
            m_secondMonitor->StopVideo();
            m_secondMonitor->StartVideo(index);
            m_deviceName = m_secondMonitor->DeviceName();
        } else {
            m_capture.SetPreview(false);
            m_capture.Disconnect();
            // The attempts share one connection's time bound.
            const QDeadlineTimer deadline(QorCapture::ConnectMilliseconds);
            // Stops at the first success, after ConnectAttempts tries, or once the shared deadline
            // is over: if the first try uses up the 3000 ms, there is no second.
            for (int attempt = 0; attempt < ConnectAttempts && !m_capture.Connect(index, deadline); ++attempt) {
                if (deadline.hasExpired())
                    break;
            }
            m_deviceName = m_capture.DeviceName(index);
            // The format is loaded before the preview starts. When Connect throws, this and the
            // lines after it are skipped, so the registry keeps the former device.
            DeviceFormatSetting::Load(m_capture, m_deviceName);
            m_capture.SetPreview(true);
            Registry::SaveString(Settings, VideoDevice, m_deviceName);
        }
    } catch (const LbxError&) {
        // The dialog stays open without video.
    }
    // Also runs after an error, so the buttons match the capture's present state.
    EnableDriverDialogs();
}

// Refreshes the operator's copy of the picture on the second monitor. The copy is stretched to the
// given size without regard to proportions and serves for display; Grab takes the unscaled image.
void StandardGrabModel::Tick(QSize copySize)
{
    if (!m_secondMonitor)
        return;
    m_secondMonitor->CaptureFrame();
    m_copyOfImage = m_secondMonitor->Img().scaled(copySize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// m_result turns true only after the photo is written, so a failure at any step counts as no
// photo. The dialog is hidden either way.
void StandardGrabModel::Grab(QSize copySize)
{
    try {
        QImage photo;
        if (m_secondMonitor) {
            // The frame of this moment, not the one the copy last showed.
            Tick(copySize.isEmpty() ? m_capture.VideoSize() : copySize);
            photo = m_secondMonitor->Img();
        } else {
            photo = m_capture.CaptureFrame();
        }
        // No frame takes the same path as a device error: the catch below receives this exception.
        if (photo.isNull())
            throw LbxError(LbxError::InvalidUseOfNull, QStringLiteral("No frame to grab"));
        CapturePhoto::Write(photo);
        m_result = true;
    } catch (const LbxError&) {
        // A failed grab closes the dialog without a photo and without a message.
        m_result = false;
    }
    m_hidden = true;
}

void StandardGrabModel::Cancel()
{
    m_result = false;
    m_hidden = true;
}

// The driver buttons are looked up afresh at each opening, as DriverDialogEnabled only repeats the
// last stored answer.
void StandardGrabModel::ToggleOptions()
{
    m_optionsOpen = !m_optionsOpen;
    if (m_optionsOpen) {
        EnableDriverDialogs();
    }
}

// Reads the size at each call, so a video of 640 by 480 gives "Options: 640x480" and a later
// format change shows at the next call.
QString StandardGrabModel::PanelCaption() const
{
    if (!m_optionsOpen)
        return QStringLiteral("Options:");
    const QSize size = m_capture.VideoSize();
    return QStringLiteral("Options: %1x%2").arg(size.width()).arg(size.height());
}

// The enum values 0 to 2 serve as positions in m_driverEnabled.
void StandardGrabModel::EnableDriverDialogs()
{
    for (DriverDialog dialog : {DriverDialog::Source, DriverDialog::Format, DriverDialog::Display})
        m_driverEnabled[int(dialog)] = m_capture.HasDlg(dialog);
}

bool StandardGrabModel::DriverDialogEnabled(DriverDialog dialog) const
{
    return m_driverEnabled[int(dialog)];
}

void StandardGrabModel::OpenDriverDialog(DriverDialog dialog)
{
    try {
        m_capture.ShowDlg(dialog);
        // Only the format dialog calls for follow-up: the second monitor adapts to a possibly new
        // size, while an own capture stores its format under the device's name.
        if (dialog != DriverDialog::Format)
            return;
        if (m_secondMonitor)
            m_secondMonitor->SizeMayHaveChanged();
        else
            DeviceFormatSetting::Save(m_capture, m_deviceName);
    } catch (const LbxError&) {
        // A driver dialog's errors are its own.
    }
}
