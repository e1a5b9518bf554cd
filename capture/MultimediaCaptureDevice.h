// The system's cameras through Qt Multimedia: the video inputs in the system's order are the
// indexes 0 to 9, named by their description. A camera in a capture session delivers its frames
// to a video sink; the newest is kept and turned into an image only when asked for.
#pragma once

#include "capture/CaptureDevice.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>

class MultimediaCaptureDevice : public CaptureDevice
{
public:
    MultimediaCaptureDevice();
    ~MultimediaCaptureDevice() override;

    QString Description(int index) const override;
    OpenResult Open(int index, QDeadlineTimer deadline) override;
    void Close() override;
    void SetStreaming(bool on) override;
    QImage NewestFrame() override;
    QList<VideoFormat> Formats() const override;
    VideoFormat CurrentFormat() const override;
    bool SetFormat(const VideoFormat& format) override;

private:
    QList<QCameraFormat> CameraFormats() const;
    bool WaitUntilActive(QDeadlineTimer deadline);

    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    std::unique_ptr<QCamera> m_camera;
    QCameraDevice m_device;
    bool m_streaming = false;
    QVideoFrame m_newest;
    QImage m_converted;
    bool m_convertedIsNewest = false;
};
