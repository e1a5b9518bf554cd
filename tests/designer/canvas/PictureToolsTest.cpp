// The text, image and picture tools, and picture placement: sizes from pixels, fitting to the
// card, reduced copies of large pictures in the per-user cache and the copy beside the design.
#include "DesignerTestSupport.h"
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/DesignerSettings.h"
#include "designer/documents/PicturePlacement.h"
#include "foundation/RUtilsPaths.h"
#include "layout/TagList.h"
#include "rendering/BitmapElement.h"
#include "rendering/ElementEditor.h"
#include "rendering/ImageElement.h"
#include "rendering/TextElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Answers True (or False) for every dialog and counts them; a confirmed text gets a text.
class AnsweringEditor : public ElementEditor
{
public:
    // A new text opens its editor with firstShow set, so a tool passing anything else fails here.
    // The text is filled in only on confirmation; a cancelled run leaves the element as the tool
    // made it.
    bool EditText(TextElement& text, bool firstShow) override
    {
        ++runs;
        EXPECT_TRUE(firstShow);
        if (confirm)
            text.Text().SetText(QStringLiteral("Hello"));
        return confirm;
    }
    bool EditImage(ImageElement&, bool sourcePage) override
    {
        ++runs;
        EXPECT_TRUE(sourcePage);
        return confirm;
    }
    bool confirm = true;
    int runs = 0;
};

// A window whose picture dialog chooses a preset file and whose peer answers a preset reply.
class ScriptedWindow : public CanvasWindow
{
public:
    QString ChoosePicture(const QString& folder) override
    {
        openedIn = folder;
        return choice;
    }
    // Logs the request before looking at peer, so requests that get no answer are counted too. A
    // list that does not hold exactly one tag is logged as -1, which lets one comparison check
    // both the tag and the length.
    bool SendTagList(const TagList& request, TagList* reply) override
    {
        requests.append(request.Count() == 1 ? request.tag(1) : -1);
        if (!peer)
            return false;
        // Every value becomes a further entry under the same tag 1, so {1, 3} makes a reply with
        // two entries and not one with two different tags.
        for (const qint32 value : answer)
            reply->AddTag(1, Variant(value));
        return true;
    }
    // An empty choice stands for a cancelled picture dialog.
    QString choice;
    QString openedIn;
    bool peer = false;
    QList<qint32> answer;
    QList<qint16> requests;
};

// Returns the path so that a call can stand where a file name is needed. The format picks the
// encoder, whatever the suffix says; a failed save is recorded as a test failure, but the path
// still comes back.
QString WritePicture(const QString& path, const QSize& size, QColor colour, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, format));
    return path;
}

class PictureToolsTest : public DesignerTesting::DesignerFixture
{
protected:
    // XDG_DATA_HOME has to point into m_data before a picture is added, because the image cache is
    // created below it; otherwise the tests would write into the user's own data folder.
    void SetUp() override
    {
        DesignerFixture::SetUp();
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        EngineHost::Install(&m_engine);
        DesignerTesting::OpenEmptyCanvas(m_window, m_canvas);
    }
    void TearDown() override
    {
        // The fixture's members are destroyed only after TearDown, so the host is uninstalled
        // while m_engine still exists and no pointer to a dead engine remains.
        EngineHost::Install(nullptr);
        qunsetenv("XDG_DATA_HOME");
    }
    // Press and release at the same point make one click, which is enough to place an element in
    // AddOneClick mode.
    void Place()
    {
        m_canvas.View_MouseDown(DesignCanvasModel::LeftButton, 0, 100, 100);
        m_canvas.View_MouseUp(DesignCanvasModel::LeftButton, 0, 100, 100);
    }

    QTemporaryDir m_data;
    DesignerEngineHost m_engine;
    ScriptedWindow m_host;
    BrlMainModel m_window;
    // Built from m_window and m_host, so it must stay declared below both: members are constructed
    // in this order and destroyed in reverse. The same holds for m_useEditor and m_editor.
    DesignCanvasModel m_canvas{m_window, m_host};
    AnsweringEditor m_editor;
    ScopedElementEditor m_useEditor{m_editor};
};

} // namespace

