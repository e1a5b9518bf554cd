#include "capture/CaptureButtons.h"

#include <QPushButton>

namespace CaptureButtons {

const std::array<DriverButton, 3>& DriverButtons()
{
    static const std::array<DriverButton, 3> buttons{{
        {QorCapture::DriverDialog::Source, "SourceDlg", "Source..."},
        {QorCapture::DriverDialog::Format, "FormatDlg", "Format..."},
        {QorCapture::DriverDialog::Display, "DisplayDlg", "Display..."},
    }};
    return buttons;
}

QPushButton* Make(QWidget* parent, const char* name, const QString& caption, bool autoDefault)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(autoDefault);
    return button;
}

} // namespace CaptureButtons
