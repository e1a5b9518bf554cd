// The click-to-centre capture dialog: live video, a frozen frame shown darkened but for the
// capture rectangle, the rectangle fixed at the station's position or following the pointer,
// calibrate mode for supervisors, and accepting, which crops the frozen frame into the photo
// file. On one screen the dialog has a capture control of its own; in dual-screen mode it works
// the second-monitor window's control and shows a copy of its video in a picture box, and the
// pointer is scaled from that box to the frame.
#pragma once

#include "capture/CaptureSettings.h"
#include "capture/MultiScreenGrabModel.h"
#include "capture/QorCapture.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

class GrabNosePointModel
{
public:
    enum class Focus
    {
        Unchanged,
        FreezeCmd,
        GrabIt
    };
    using DriverDialog = QorCapture::DriverDialog;
    struct Hint
    {
        QString title;
        QString text;
    };

    // The size of the dual-screen dialog's copy of the live video, in pixels.
    static constexpr QSize CopyOfImageSize{283, 212};
    // The capture size slider's range, in percent.
    static constexpr int SizerMinimum = 10;
    static constexpr int SizerMaximum = 100;
    // The smallest rectangle height the single-screen dialog uses, in percent.
    static constexpr float LowestHeight = 32;

    // The hint over the picture: grab mode while live or before the first freeze, then calibrate
    // mode or acceptance with a fixed or floating rectangle.
    static Hint HintFor(bool grabMode, bool calibrate, bool areaCanFloat);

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
    void SelectDevice(int position);
    // Copies the second monitor's live video into the copy box (dual-screen mode, while live).
    void Tick();

    // The pointer over the frozen picture, in pixels of the picture as shown, and over the
    // window outside it.
    void MouseOverPicture(QPointF position);
    void MouseOutsidePicture();
    // GrabIt, or a click on the frozen picture.
    void CaptureSelection();
    void SetCaptureSize(int percent);
    void SetFixedArea(bool fixed);
    void SetCalibrateMode(bool on);
    void OpenDriverDialog(DriverDialog dialog);
    void Cancel();
    // Backspace: back to live while frozen.
    void Backspace();

    // What the window shows.
    bool Result() const { return m_result; }
    bool IsLive() const { return m_isLive; }
    bool IsFrozen() const { return m_isFrozen; }
    bool AreaMoved() const { return m_areaMoved; }
    // True once the window is to be hidden.
    bool Hidden() const { return m_hidden; }
    const CaptureSettings& Settings() const { return *m_settings; }
    const QStringList& Devices() const { return m_devices; }
    int SelectedDevice() const { return m_selected; }
    QString FreezeCaption() const { return m_isLive ? QStringLiteral("Freeze") : QStringLiteral("Live"); }
    QString ControlsCaption() const { return m_controlsCaption; }
    bool GrabItEnabled() const { return m_grabItEnabled; }
    bool CaptureSizeEnabled() const { return m_sizerEnabled; }
    bool CalibrateEnabled() const { return m_calibrateEnabled; }
    bool CalibrateMode() const { return m_calibrate; }
    bool DriverDialogEnabled(DriverDialog dialog) const;
    bool SetupVisible() const { return m_settings && m_settings->IsSupervisor; }
    int CaptureSize() const { return m_captureSize; }
    Hint CurrentHint() const { return m_hint; }
    // Where the focus goes now; reading it clears it.
    Focus TakeFocus();
    // The frozen frame with the rectangle highlighted, and the live copy of the dual-screen box.
    const QImage& Grabbed() const { return m_grabbed; }
    const QImage& CopyOfImage() const { return m_copyOfImage; }
    QImage Frame() const { return m_frame; }
    double FrameScaleX() const { return m_frameScaleX; }
    double FrameScaleY() const { return m_frameScaleY; }
    // The size of the picture on the window: the video's, or the copy box's in dual-screen mode.
    QSize PictureSize() const;
    QorCapture& Capture() { return m_capture; }

private:
    void DeviceChanged();
    void ShowGrabbedArea();
    void ResizeControls();
    void ShowHint();
    QSize FrameSize() const;

    QorCapture& m_capture;
    MultiScreenGrabModel* m_secondMonitor = nullptr;
    CaptureSettings* m_settings = nullptr;
    bool m_result = false;
    bool m_isLive = false;
    bool m_isFrozen = false;
    bool m_areaMoved = false;
    bool m_hidden = false;
    QStringList m_devices;
    int m_selected = -1;
    QString m_controlsCaption = QStringLiteral("Controls");
    bool m_grabItEnabled = false;
    bool m_sizerEnabled = false;
    bool m_calibrateEnabled = false;
    bool m_calibrate = false;
    std::array<bool, 3> m_driverEnabled{};
    int m_captureSize = 0;
    Hint m_hint;
    Focus m_focus = Focus::Unchanged;
    QImage m_frame;
    QImage m_darkened;
    QImage m_grabbed;
    QImage m_copyOfImage;
    double m_frameScaleX = 1;
    double m_frameScaleY = 1;
};
