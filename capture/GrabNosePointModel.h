// The click-to-centre capture dialog: live video, a frozen frame shown darkened but for the
// capture rectangle, the rectangle fixed at the station's position or following the pointer,
// calibrate mode for supervisors, and accepting, which crops the frozen frame into the photo
// file. On one screen the dialog has a capture control of its own; in dual-screen mode it works
// the second-monitor window's control and shows a copy of its video in a picture box, and the
// pointer is scaled from that box to the frame.
#pragma once

#include "capture/CaptureAreaModel.h"
#include "capture/MultiScreenGrabModel.h"
#include "capture/QorCapture.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

class GrabNosePointModel : public CaptureAreaModel
{
public:
    using DriverDialog = QorCapture::DriverDialog;

    // The size of the dual-screen dialog's copy of the live video, in pixels.
    static constexpr QSize CopyOfImageSize{283, 212};
    // The smallest rectangle height the single-screen dialog uses, in percent.
    static constexpr float LowestHeight = 32;

    // On one screen: the dialog's own capture control.
    explicit GrabNosePointModel(QorCapture& capture);
    // In dual-screen mode: the second-monitor window's control.
    explicit GrabNosePointModel(MultiScreenGrabModel& secondMonitor);

    bool DualScreen() const { return m_secondMonitor != nullptr; }

    // DoModal up to showing the window: False, after the "Problem" message, without a device.
    bool Open(CaptureSettings& settings);
    // The window became active: with an immediate grab on one screen, freezes.
    void Activated();
    // The window was hidden: the pictures are let go, the second monitor's video stopped.
    void Closed();

    void FreezeCmd();
    void GoLive();
    void Freeze();
    void SelectDevice(int position) override;
    // Copies the second monitor's live video into the copy box (dual-screen mode, while live).
    void Tick();

    // GrabIt, or a click on the frozen picture.
    void CaptureSelection();
    void OpenDriverDialog(DriverDialog dialog);
    void Cancel();
    // Backspace: back to live while frozen.
    void Backspace();

    // What the window shows.
    QString FreezeCaption() const { return m_isLive ? QStringLiteral("Freeze") : QStringLiteral("Live"); }
    bool DriverDialogEnabled(DriverDialog dialog) const;
    // The live copy of the dual-screen box.
    const QImage& CopyOfImage() const { return m_copyOfImage; }
    QImage Frame() const { return m_frame; }
    double FrameScaleX() const { return m_frameScaleX; }
    double FrameScaleY() const { return m_frameScaleY; }
    // The size of the picture on the window: the video's, or the copy box's in dual-screen mode.
    QSize PictureSize() const;
    QorCapture& Capture() { return m_capture; }

protected:
    const QImage& AreaPicture() const override { return m_frame; }
    QSize AreaFrameSize() const override { return FrameSize(); }
    QPointF PointerScale() const override { return {m_frameScaleX, m_frameScaleY}; }

private:
    void DeviceChanged();
    QSize FrameSize() const;

    QorCapture& m_capture;
    MultiScreenGrabModel* m_secondMonitor = nullptr;
    std::array<bool, 3> m_driverEnabled{};
    QImage m_frame;
    QImage m_copyOfImage;
    double m_frameScaleX = 1;
    double m_frameScaleY = 1;
    bool m_waitingForFrame = false;
};
