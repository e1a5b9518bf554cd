// A source of live video: the devices it lists at the indexes 0 to 9, one of them opened, its
// frames while streaming and its video formats. Every capture control works through this
// interface, so that the test device (frames from a folder or a numbered pattern) runs every
// capture window on a PC without a camera.
#pragma once

#include "capture/VideoFormat.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class CaptureDevice
{
public:
    enum class OpenResult
    {
        Opened,
        Failed,
        Busy // held by another program
    };

    // The highest index a device can have.
    static constexpr int LastIndex = 9;

    virtual ~CaptureDevice();

    // The device's name at the index; "" when there is none.
    virtual QString Description(int index) const = 0;
    // Opens the device, closing the one open before; returns by the deadline at the latest.
    virtual OpenResult Open(int index, QDeadlineTimer deadline) = 0;
    virtual void Close() = 0;
    // While streaming, new frames arrive; otherwise the last one stays.
    virtual void SetStreaming(bool on) = 0;
    // The newest frame of the open device; a null image before the first.
    virtual QImage NewestFrame() = 0;
    virtual QList<VideoFormat> Formats() const = 0;
    // An empty size while the device does not know it (some tell it only with their first frame).
    virtual VideoFormat CurrentFormat() const = 0;
    // False, changing nothing, when the open device lacks the format.
    virtual bool SetFormat(const VideoFormat& format) = 0;

    // The program's device: the test device when LBX_CAPTURE_DEVICE is "test" ("test:<folder>"
    // for frames from the pictures in a folder), else the system's cameras; or what a test
    // installed with SetFactory.
    static std::unique_ptr<CaptureDevice> Make();
    using Factory = std::function<std::unique_ptr<CaptureDevice>()>;
    // nullptr puts the program's choice back.
    static void SetFactory(Factory factory);
};
