// The controls the two click-to-centre windows share over a CaptureAreaModel: the hint frame, the
// Freeze, OK and Cancel buttons, and the set-up tabs "Grab Area" and "Device". Each window places
// its own pictures between the hint and the buttons and adds its own "Controls" tab; the shared
// controls pass the slider, the two boxes, the device list and the pointer over the frozen
// picture to the model through the window's run function, which shows the model's answers after.
#pragma once

#include "capture/CaptureAreaModel.h"

#include <QString>
#include <functional>

class CapturePicture;
class QCheckBox;
class QComboBox;
class QDialog;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QVBoxLayout;

class CaptureAreaControls
{
public:
    using Run = std::function<void(const std::function<void(CaptureAreaModel&)>&)>;

    CaptureAreaControls(QDialog* window, Run run);

    // The hint frame, at the top of the window's column.
    void AddHint(QVBoxLayout* column);
    // The pointer over the frozen picture goes to the model.
    void FollowPointer(CapturePicture* grabbed);
    // The button row (the freeze button first showing freezeCaption) and the set-up tabs with
    // the grab area and the device list; the window adds its controls tab and the tabs after.
    void AddButtonsAndSetup(QVBoxLayout* column, const QString& freezeCaption);

    // Shows what the model says of the shared controls, and makes the button that the hint names
    // the default one (Freeze, or Live, until a frame is frozen, then OK); the focus moves to the
    // button the model names only with moveFocus.
    void Show(CaptureAreaModel& model, const QString& freezeCaption, bool moveFocus);

    // Keys pressed anywhere in the window, whichever control has the focus: Return presses the
    // default button, as the hint says, and then the window's own keys are offered to windowKeys
    // (True: handled). Escape stays the dialog's own, which cancels.
    void CatchKeys(std::function<bool(const QKeyEvent&)> windowKeys);

    QPushButton* Freeze() const { return m_freeze; }
    QPushButton* GrabIt() const { return m_grabIt; }
    QPushButton* Cancel() const { return m_cancel; }
    QTabWidget* SetupPages() const { return m_setupPages; }

private:
    QDialog* m_window;
    Run m_run;
    QGroupBox* m_hintFrame = nullptr;
    QLabel* m_hintText = nullptr;
    QPushButton* m_freeze = nullptr;
    QPushButton* m_grabIt = nullptr;
    QPushButton* m_cancel = nullptr;
    // The button Return presses: the default one.
    QPushButton* m_returnButton = nullptr;
    QTabWidget* m_setupPages = nullptr;
    QLabel* m_sizerLabel = nullptr;
    QSlider* m_sizer = nullptr;
    QCheckBox* m_fixedArea = nullptr;
    QCheckBox* m_calibrate = nullptr;
    QComboBox* m_deviceList = nullptr;
};