TEST(PicturePlacementTest, SizesFromPixelsFitTheCardAndLargePicturesAreReduced)
{
    const QSizeF natural = PicturePlacement::NaturalSize(QSize(600, 300));
    // 300 pixels make one inch: 600 / 300 * 25.4 = 50.8 mm.
    EXPECT_NEAR(natural.width(), 50.8, 1e-9);
    EXPECT_NEAR(natural.height(), 25.4, 1e-9);

    // 254 by 127 mm on an 85.6 by 54 mm card: 18 steps of 0.95.
    const QSizeF fitted = PicturePlacement::FitToCard(PicturePlacement::NaturalSize(QSize(3000, 1500)), 85.6, 54);
    // 0.95 to the 18th power is about 0.3972, giving 254 * 0.3972 = 100.89 and 127 * 0.3972 =
    // 50.45. The height ends below the card's 54 mm while the width stays above 85.6 mm, so
    // fitting does not mean that both sides lie within the card.
    EXPECT_NEAR(fitted.width(), 100.89, 0.005);
    EXPECT_NEAR(fitted.height(), 50.45, 0.005);
    EXPECT_NEAR(fitted.width() / fitted.height(), 2, 1e-9);

    struct Case
    {
        QSize pixels;
        QSize reduced;
    };
    // Each side is multiplied by 2,000,000 / pixel count, not by its square root, so the result
    // falls well below the limit. 3000 x 1500 has 4,500,000 pixels, a factor of 0.444, which
    // rounds to 1333 x 667; 4000 x 1000 has twice the limit and is halved to 2000 x 500.
    const Case cases[] = {
        {{3000, 1500}, {1333, 667}},
        {{2000, 1000}, {2000, 1000}}, // exactly 2,000,000 pixels: kept
        {{4000, 1000}, {2000, 500}},
        {{600, 300}, {600, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicturePlacement::ReducedSize(c.pixels), c.reduced) << c.pixels.width() << "x" << c.pixels.height();
    }
}

TEST_F(PictureToolsTest, LargePicturesAreCachedReducedEachUnderItsOwnName)
{
    QTemporaryDir one;
    QTemporaryDir two;
    // Not const, because AddBitmap replaces the name passed in with that of the file it really
    // uses. Both pictures are called photo.jpg, so a cache keyed by the bare name would mix them
    // up.
    QString red = WritePicture(one.filePath("photo.jpg"), QSize(3000, 1500), Qt::red, "JPEG");
    QString blue = WritePicture(two.filePath("photo.jpg"), QSize(3000, 1500), Qt::blue, "JPEG");
    const auto first = m_canvas.AddBitmap(red, false);
    const auto second = m_canvas.AddBitmap(blue, false);
    ASSERT_TRUE(first && second);
    // The second call takes over as the element being added; the first was never placed and lives
    // on only through the pointer held here.
    EXPECT_EQ(m_canvas.AddingElement(), second);
    EXPECT_NE(red, blue);
    for (const QString& cached : {red, blue}) {
        EXPECT_TRUE(cached.startsWith(m_data.path() + "/Qor/Brinlay/ImageCache/photo-")) << cached.toStdString();
        EXPECT_EQ(QImageReader(cached).size(), QSize(1333, 667));
    }
    EXPECT_EQ(first->Filename(), red);
    // The size comes from the original 3000 x 1500 pixels. The reduced 1333 pixels would start at
    // 112.86 mm and pass through 107.22, 101.86 and 96.76, never reaching 100.89.
    EXPECT_NEAR(first->Element_Attribs()->Width(), 100.89, 0.005);
    EXPECT_NEAR(first->Element_Attribs()->Height(), 50.45, 0.005);
    // JPEG is lossy, so the colour is tested against a threshold instead of for equality. Red and
    // blue also show that neither copy has overwritten the other.
    EXPECT_EQ(QImage(red).pixelColor(10, 10).red() > 200, true);
    EXPECT_EQ(QImage(blue).pixelColor(10, 10).blue() > 200, true);
    // In Qt's permission flags 0x0077 covers the group and other bits, so the cache folder must be
    // open to its owner alone.
    EXPECT_EQ(QFileInfo(m_data.path() + "/Qor/Brinlay/ImageCache").permissions() & 0x0077, 0);

    // Emptying the temporary folders leaves the cached copies to draw from.
    one.remove();
    EXPECT_TRUE(QFileInfo::exists(red));
    // AddBitmap with false only prepares an element; the design gains it when the user clicks.
    EXPECT_EQ(m_window.Design().ElementCount(), 0);
}

TEST_F(PictureToolsTest, APictureThatCannotBeLoadedIsReportedAndNothingIsPlaced)
{
    // The name has a picture's suffix but the content cannot be decoded, so the failure comes from
    // loading and not from a missing file.
    QFile bad(PathIn("broken.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    m_host.choice = bad.fileName();
    m_canvas.Bitmap_Click();
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].title, "Note");
    EXPECT_EQ(m_notifier.Messages()[0].text, "Could not load " + bad.fileName());
    EXPECT_EQ(m_canvas.AddingElement(), nullptr);
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing);
}

