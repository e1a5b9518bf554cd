#include "capture/MultimediaCaptureDevice.h"

#include <QEventLoop>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

namespace {

VideoFormat FormatOf(const QCameraFormat& format)
{
    return {format.resolution(), qint32(format.pixelFormat()), double(format.maxFrameRate())};
}

} // namespace

MultimediaCaptureDevice::MultimediaCaptureDevice()
{
    m_session.setVideoSink(&m_sink);
    QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink, [this](const QVideoFrame& frame) {
        if (!m_streaming)
            return;
        m_newest = frame;
        m_convertedIsNewest = false;
    });
}

MultimediaCaptureDevice::~MultimediaCaptureDevice()
{
    Close();
}

QString MultimediaCaptureDevice::Description(int index) const
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (index < 0 || index > LastIndex || index >= inputs.size())
        return {};
    return inputs.at(index).description();
}

CaptureDevice::OpenResult MultimediaCaptureDevice::Open(int index, QDeadlineTimer deadline)
{
    Close();
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (index < 0 || index > LastIndex || index >= inputs.size())
        return OpenResult::Failed;
    m_device = inputs.at(index);
    m_camera = std::make_unique<QCamera>(m_device);
    m_session.setCamera(m_camera.get());
    m_camera->start();
    if (WaitUntilActive(deadline))
        return OpenResult::Opened;
    // The V4L2 driver reports a device that another program holds as busy (EBUSY).
    const QString error = m_camera->errorString();
    Close();
    return error.contains(QLatin1String("busy"), Qt::CaseInsensitive) ? OpenResult::Busy : OpenResult::Failed;
}

bool MultimediaCaptureDevice::WaitUntilActive(QDeadlineTimer deadline)
{
    if (m_camera->isActive())
        return true;
    if (m_camera->error() != QCamera::NoError)
        return false;
    // Starting is asynchronous: wait for the camera to become active or to fail, taking no input
    // from the operator meanwhile; the camera may be gone when the loop returns.
    QEventLoop loop;
    QPointer<QCamera> camera(m_camera.get());
    QObject::connect(camera, &QCamera::activeChanged, &loop, &QEventLoop::quit);
    QObject::connect(camera, &QCamera::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(qMax<qint64>(0, deadline.remainingTime()), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return camera && camera->isActive();
}

void MultimediaCaptureDevice::Close()
{
    m_streaming = false;
    // A closed device keeps no frame: the next opening shows nothing until its own first frame.
    m_newest = QVideoFrame();
    m_converted = QImage();
    m_convertedIsNewest = false;
    if (m_camera) {
        m_camera->stop();
        m_session.setCamera(nullptr);
        m_camera.reset();
    }
}

void MultimediaCaptureDevice::SetStreaming(bool on)
{
    m_streaming = on && m_camera;
}

QImage MultimediaCaptureDevice::NewestFrame()
{
    if (!m_convertedIsNewest && m_newest.isValid()) {
        m_converted = m_newest.toImage().convertToFormat(QImage::Format_RGB32);
        m_convertedIsNewest = true;
    }
    return m_converted;
}

QList<QCameraFormat> MultimediaCaptureDevice::CameraFormats() const
{
    return m_camera ? m_device.videoFormats() : QList<QCameraFormat>();
}

QList<VideoFormat> MultimediaCaptureDevice::Formats() const
{
    QList<VideoFormat> formats;
    for (const QCameraFormat& format : CameraFormats())
        formats.append(FormatOf(format));
    return formats;
}

VideoFormat MultimediaCaptureDevice::CurrentFormat() const
{
    if (!m_camera)
        return {};
    const QCameraFormat format = m_camera->cameraFormat();
    if (!format.isNull())
        return FormatOf(format);
    // Before a format is chosen the camera runs at the size of the frames it delivers, unknown
    // until the first of them.
    VideoFormat current;
    if (m_newest.isValid())
        current.size = m_newest.size();
    return current;
}

bool MultimediaCaptureDevice::SetFormat(const VideoFormat& format)
{
    for (const QCameraFormat& offered : CameraFormats()) {
        if (FormatOf(offered) == format) {
            m_camera->setCameraFormat(offered);
            return true;
        }
    }
    return false;
}
