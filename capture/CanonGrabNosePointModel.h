// The click-to-centre capture dialog for a tethered camera: it searches for the camera on its
// timer, shows the camera's viewfinder as a 320 x 240 live picture (and on the visitor's monitor
// when asked), releases the shutter for a full-resolution picture, places the capture rectangle on
// a 320 x 240 reduction of it and crops the full picture into the photo file. Zoom, exposure,
// refocusing and the camera settings are offered; after closing, the camera stays connected until
// the power-down time runs out, so that the next capture starts at once. The rectangle, hints,
// calibrate mode and fixed area work as in the video dialog.
#pragma once

#include "capture/CanonCameras.h"
#include "capture/CaptureSettings.h"
#include "capture/GrabNosePointModel.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class CanonGrabNosePointModel
{
public:
    enum CameraState
    {
        IdleState = 0,
        SearchDue = 1,
        ViewfinderRunning = 2,
        KeptConnected = 3 // closed, the camera still connected
    };
    using Focus = GrabNosePointModel::Focus;
    using Hint = GrabNosePointModel::Hint;
    using Clock = std::function<QDateTime()>;
    using CamerasFactory = std::function<std::unique_ptr<CanonCameras>()>;
    // The camera settings dialog: True after OK, with the settings changed.
    using OptionsDialog = std::function<bool(CaptureSettings&)>;
    struct Compensation
    {
        QString text;
        qint16 level;
    };

    static constexpr QSize PictureSize{320, 240};
    static constexpr int OpenIntervalMs = 100;
    static constexpr int ClosedIntervalMs = 1000;
    // The camera's photos are large; they are stored a little more compressed than video frames.
    static constexpr int PhotoQuality = 80;
    // Larger pictures are read reduced.
    static constexpr qint64 LargestPicturePixels = 64'000'000;

    explicit CanonGrabNosePointModel(CamerasFactory cameras = {}, Clock clock = {});
    // A camera kept connected is given back.
    ~CanonGrabNosePointModel();

    // DoModal up to showing the window: False when the SDK is not installed. The live view, when
    // given, is the visitor's monitor.
    bool Open(CaptureSettings& settings, std::function<void(const QImage&)> liveView = {});
    // DoModal after the window was hidden: the camera is kept or given back, and the result.
    bool Closed();
    void Tick();

    void FreezeCmd();
    void GrabIt();
    void Cancel();
    // A character typed in the window: Backspace, "F", "+" and "-".
    void Key(QChar key);
    void SelectDevice(int row);
    void SetZoom(int value);
    void SelectCompensation(int row);
    void OpenDeviceOptions(const OptionsDialog& dialog);
    void MouseOverPicture(QPointF position);
    void MouseOutsidePicture();
    void SetCaptureSize(int percent);
    void SetFixedArea(bool fixed);
    void SetCalibrateMode(bool on);

    // What the window shows.
    int State() const { return m_state; }
    int TimerInterval() const { return m_interval; }
    // The window is to be unloaded (the camera was given back).
    bool UnloadRequested() const { return m_unload; }
    bool Hidden() const { return m_hidden; }
    bool Result() const { return m_result; }
    bool IsLive() const { return m_isLive; }
    bool IsFrozen() const { return m_isFrozen; }
    const QString& Status() const { return m_status; }
    // Every status text since the model was made, oldest first.
    const QStringList& StatusHistory() const { return m_statusHistory; }
    const QStringList& Devices() const { return m_devices; }
    int SelectedDevice() const { return m_selected; }
    int ZoomMaximum() const { return m_zoomMaximum; }
    int Zoom() const { return m_zoom; }
    const QList<Compensation>& Compensations() const { return m_compensations; }
    int SelectedCompensation() const { return m_compensation; }
    const QString& FreezeCaption() const { return m_freezeCaption; }
    QString ControlsCaption() const { return m_controlsCaption; }
    bool GrabItEnabled() const { return m_grabItEnabled; }
    bool CaptureSizeEnabled() const { return m_sizerEnabled; }
    bool CalibrateEnabled() const { return m_calibrateEnabled; }
    bool CalibrateMode() const { return m_calibrate; }
    bool SetupVisible() const { return m_settings && m_settings->IsSupervisor; }
    int CaptureSize() const { return m_captureSize; }
    Hint CurrentHint() const { return m_hint; }
    Focus TakeFocus() { return std::exchange(m_focus, Focus::Unchanged); }
    // The viewfinder picture, and the frozen reduction with the rectangle highlighted.
    const QImage& Preview() const { return m_preview; }
    const QImage& Grabbed() const { return m_grabbed; }
    bool ShowsGrabbed() const { return m_showGrabbed; }
    const QImage& FullResolution() const { return m_fullResolution; }
    const CaptureSettings& Settings() const { return *m_settings; }
    CanonGeneric* Camera() { return m_camera.get(); }

    // "pvtemp.jpg" in the temporary folder, where the camera puts each picture.
    static QString PictureFile();
    // The picture file, read reduced by 10 % at a time (at most ten times) while it is larger
    // than LargestPicturePixels; a null picture when it cannot be read.
    static QImage LoadPicture(const QString& fileName);

private:
    void SetStatus(const QString& text);
    void FindCameras();
    bool EnsureCamera();
    void CameraChoice();
    void GoLive();
    void Freeze();
    void FreezeIfRequired();
    void ApplyCameraOptions();
    void ResetAfterProblem();
    void DropCamera();
    void LeaveCalibrateMode();
    void CaptureSelection();
    void ShowGrabbedArea();
    void ResizeControls();
    void ShowHint();
    void SearchTick();
    void ViewfinderTick();
    void KeptTick();

    CamerasFactory m_makeCameras;
    Clock m_clock;
    std::unique_ptr<CanonCameras> m_cameras;
    std::unique_ptr<CanonGeneric> m_camera;
    CaptureSettings* m_settings = nullptr;
    // The settings once DoModal has returned: the caller's are no longer touched.
    CaptureSettings m_keptSettings;
    std::function<void(const QImage&)> m_liveView;
    int m_state = IdleState;
    QDateTime m_powerDownAt;
    bool m_autoFreezeArmed = false;
    int m_interval = OpenIntervalMs;
    bool m_unload = false;
    bool m_hidden = false;
    bool m_result = false;
    bool m_isLive = false;
    bool m_isFrozen = false;
    bool m_areaMoved = false;
    QString m_status;
    QStringList m_statusHistory;
    QStringList m_devices;
    int m_selected = -1;
    int m_zoomMaximum = 1;
    int m_zoom = 1;
    QList<Compensation> m_compensations;
    int m_compensation = -1;
    QString m_freezeCaption = QStringLiteral("Live");
    QString m_controlsCaption = QStringLiteral("Controls");
    bool m_grabItEnabled = false;
    bool m_sizerEnabled = false;
    bool m_calibrateEnabled = false;
    bool m_calibrate = false;
    int m_captureSize = 0;
    Hint m_hint;
    Focus m_focus = Focus::Unchanged;
    bool m_showGrabbed = false;
    QImage m_preview;
    QImage m_fullResolution;
    QImage m_clipper;
    QImage m_darkened;
    QImage m_grabbed;
};
