// The buttons the capture windows share: named push buttons, and the row of the capture driver's
// own dialogs with their names and captions.
#pragma once

#include "capture/QorCapture.h"

#include <QString>
#include <array>

class QPushButton;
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

} // namespace CaptureButtons
