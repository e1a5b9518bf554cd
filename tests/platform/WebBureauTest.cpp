// The bureau's JPEG converter: a bitmap turned into a JPEG file of the same picture, an older
// file replaced, the reasons it fails, and the component marked unregistered.
#include "platform/WebBureau.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A picture of one colour, in a format without transparency, so its pixels are known in advance.
QImage Flat(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The message of the runtime error the call throws; empty when it throws none.
QString FailureOf(WebBureau& bureau, const QString& bitmapPath, const QString& jpegPath)
{
    // Only runtime errors become a message; an exception of another type passes through and fails
    // the test.
    try {
        bureau.ConvertBmpJpg(bitmapPath, jpegPath);
    } catch (const std::runtime_error& error) {
        return QString::fromStdString(error.what());
    }
    return QString();
}

// Gives each test a fresh temporary folder and leaves the component registered.
class WebBureauTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    // The registration is static and so shared by all tests in the process. TearDown also runs
    // after a failed assertion, so a test that stops early cannot leave it switched off.
    void TearDown() override { WebBureau::SetRegistered(true); }

    QString PathOf(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_folder;
};

TEST_F(WebBureauTest, BitmapBecomesAJpegOfTheSamePictureReplacingAnOlderFile)
{
    const std::unique_ptr<WebBureau> bureau = WebBureau::Create();
    ASSERT_NE(bureau, nullptr);
    const QString bitmap = PathOf("side.bmp");
    const QString jpeg = PathOf("Card Side 1.jpg");

    QImage picture = Flat(120, 80, QColor(200, 30, 40));
    picture.setPixelColor(0, 0, Qt::white);
    // The older file differs in size and colour, 60 x 40 and green, so the checks below would
    // notice if it had stayed.
    ASSERT_TRUE(Flat(60, 40, QColor(10, 200, 10)).save(jpeg, "JPEG"));
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    EXPECT_EQ(FailureOf(*bureau, bitmap, jpeg), QString());

    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // JPEG data begins with these three bytes. The check looks at the content, as the file's name
    // proves nothing about its format.
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << "not JPEG data";
    QImage written;
    ASSERT_TRUE(written.loadFromData(bytes, "JPEG"));
    EXPECT_EQ(written.size(), QSize(120, 80));
    // JPEG is lossy, so the colour is compared with a tolerance: red may lie between 188 and 212.
    // The middle is also far from the white corner pixel.
    const QColor middle = written.pixelColor(60, 40);
    EXPECT_NEAR(middle.red(), 200, 12);
    EXPECT_NEAR(middle.green(), 30, 12);
    EXPECT_NEAR(middle.blue(), 40, 12);
}

TEST_F(WebBureauTest, FailureNamesTheFileAndTheReason)
{
    const std::unique_ptr<WebBureau> bureau = WebBureau::Create();
    ASSERT_NE(bureau, nullptr);
    const QString bitmap = PathOf("side.bmp");
    ASSERT_TRUE(Flat(20, 20, Qt::blue).save(bitmap, "BMP"));
    const QString notABitmap = PathOf("text.bmp");
    QFile text(notABitmap);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture here");
    // Closing flushes the text to disk before the converter opens the file.
    text.close();

    struct Case
    {
        const char* what;
        QString bitmap;
        QString jpeg;
        // The start of the expected message up to the end of the path, without the closing quote.
        QString named;
    };
    const Case cases[] = {
        {"missing bitmap", PathOf("none.bmp"), PathOf("a.jpg"), "Cannot read the bitmap \"" + PathOf("none.bmp")},
        {"no bitmap data", notABitmap, PathOf("b.jpg"), "Cannot read the bitmap \"" + notABitmap},
        {"missing folder", bitmap, PathOf("missing/c.jpg"), "Cannot write the JPEG file \"" + PathOf("missing/c.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = FailureOf(*bureau, c.bitmap, c.jpeg);
        // The closing quote, colon and space add three characters to the named part, so a message
        // longer than that by at least one carries a reason.
        EXPECT_TRUE(failure.startsWith(c.named + "\": ")) << failure.toStdString();
        // The reason follows the file's name.
        EXPECT_GT(failure.size(), c.named.size() + 3) << failure.toStdString();
        // A failed conversion leaves no file at the target path.
        EXPECT_FALSE(QFile::exists(c.jpeg));
    }
}

TEST_F(WebBureauTest, UnregisteredComponentIsNotCreated)
{
    WebBureau::SetRegistered(false);
    EXPECT_EQ(WebBureau::Create(), nullptr);
    // Registering again is enough for Create to work; the refusal is not remembered.
    WebBureau::SetRegistered(true);
    EXPECT_NE(WebBureau::Create(), nullptr);
}

} // namespace
