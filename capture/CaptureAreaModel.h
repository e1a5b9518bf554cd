// The capture rectangle on a frozen picture, as the video and the camera capture dialogs both
// work it: the capture size slider, a rectangle fixed at the station's position or following the
// pointer, calibrate mode for supervisors, the frozen picture shown darkened but for the
// rectangle, and the hint over the picture.
#pragma once

#include "capture/CaptureSettings.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>

class CaptureAreaModel
{
public:
    enum class Focus
    {
        Unchanged,
        FreezeCmd,
        GrabIt
    };
    struct Hint
    {
        QString title;
        QString text;
    };

    // The capture size slider's range, in percent.
    static constexpr int SizerMinimum = 10;
    static constexpr int SizerMaximum = 100;

    // The hint over the picture: grab mode while live or before the first freeze, then calibrate
    // mode or acceptance with a fixed or floating rectangle.
    static Hint HintFor(bool grabMode, bool calibrate, bool areaCanFloat);

    virtual ~CaptureAreaModel() = default;

    // The pointer over the frozen picture, in pixels of the picture as shown, and over the
    // window outside it.
    void MouseOverPicture(QPointF position);
    void MouseOutsidePicture();
    void SetCaptureSize(int percent);
    void SetFixedArea(bool fixed);
    void SetCalibrateMode(bool on);
    // The device chosen in the set-up tab's list.
    virtual void SelectDevice(int position) = 0;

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
    QString ControlsCaption() const { return m_controlsCaption; }
    bool GrabItEnabled() const { return m_grabItEnabled; }
    bool CaptureSizeEnabled() const { return m_sizerEnabled; }
    bool CalibrateEnabled() const { return m_calibrateEnabled; }
    bool CalibrateMode() const { return m_calibrate; }
    bool SetupVisible() const { return m_settings && m_settings->IsSupervisor; }
    int CaptureSize() const { return m_captureSize; }
    Hint CurrentHint() const { return m_hint; }
    // Where the focus goes now; reading it clears it.
    Focus TakeFocus() { return std::exchange(m_focus, Focus::Unchanged); }
    // The frozen picture with the rectangle highlighted.
    const QImage& Grabbed() const { return m_grabbed; }

protected:
    // The frozen picture the rectangle is placed on (null before a freeze), the size the
    // station's rectangle is worked out in, and how the shown picture's pixels map to it.
    virtual const QImage& AreaPicture() const = 0;
    virtual QSize AreaFrameSize() const = 0;
    virtual QPointF PointerScale() const { return {1, 1}; }

    void ShowGrabbedArea();
    void ResizeControls();
    void ShowHint();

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
    int m_captureSize = 0;
    Hint m_hint;
    Focus m_focus = Focus::Unchanged;
    QImage m_darkened;
    QImage m_grabbed;
};
