// The click-to-centre capture window, on one screen or in dual-screen mode: a thin window over
// GrabNosePointModel that shows the live video (or its copy), the frozen picture, the buttons
// and, for supervisors, the set-up tabs, and passes every action to the model.
#pragma once

#include "capture/CaptureAreaControls.h"
#include "capture/GrabNosePointModel.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class CapturePicture;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QorCaptureWidget;

class GrabNosePoint : public QDialog
{
    Q_OBJECT

public:
    // On one screen, with a capture control of the window's own.
    explicit GrabNosePoint(QWidget* parent = nullptr);
    // In dual-screen mode, over the second-monitor window's control.
    explicit GrabNosePoint(MultiScreenGrabModel& secondMonitor, QWidget* parent = nullptr);
    ~GrabNosePoint() override;

    // Shows the window modally; True when the photo file was written. The settings are edited in
    // place.
    bool DoModal(CaptureSettings& settings);

    GrabNosePointModel& Model() { return *m_model; }

protected:
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void Build();
    // Runs a model action, then shows the model's answers.
    void Do(const std::function<void()>& action);
    CaptureAreaControls::Run AreaRun();
    void Sync();

    std::unique_ptr<QorCapture> m_ownCapture;
    std::unique_ptr<GrabNosePointModel> m_model;
    CaptureAreaControls m_area;
    QStackedWidget* m_pictures = nullptr;
    QorCaptureWidget* m_capture = nullptr;
    CapturePicture* m_copyOfImage = nullptr;
    CapturePicture* m_grabbed = nullptr;
    QTabWidget* m_setupPages = nullptr;
    QPushButton* m_driverButtons[3] = {};
    QTimer m_grabTimer;
    bool m_syncing = false;
};
