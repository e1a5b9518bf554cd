// The image control's widget: its events, its painting of the holder at any shape, and a window
// of controls of three shapes showing a stored photo of every form. Set LBX_GRAB_FOLDER to keep
// a picture of that window there.
#include "rendering/StoredPictureSamples.h"

#include "controls/QorImageWidget.h"
#include "foundation/RecordingNotifier.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace StoredPictureSamples;

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// The colours of the widget's grab, counted.
QMap<QRgb, int> Colours(QWidget& widget)
{
    const QImage grab = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMap<QRgb, int> colours;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            ++colours[grab.pixel(x, y)];
    return colours;
}

TEST(QorImageWidgetTest, AReleasedButtonClicksAndADoubleClickIsRaised)
{
    QorImageWidget control;
    control.resize(50, 50);
    control.show();
    QSignalSpy clicks(&control, &QorImageWidget::Click);
    QSignalSpy doubleClicks(&control, &QorImageWidget::DblClick);
    QTest::mouseClick(&control, Qt::LeftButton);
    QTest::mouseClick(&control, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 2);
    QTest::mouseDClick(&control, Qt::LeftButton);
    EXPECT_EQ(doubleClicks.count(), 1);
}

TEST(QorImageWidgetTest, ThePictureFillsTheControlAtEveryShape)
{
    // A 400 x 300 picture, red with blue bands of 50 pixels at the left and the right.
    QImage banded(400, 300, QImage::Format_RGB32);
    banded.fill(Red);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (x < 50 || x >= 350)
                banded.setPixel(x, y, Blue);
    QorImageWidget control;
    control.resize(60, 60);
    control.show();
    control.Image().SetPicture(banded);
    EXPECT_EQ(Colours(control), (QMap<QRgb, int>{{Red, 3600}}));

    // Wider than the picture: the top and bottom are cut, the bands show at a quarter of 400 / 8.
    control.resize(80, 30);
    EXPECT_EQ(control.Image().ControlSize(), QSize(80, 30));
    EXPECT_EQ(Colours(control), (QMap<QRgb, int>{{Red, 1800}, {Blue, 600}}));

    control.Image().Blank();
    const QMap<QRgb, int> blank = Colours(control);
    EXPECT_EQ(blank.size(), 1);
    EXPECT_FALSE(blank.contains(Red));
}

TEST(QorImageWidgetTest, TheDesignerLookFitsThePictureOnlyWhenGivenWhileVisible)
{
    // A red 100 x 50 picture in a 100 x 100 control: fitted, it fills the middle band
    // (rows 25 to 74), outlined in black, with the button face above and below.
    QImage red(100, 50, QImage::Format_RGB32);
    red.fill(Red);
    QorImageWidget control(nullptr, QorImageWidget::Look::Designer);
    control.resize(100, 100);
    const QRgb face = control.palette().color(QPalette::Button).rgb();
    const QRgb background = control.palette().color(QPalette::Window).rgb();

    // Given while hidden: nothing shows once visible, until the picture is given again.
    control.Image().SetPicture(red);
    control.show();
    const QMap<QRgb, int> hidden = Colours(control);
    EXPECT_FALSE(hidden.contains(Red));
    EXPECT_EQ(hidden.value(background), 100 * 100);

    control.Image().SetPicture(red);
    const QImage shown = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(50, 10), face);
    EXPECT_EQ(shown.pixel(50, 90), face);
    EXPECT_EQ(shown.pixel(50, 50), Red);
    EXPECT_EQ(shown.pixel(50, 25), qRgb(0, 0, 0)) << "the outline's top";
    EXPECT_EQ(shown.pixel(0, 50), qRgb(0, 0, 0)) << "the outline's left";
    EXPECT_EQ(shown.pixel(50, 74), qRgb(0, 0, 0)) << "the outline's bottom";

    // Blank: an empty area, no no-photograph picture.
    control.Image().Blank();
    EXPECT_EQ(Colours(control), (QMap<QRgb, int>{{background, 100 * 100}}));
}

TEST(QorImageWidgetTest, ControlsOfThreeShapesShowAStoredPhotoOfEveryForm)
{
    RecordingNotifier notifier;
    ScopedNotifier useNotifier(notifier);
    QStringList reported;
    QorImage::SetFailureReport([&reported](const QString& description) { reported.append(description); });
    const QImage picture = Quarters(160, 120);
    const QByteArray jpeg = JpegFile(picture);
    struct Form
    {
        const char* name;
        QByteArray bytes;
        bool recordsOnly = false;
    };
    const Form forms[] = {
        {"JPEG", jpeg},
        {"package", Package("Photo.jpg", jpeg)},
        {"bitmap image", WrappedObject("Bitmap Image", "PBrush", BitmapFile(picture))},
        {"24-bit picture", WrappedObject("Picture", "StaticDib", DeviceIndependentBitmap(picture))},
        {"8-bit picture", WrappedObject("Picture", "StaticDib", DeviceIndependentBitmap(EightBitPicture(picture)))},
        {"type 2", GreyDeltaRecord()},
        {"type 3", PaletteRecord()},
        {"type 4 at 30", Record(4, jpeg)},
        {"type 4 at 31", Record(4, jpeg, true)},
        {"type 5", Record(5, BitmapFile(picture), true)},
        {"damaged", Record(4, QByteArray(100, 'x'))},
        {"no photo", QByteArray(), true},
    };
    const QSize shapes[] = {{90, 90}, {72, 96}, {128, 72}};

    QWidget window;
    window.setWindowTitle(QStringLiteral("Stored photos"));
    auto* grid = new QGridLayout(&window);
    std::vector<QorImageWidget*> controls;
    int column = 0;
    for (const Form& form : forms) {
        grid->addWidget(new QLabel(QString::fromLatin1(form.name)), 0, column, Qt::AlignHCenter);
        for (int row = 0; row < 3; ++row) {
            auto* control = new QorImageWidget;
            control->setFixedSize(shapes[row]);
            grid->addWidget(control, row + 1, column, Qt::AlignCenter);
            if (form.recordsOnly)
                control->Image().DisplayField(form.bytes);
            else
                control->Image().DisplayADOField(form.bytes);
            controls.push_back(control);
        }
        ++column;
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (std::size_t i = 0; i < controls.size(); ++i) {
        const char* name = forms[i / 3].name;
        // Every control is covered, by the photo, the no-image or the no-photograph picture.
        const QMap<QRgb, int> colours = Colours(*controls[i]);
        EXPECT_GE(colours.size(), 2) << name;
        const bool shown = std::string(name) != "damaged" && std::string(name) != "no photo";
        EXPECT_EQ(controls[i]->Image().IsBlank(), !shown) << name;
    }
    // The damaged photo, shown by three controls, is reported once and in no box.
    EXPECT_TRUE(notifier.Messages().empty()) << notifier.Shown().toStdString();
    ASSERT_EQ(reported.size(), 1) << reported.join(u'\n').toStdString();
    EXPECT_TRUE(reported.first().startsWith(QStringLiteral("This image cannot be loaded: ")))
        << reported.first().toStdString();
    QorImage::SetFailureReport(nullptr);

    const QString folder = qEnvironmentVariable("LBX_GRAB_FOLDER");
    if (!folder.isEmpty())
        window.grab().save(folder + QStringLiteral("/stored-photos.png"));
}

} // namespace