TEST_F(PictureToolsTest, ThePictureToolPlacesOnePictureAndRemembersItsFolder)
{
    m_host.choice = WritePicture(PathIn("small.png"), QSize(600, 300), Qt::green, "PNG");
    m_canvas.Bitmap_Click();
    ASSERT_NE(m_canvas.AddingElement(), nullptr);
    // One click suffices because the pixels already fix the size; the image tool, by contrast,
    // waits for two corners.
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::AddOneClick);
    EXPECT_NEAR(m_canvas.AddingElement()->Element_Attribs()->Width(), 50.8, 1e-9);
    Place();
    EXPECT_EQ(m_window.Design().ElementCount(), 1);
    EXPECT_EQ(m_window.Undos().UndoCaption(), "Undo Add Bitmap");

    // Cancelled the next time: opened in the picture's folder, nothing changes.
    m_host.choice.clear();
    m_canvas.Bitmap_Click();
    EXPECT_EQ(m_host.openedIn, RUtils::FolderOf(PathIn("small.png")));
    EXPECT_EQ(m_canvas.AddingElement(), nullptr);
    EXPECT_EQ(m_window.Design().ElementCount(), 1);
}

TEST_F(PictureToolsTest, YesCopiesBesideTheDesignWithoutTakingAnotherPicturesFile)
{
    QTemporaryDir pictures;
    // The design needs a file of its own first: the folder of card.bnl is where a copy would go.
    ASSERT_TRUE(m_window.SaveDesign(PathIn("card.bnl")));
    const QString green = WritePicture(pictures.filePath("logo.png"), QSize(60, 30), Qt::green, "PNG");
    const QString same = PathIn("logo.png");
    struct Case
    {
        const char* what;
        QColor besideDesign; // invalid: no file of that name there
        bool yes;
        QString expected;
    };
    const Case cases[] = {
        {"No keeps the picture where it is", QColor(), false, green},
        {"Yes copies it", QColor(), true, same},
        {"Yes reuses an equal file", Qt::green, true, same},
        {"Yes copies under a free name beside a different file", Qt::red, true, PathIn("logo (2).png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leftovers of the previous case would change which names are free, so both possible
        // targets are cleared before the case's own file is written.
        QFile::remove(same);
        QFile::remove(PathIn("logo (2).png"));
        if (c.besideDesign.isValid())
            WritePicture(same, QSize(60, 30), c.besideDesign, "PNG");
        m_notifier.SetAnswer(c.yes);
        // A fresh copy for each case, since AddBitmap may change it to the path of the copy.
        QString file = green;
        const auto bitmap = m_canvas.AddBitmap(file, false);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(m_notifier.Messages().back().title, "New Picture");
        EXPECT_EQ(QDir::cleanPath(file), QDir::cleanPath(c.expected));
        EXPECT_EQ(bitmap->Filename(), file);
        // In the last case logo.png beside the design is red, so a green pixel proves that the
        // element does not point at the file that was already there.
        EXPECT_EQ(QImage(file).pixelColor(1, 1), QColor(Qt::green));
    }

    // A picture already in the design's folder asks nothing.
    const size_t asked = m_notifier.Messages().size();
    QString inside = same;
    // With true the element goes into the design at once, which is why the count below is 1
    // without any click. The four calls with false added nothing.
    ASSERT_TRUE(m_canvas.AddBitmap(inside, true));
    EXPECT_EQ(m_notifier.Messages().size(), asked);
    EXPECT_EQ(m_window.Design().ElementCount(), 1);
}

TEST_F(PictureToolsTest, TheTextToolPlacesOnlyAConfirmedText)
{
    m_editor.confirm = false;
    m_canvas.Txt_Click();
    EXPECT_EQ(m_editor.runs, 1);
    EXPECT_EQ(m_canvas.AddingElement(), nullptr);
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing);
    // A cancelled dialog must leave no undo step behind.
    EXPECT_EQ(m_window.Undos().Count(), 0);

    m_editor.confirm = true;
    m_canvas.Txt_Click();
    ASSERT_NE(m_canvas.AddingElement(), nullptr);
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::AddOneClick);
    // The confirmed text already has a width before it is placed, so a single click can put it
    // down.
    EXPECT_GT(m_canvas.AddingElement()->Element_Attribs()->Width(), 0);
    Place();
    ASSERT_EQ(m_window.Design().ElementCount(), 1);
    EXPECT_EQ(m_window.Undos().Count(), 1);
    EXPECT_EQ(m_window.Undos().UndoCaption(), "Undo Add Text");
}

