// The standard capture windows: on one screen the live video with Grab, Cancel and an options
// panel (device and driver dialogs); in dual-screen mode the same over a copy of the second
// monitor's video, repainted ten times a second. A thin window over StandardGrabModel.
#pragma once

#include "capture/StandardGrabModel.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

class CapturePicture;
class QComboBox;
class QGroupBox;
class QPushButton;
class QorCaptureWidget;

class VisitorGrab : public QDialog
{
    Q_OBJECT

public:
    // The size of the dual-screen window's copy of the video, in pixels.
    static constexpr QSize CopyOfImageSize{320, 240};

    explicit VisitorGrab(QWidget* parent = nullptr);
    explicit VisitorGrab(MultiScreenGrabModel& secondMonitor, QWidget* parent = nullptr);
    ~VisitorGrab() override;

    // Shows the window modally; True when the photo file was written.
    bool DoModal();

    StandardGrabModel& Model() { return *m_model; }

protected:
    void reject() override;

private:
    void Build();
    void Do(const std::function<void()>& action);
    void Sync();

    std::unique_ptr<QorCapture> m_ownCapture;
    std::unique_ptr<StandardGrabModel> m_model;
    QorCaptureWidget* m_capture = nullptr;
    CapturePicture* m_copyOfImage = nullptr;
    QPushButton* m_options = nullptr;
    QGroupBox* m_optionsPanel = nullptr;
    QComboBox* m_deviceList = nullptr;
    QPushButton* m_driverButtons[3] = {};
    QTimer m_grabTimer;
    bool m_syncing = false;
};
