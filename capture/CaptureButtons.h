// The buttons the capture windows share: named push buttons, and the row of the capture driver's
// own dialogs with their names and captions.
#pragma once

#include "capture/QorCapture.h"

#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace CaptureButtons {

struct DriverButton
{
    QorCapture::DriverDialog dialog;
    const char* name;
    const char* caption;
};

const std::array<DriverButton, 3>& DriverButtons();

QPushButton* Make(QWidget* parent, const char* name, const QString& caption, bool autoDefault);

// The click-to-centre windows' hint frame, "HintFrame" with its text "HintText".
QGroupBox* MakeHintFrame(QWidget* parent, QLabel*& text);

// The click-to-centre windows' "Grab Area" tab: the capture size slider, the fixed area and
// calibrate mode.
struct GrabAreaPage
{
    QLabel* sizerLabel;
    QSlider* sizer;
    QCheckBox* fixedArea;
    QCheckBox* calibrate;
};
GrabAreaPage AddGrabAreaPage(QTabWidget* pages, int sizerMinimum, int sizerMaximum);

} // namespace CaptureButtons