TEST_F(PictureToolsTest, TheImageToolAsksTheDialogOnlyWithoutPeersAndThePeerForItsProportion)
{
    DesignerSettings& settings = DesignerSettings::Program();
    // The settings are shared by the whole program, so they are copied here and written back at
    // the end for the tests that follow.
    const DesignerSettings saved = settings;
    struct Case
    {
        const char* what;
        bool peerInstalled;
        bool confirm;
        bool peerAnswers;
        QList<qint32> answer;
        int dialogs;
        bool adding;
        qint32 resizeInfo; // -2: the element's default
    };
    // Read from a fresh element, so the cases follow the default should it ever change.
    const qint32 byDefault = ImageElement().Element_Attribs()->ResizeInfo();
    const Case cases[] = {
        {"no peer installed, dialog cancelled", false, false, false, {}, 1, false, byDefault},
        {"no peer installed, dialog confirmed, none answering", false, true, false, {}, 1, true, byDefault},
        {"peer installed answering 1", true, true, true, {1}, 0, true, 1},
        {"peer answering two entries", true, true, true, {1, 3}, 0, true, byDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the element that the previous case left waiting to be placed.
        m_canvas.SelectMode();
        settings.LobbrixInstalled = c.peerInstalled;
        settings.PictavoInstalled = false;
        m_editor.runs = 0;
        m_editor.confirm = c.confirm;
        m_host.peer = c.peerAnswers;
        m_host.answer = c.answer;
        m_host.requests.clear();
        m_canvas.Img_Click();
        EXPECT_EQ(m_editor.runs, c.dialogs);
        ASSERT_EQ(m_canvas.AddingElement() != nullptr, c.adding);
        if (!c.adding) {
            EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing);
            // A cancelled dialog ends the tool before the peer is asked for a proportion.
            EXPECT_TRUE(m_host.requests.isEmpty());
            continue;
        }
        // The request with the single tag 4 goes out even when no peer is installed; then
        // SendTagList returns false and the default proportion stays.
        EXPECT_EQ(m_host.requests, QList<qint16>{4});
        EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::AddFirstCorner);
        // Only a reply with exactly one entry is taken over: {1} sets 1, while {1, 3} leaves the
        // default.
        EXPECT_EQ(m_canvas.AddingElement()->Element_Attribs()->ResizeInfo(), c.resizeInfo);
    }
    // The last case's element is still being added, and two separate clicks give its opposite
    // corners.
    m_canvas.View_MouseDown(DesignCanvasModel::LeftButton, 0, 100, 100);
    m_canvas.View_MouseUp(DesignCanvasModel::LeftButton, 0, 100, 100);
    m_canvas.View_MouseDown(DesignCanvasModel::LeftButton, 0, 300, 300);
    m_canvas.View_MouseUp(DesignCanvasModel::LeftButton, 0, 300, 300);
    EXPECT_EQ(m_window.Undos().UndoCaption(), "Undo Add Image");
    settings = saved;
}

TEST_F(PictureToolsTest, EachOfferedFormatGivesItsNaturalSize)
{
    // Writing tif needs the TIFF plugin from Qt Image Formats; without it the save check in
    // WritePicture fails.
    for (const char* format : {"png", "jpg", "bmp", "tif"}) {
        SCOPED_TRACE(format);
        QString file = WritePicture(PathIn(QStringLiteral("picture.") + format), QSize(600, 300), Qt::gray, format);
        const auto bitmap = m_canvas.AddBitmap(file, false);
        ASSERT_TRUE(bitmap);
        // 180,000 pixels lie below the reduction limit and 50.8 by 25.4 mm fits the card, so
        // neither step alters the natural size.
        EXPECT_NEAR(bitmap->Element_Attribs()->Width(), 50.8, 1e-9);
        EXPECT_NEAR(bitmap->Element_Attribs()->Height(), 25.4, 1e-9);
    }
}
