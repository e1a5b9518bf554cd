/*
 * Builds the Qt widgets that the capture windows share, with fixed captions and object names. The
 * widgets get a Qt parent, which owns and deletes them, so callers only borrow the returned
 * pointers. No signal is connected here; wiring the widgets up is left to the caller.
 */
#include "capture/CaptureButtons.h"

#include "foundation/PlainText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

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
    // A button whose parent is a QDialog starts with auto-default on and could react to Enter, so
    // the value is set either way.
    button->setAutoDefault(autoDefault);
    return button;
}

QGroupBox* MakeHintFrame(QWidget* parent, QLabel*& text)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("HintFrame"));
    text = PlainLabel(frame);
    text->setObjectName(QStringLiteral("HintText"));
    text->setWordWrap(true);
    // Reserves four lines of text, so that the layout holds still while hints of up to four lines
    // change; a line spacing of 15 pixels gives 60.
    text->setMinimumHeight(text->fontMetrics().lineSpacing() * 4);
    (new QVBoxLayout(frame))->addWidget(text);
    return frame;
}

GrabAreaPage AddGrabAreaPage(QTabWidget* pages, int sizerMinimum, int sizerMaximum)
{
    auto* grabArea = new QWidget(pages);
    auto* areaRows = new QVBoxLayout(grabArea);
    auto* sizerRow = new QHBoxLayout;
    GrabAreaPage page{};
    page.sizerLabel = PlainLabel(QStringLiteral("Capture Size:"), grabArea);
    page.sizerLabel->setObjectName(QStringLiteral("ImageSizerLabel"));
    page.sizer = new QSlider(Qt::Horizontal, grabArea);
    page.sizer->setObjectName(QStringLiteral("ImageSizer"));
    // Qt moves the slider's value into the range at once: with 10 to 100 its initial 0 becomes 10,
    // before the caller can connect to it.
    page.sizer->setRange(sizerMinimum, sizerMaximum);
    sizerRow->addWidget(page.sizerLabel);
    // Stretch 1 gives the slider the spare width; the label keeps its own.
    sizerRow->addWidget(page.sizer, 1);
    areaRows->addLayout(sizerRow);
    page.fixedArea = new QCheckBox(QStringLiteral("Fixed Area"), grabArea);
    page.fixedArea->setObjectName(QStringLiteral("FixedArea"));
    page.calibrate = new QCheckBox(QStringLiteral("Calibrate Mode"), grabArea);
    page.calibrate->setObjectName(QStringLiteral("AllowAreaChanges"));
    areaRows->addWidget(page.fixedArea);
    areaRows->addWidget(page.calibrate);
    pages->addTab(grabArea, QStringLiteral("Grab Area"));
    return page;
}

} // namespace CaptureButtons
