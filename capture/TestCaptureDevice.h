// The capture device of tests and of PCs without a camera: devices at chosen indexes, each
// streaming 15 frames a second (or one frame per Step) of pictures from a folder or of a pattern
// that shows its frame number, in pixels that survive scaling and JPEG compression, so that a
// photo tells which frame it was taken from. Devices can be set to fail or to be busy.
#pragma once

#include "capture/CaptureDevice.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSet>

class TestCaptureDevice : public CaptureDevice
{
public:
    struct Setup
    {
        QMap<int, QString> devices{{0, QStringLiteral("Test Camera")}};
        // Indexes that do not open, and those held by another program.
        QSet<int> failing;
        QSet<int> busy;
        QList<VideoFormat> formats{{QSize(640, 480), 1, 15}, {QSize(320, 240), 1, 15}, {QSize(1280, 720), 2, 15}};
        // Frames advance only on Step.
        bool stepped = false;
        // Pictures in this folder, in name order, in place of the pattern.
        QString folder;
        // Like webcams that tell their format only with their video: no current format until the
        // first frame was delivered.
        bool formatAfterFirstFrame = false;
        // The first frame of an opening arrives this long after the streaming starts; there is no
        // frame before it.
        int firstFrameMilliseconds = 0;
    };

    explicit TestCaptureDevice(Setup setup);

    QString Description(int index) const override;
    OpenResult Open(int index, QDeadlineTimer deadline) override;
    void Close() override;
    void SetStreaming(bool on) override;
    QImage NewestFrame() override;
    QList<VideoFormat> Formats() const override;
    VideoFormat CurrentFormat() const override;
    bool SetFormat(const VideoFormat& format) override;

    // The next frame, for a stepped device that is streaming.
    void Step();
    int FrameNumber();
    int OpenIndex() const { return m_open; }
    // How often Open was called.
    int OpenCount() const { return m_openCount; }

    // The pattern frame of that number at that size, and the number read back from a frame or
    // any scaled copy of it (-1 when it shows none).
    static QImage PatternFrame(int number, QSize size);
    static int FrameNumberOf(const QImage& frame);

private:
    Setup m_setup;
    QList<QImage> m_pictures;
    int m_open = -1;
    int m_openCount = 0;
    bool m_streaming = false;
    VideoFormat m_format;
    int m_frame = 0;
    int m_shownFrame = -1;
    QImage m_shown;
    // A frame of this opening was delivered.
    bool m_delivered = false;
    QElapsedTimer m_clock;
    int m_clockStartFrame = 0;
};
