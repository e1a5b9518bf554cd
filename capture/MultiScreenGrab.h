// The second-monitor windows of dual-screen mode, each once in the program: the video window,
// which shows the live video of its capture control above the welcome text, and the Canon
// camera's window, a 640 x 480 picture box above the same text. Frameless, each fills the
// monitor that MultiScreenGrabModel chooses.
#pragma once

#include "capture/MultiScreenGrabModel.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;

class MultiScreenGrab : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        Video,
        Canon
    };

    explicit MultiScreenGrab(Kind kind, std::unique_ptr<CaptureDevice> device = CaptureDevice::Make());
    ~MultiScreenGrab() override;

    // The program's window of that kind, made (hidden, placed) when it does not exist yet.
    static MultiScreenGrab& Program(Kind kind = Kind::Video);
    // After sign-on and after the settings dialog: in dual-screen mode shows the Canon window when
    // the station's settings use a Canon camera and the video window otherwise, and hides the
    // other; outside it hides both. Errors go to the error log under "LoadMultiScreenGrab".
    static void LoadMultiScreenGrab();

    MultiScreenGrabModel& Model() { return m_model; }
    // Fills the chosen monitor and lays the window out.
    void Place();
    // The Canon window's picture box.
    void SetCanonPicture(const QImage& picture);
    // After every capture, taken or cancelled: the program's window of that kind, when there is
    // one, shows nobody's picture (the video stopped, the Canon picture box empty), so that the
    // next visitor never sees the previous one.
    static void ClearProgramPicture(Kind kind);

private:
    Kind m_kind;
    MultiScreenGrabModel m_model;
    QWidget* m_video = nullptr;
    QFrame* m_panel = nullptr;
    QLabel* m_welcome = nullptr;
};
