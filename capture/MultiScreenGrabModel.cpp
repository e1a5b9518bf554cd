/*
 * Chooses the monitor and text for the visitor's window and runs its capture control. StartVideo
 * remembers the device's name, under which SizeMayHaveChanged later stores the format, so it has
 * to run first.
 */
#include "capture/MultiScreenGrabModel.h"

#include "capture/DeviceFormatSetting.h"
#include "foundation/Registry.h"

namespace {

const QString Settings = QStringLiteral("Settings");

} // namespace

MultiScreenGrabModel::MultiScreenGrabModel(std::unique_ptr<CaptureDevice> device) : m_video(std::move(device)) {}

int MultiScreenGrabModel::MonitorNumber(const QList<Monitor>& monitors, qint32 mainMonitorHandle)
{
    // Stays 0 when no monitor has the handle.
    int mainNumber = 0;
    for (int i = 0; i < monitors.size(); ++i) {
        if (monitors.at(i).Handle() == mainMonitorHandle) {
            mainNumber = i + 1;
            break;
        }
    }
    // With main monitor 1 the default is 2, with 2 it is 1. Main monitor 3 gives 0, and a lone
    // monitor gives 2; both are out of range and become 1.
    const int number = Registry::GetLong(Settings, QStringLiteral("DualMonitorNumber"), mainNumber ^ 3);
    return number < 1 || number > monitors.size() ? 1 : number;
}

QRect MultiScreenGrabModel::Placement(const QList<Monitor>& monitors, qint32 mainMonitorHandle)
{
    if (monitors.isEmpty())
        return {};
    const Monitor& monitor = monitors.at(MonitorNumber(monitors, mainMonitorHandle) - 1);
    return QRect(monitor.Left(), monitor.Top(), monitor.Width(), monitor.Height());
}

QString MultiScreenGrabModel::WelcomeText()
{
    const QString text = Registry::GetString(Settings, QStringLiteral("DualScreenMessage"), QString());
    return text.isEmpty() ? QStringLiteral("Welcome. Please look at the camera while we take your photo.") : text;
}

void MultiScreenGrabModel::CaptureFrame()
{
    // Without a new frame the last picture stays if its size still fits the video; otherwise a
    // black one replaces it.
    const QImage frame = m_video.CaptureFrame();
    if (!frame.isNull())
        m_img = frame;
    else if (m_img.size() != m_video.VideoSize()) {
        m_img = QImage(m_video.VideoSize(), QImage::Format_RGB32);
        m_img.fill(Qt::black);
    }
}

void MultiScreenGrabModel::StartVideo(qint16 index)
{
    // The name is stored before connecting, so the choice is kept even if Connect throws. Preview
    // must follow Connect, since SetPreview does nothing before it.
    m_deviceName = m_video.DeviceName(index);
    Registry::SaveString(Settings, QStringLiteral("VideoDevice"), m_deviceName);
    m_video.Connect(index);
    m_video.SetPreview(true);
    DeviceFormatSetting::Load(m_video, m_deviceName);
}

void MultiScreenGrabModel::StopVideo()
{
    // The last grabbed picture and the device name are kept.
    m_video.Disconnect();
}

void MultiScreenGrabModel::SizeMayHaveChanged()
{
    DeviceFormatSetting::Save(m_video, m_deviceName);
}
