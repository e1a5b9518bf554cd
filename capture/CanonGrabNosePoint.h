// The tethered camera's click-to-centre capture window, "Image Capture": a thin window over
// CanonGrabNosePointModel with the viewfinder picture, the frozen picture, the status bar and, for
// supervisors, the grab area, device and camera control tabs. Its timer runs on after the window
// is hidden while the camera is kept connected; once the model gives the camera back the window
// deletes itself.
#pragma once

#include "capture/CanonGrabNosePointModel.h"
#include "capture/CaptureAreaControls.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class CapturePicture;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QStatusBar;
class QTabWidget;

class CanonGrabNosePoint : public QDialog
{
    Q_OBJECT

public:
    explicit CanonGrabNosePoint(CanonGrabNosePointModel::CamerasFactory cameras = {}, QWidget* parent = nullptr);
    ~CanonGrabNosePoint() override;

    // Shows the window modally; True when the photo file was written. With useLiveWindow the
    // visitor's monitor shows the viewfinder; with unloadLiveWindow as well it is hidden after.
    bool DoModal(CaptureSettings& settings, bool useLiveWindow, bool unloadLiveWindow);
    // The program's window, made on first use and kept while the camera stays connected.
    static CanonGrabNosePoint& Program();

    CanonGrabNosePointModel& Model() { return m_model; }
    // One timer tick now, as the timer runs it.
    void Heartbeat();

protected:
    void reject() override;

private:
    void Build();
    void Do(const std::function<void()>& action);
    void Sync();
    // The window's own keys (Backspace, "F", "+" and "-"), wherever the focus is; True: handled.
    bool WindowKey(const QKeyEvent& key);

    CanonGrabNosePointModel m_model;
    CaptureAreaControls m_area;
    QStackedWidget* m_pictures = nullptr;
    CapturePicture* m_capture = nullptr;
    CapturePicture* m_grabbed = nullptr;
    QTabWidget* m_setupPages = nullptr;
    QSlider* m_zoom = nullptr;
    QComboBox* m_compensation = nullptr;
    QPushButton* m_deviceOptions = nullptr;
    QStatusBar* m_status = nullptr;
    QTimer m_heartbeat;
    bool m_syncing = false;
};
