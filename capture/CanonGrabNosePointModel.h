// The click-to-centre capture dialog for a tethered camera: it searches for the camera on its
// timer, shows the camera's viewfinder as a 320 x 240 live picture (and on the visitor's monitor
// when asked), releases the shutter for a full-resolution picture, places the capture rectangle on
// a 320 x 240 reduction of it and crops the full picture into the photo file. Zoom, exposure,
// refocusing and the camera settings are offered; after closing, the camera stays connected until
// the power-down time runs out, so that the next capture starts at once. The rectangle, hints,
// calibrate mode and fixed area work as in the video dialog.
#pragma once

#include "capture/CanonCameras.h"
#include "capture/CaptureAreaModel.h"
#include "capture/CaptureSettings.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class CanonGrabNosePointModel : public CaptureAreaModel
{
public:
    enum CameraState
    {
        IdleState = 0,
        SearchDue = 1,
        ViewfinderRunning = 2,
        KeptConnected = 3 // closed, the camera still connected
    };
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
    void SelectDevice(int row) override;
    void SetZoom(int value);
    void SelectCompensation(int row);
    void OpenDeviceOptions(const OptionsDialog& dialog);

    // What the window shows.
    int State() const { return m_state; }
    int TimerInterval() const { return m_interval; }
    // The window is to be unloaded (the camera was given back).
    bool UnloadRequested() const { return m_unload; }
    const QString& Status() const { return m_status; }
    // Every status text since the model was made, oldest first.
    const QStringList& StatusHistory() const { return m_statusHistory; }
    int ZoomMaximum() const { return m_zoomMaximum; }
    int Zoom() const { return m_zoom; }
    const QList<Compensation>& Compensations() const { return m_compensations; }
    int SelectedCompensation() const { return m_compensation; }
    const QString& FreezeCaption() const { return m_freezeCaption; }
    // The viewfinder picture; Grabbed is the frozen reduction with the rectangle highlighted.
    const QImage& Preview() const { return m_preview; }
    bool ShowsGrabbed() const { return m_showGrabbed; }
    const QImage& FullResolution() const { return m_fullResolution; }
    CanonGeneric* Camera() { return m_camera.get(); }

    // "pvtemp.jpg" in the temporary folder, where the camera puts each picture.
    static QString PictureFile();
    // The picture file, read reduced by 10 % at a time (at most ten times) while it is larger
    // than LargestPicturePixels; a null picture when it cannot be read.
    static QImage LoadPicture(const QString& fileName);

protected:
    const QImage& AreaPicture() const override { return m_clipper; }
    QSize AreaFrameSize() const override { return PictureSize; }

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
    void SearchTick();
    void ViewfinderTick();
    void KeptTick();

    CamerasFactory m_makeCameras;
    Clock m_clock;
    std::unique_ptr<CanonCameras> m_cameras;
    std::unique_ptr<CanonGeneric> m_camera;
    // The settings once DoModal has returned: the caller's are no longer touched.
    CaptureSettings m_keptSettings;
    std::function<void(const QImage&)> m_liveView;
    int m_state = IdleState;
    QDateTime m_powerDownAt;
    bool m_autoFreezeArmed = false;
    int m_interval = OpenIntervalMs;
    bool m_unload = false;
    QString m_status;
    QStringList m_statusHistory;
    int m_zoomMaximum = 1;
    int m_zoom = 1;
    QList<Compensation> m_compensations;
    int m_compensation = -1;
    QString m_freezeCaption = QStringLiteral("Live");
    bool m_showGrabbed = false;
    QImage m_preview;
    QImage m_fullResolution;
    QImage m_clipper;
};
