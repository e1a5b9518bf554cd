// The sign-in window's wiring on a prepared visit: the type list and the validity list redraw the
// preview, a photo taken in the window shows in it and on the pass, and Log-in records the visit. With
// LBX_SCREENSHOT set, the window is saved there as a picture for a person to look at.
#include "PassFixture.h"

#include "controls/QorImageWidget.h"
#include "rendering/ImageElement.h"
#include "rendering/TextElement.h"
#include "visitors/DoLogin.h"
#include "visitors/PersonPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// These tests work the real widgets, found by their object names, and compare pictures of the
// preview. Renaming a widget in the window therefore breaks them.
class DoLoginWindowTest : public PassTest
{
protected:
    EventData m_visit;
};

// The share of the picture's pixels that are not white.
double Ink(const QImage& picture)
{
    // A pixel counts when its grey value is below 200, so pale shades are left out along with
    // white. In a picture of 100 by 50, 500 such pixels give 0.1.
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += qGray(picture.pixel(x, y)) < 200 ? 1 : 0;
    return double(inked) / (picture.width() * picture.height());
}

TEST_P(DoLoginWindowTest, ThePreviewFollowsTheTypeAndThePhotoAndLogInRecords)
{
    // A second type whose pass shows the photo large.
    Layout photoPass;
    auto photo = std::make_shared<ImageElement>();
    ElementTesting::PlaceAt(*photo, 5, 5, 40, 45);
    photoPass.AddElement(photo);
    // The layout file must be in the program folder before the window draws a pass of the type
    // that names it.
    photoPass.SaveTo(ProgramFolder() + QStringLiteral("/photo.bnl"));
    VisitorType type;
    type.Name = QStringLiteral("Photo pass");
    type.ValidFor = 1;
    type.SetFilename(QStringLiteral("photo.bnl"));
    ASSERT_TRUE(type.Save(-1));
    VisitorTypeTable::Program().Read();
    // Stands in for the camera window: it writes a picture to the agreed capture file and returns
    // whether that worked.
    PersonPictures::RegisterCaptureWindow(PersonPictures::CaptureWindow::VisitorGrab, [](CaptureSettings&) {
        QImage taken(120, 150, QImage::Format_RGB32);
        // This blue has a grey value of about 51, well under the 200 that Ink() uses, so the whole
        // photo counts as ink.
        taken.fill(QColor(20, 40, 160));
        return taken.save(PersonPictures::CaptureFile(), "JPEG");
    });

    m_visit.Init(m_visitor, m_host);
    DoLogin window;
    ASSERT_TRUE(window.Fill(m_visit)) << Messages().toStdString();
    window.show();
    auto* types = window.findChild<QComboBox*>(QStringLiteral("LoadedVisitorTypes"));
    auto* preview = window.findChild<QLabel*>(QStringLiteral("Preview"));
    auto* print = window.findChild<QCheckBox*>(QStringLiteral("ProducePrintedPass"));
    // findChild returns null for a name it does not find, so the pointers are checked before use.
    ASSERT_TRUE(types && preview && print);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Log-in Visitor"));
    EXPECT_EQ(types->count(), 2);
    EXPECT_EQ(types->currentText(), QStringLiteral("Visitor"));
    EXPECT_TRUE(print->isChecked());
    EXPECT_FALSE(print->isEnabled());
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("VName"))->text(), QStringLiteral("Smith"));
    const double barcodeInk = Ink(preview->pixmap().toImage());
    EXPECT_GT(barcodeInk, 0.02);

    // QComboBox emits activated only for a choice made by the user. Setting the index in code does
    // not, so the signal is sent by hand.
    types->setCurrentIndex(1);
    emit types->activated(1);
    // The photo design while there is no photo yet; the ink added after the capture is measured
    // against this.
    const double blankPhotoInk = Ink(preview->pixmap().toImage());
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("bTakePicture")), Qt::LeftButton);
    EXPECT_FALSE(window.findChild<QorImageWidget*>(QStringLiteral("VImage"))->Image().IsBlank());
    EXPECT_GT(Ink(preview->pixmap().toImage()), blankPhotoInk + 0.1) << "the photo is on the pass";

    if (qEnvironmentVariableIsSet("LBX_SCREENSHOT"))
        window.grab().save(qEnvironmentVariable("LBX_SCREENSHOT"));

    // Log-in closes the window once the visit is recorded; the pass job follows, once.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("LoginButton")), Qt::LeftButton);
    EXPECT_TRUE(window.Model().Result()) << Messages().toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_GT(m_visit.EventId, 0);
    // The click records the visit and closes the window but sends no card. SendPass() does that,
    // and its second call sends nothing more.
    EXPECT_EQ(CardsSent(), 0);
    window.Model().SendPass();
    window.Model().SendPass();
    EXPECT_EQ(CardsSent(), 1);
    EXPECT_TRUE(m_visit.Visitor.LoadVisitorImage().has_value()) << "the photo is stored at Log-in";
    // The capture function is registered for the whole program and not for this window, so it is
    // removed before other tests run.
    PersonPictures::RegisterCaptureWindow(PersonPictures::CaptureWindow::VisitorGrab, nullptr);
}

// The surname and forename are stored together in 60 characters with a "!" between: the two
// boxes together take no more, whichever is typed first, and nothing typed is cut unseen.
TEST_P(DoLoginWindowTest, TheNameBoxesTogetherTakeNoMoreThanTheStoredNameKeeps)
{
    m_visit.Init(m_visitor, m_host);
    DoLogin window;
    ASSERT_TRUE(window.Fill(m_visit)) << Messages().toStdString();
    window.show();
    auto* surname = window.findChild<QLineEdit*>(QStringLiteral("VName"));
    auto* forename = window.findChild<QLineEdit*>(QStringLiteral("VForeName"));
    ASSERT_TRUE(surname && forename);
    // Longer than the room either box can have left, so typing it always runs into the limit.
    const QString longName(70, u'a');
    // Runs both orders of typing, because each box must give way to what the other already holds.
    for (QLineEdit* first : {surname, forename}) {
        QLineEdit* second = first == surname ? forename : surname;
        surname->clear();
        forename->clear();
        QTest::keyClicks(first, QStringLiteral("Featherstonehaugh-Montgomery"));
        QTest::keyClicks(second, longName);
        // 60 stored characters less the "!" leave 59. The first name takes 28, so only 31 of the
        // 70 letters typed into the second box are accepted.
        EXPECT_EQ(first->text().size() + second->text().size(), 59);
        EXPECT_EQ(first->text(), QStringLiteral("Featherstonehaugh-Montgomery"));
    }
}

TEST_P(DoLoginWindowTest, ChoosingAValidityRedrawsThePreviewsExpiry)
{
    Layout expiryPass;
    auto expiry = std::make_shared<TextElement>();
    ElementTesting::PlaceAt(*expiry, 3, 20, 80, 10);
    // The placeholder is replaced by the expiry date when the pass is drawn, so the preview
    // changes with the validity.
    expiry->Text().SetText(QStringLiteral("[EXPIRYDATE]"));
    expiryPass.AddElement(expiry);
    expiryPass.SaveTo(ProgramFolder() + QStringLiteral("/expiry.bnl"));
    VisitorType type;
    type.Name = QStringLiteral("Contractor");
    type.ValidFor = 1;
    type.PeriodCanVary = true;
    type.SetFilename(QStringLiteral("expiry.bnl"));
    ASSERT_TRUE(type.Save(-1));
    VisitorTypeTable::Program().Read();
    // Gives the type to every visitor, and must come before Init() so that the visit starts with
    // it.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ?"), {qint32(type.Id)});

    m_visit.Init(m_visitor, m_host);
    DoLogin window;
    ASSERT_TRUE(window.Fill(m_visit)) << Messages().toStdString();
    window.show();
    auto* validFor = window.findChild<QComboBox*>(QStringLiteral("ValidFor"));
    auto* preview = window.findChild<QLabel*>(QStringLiteral("Preview"));
    ASSERT_TRUE(validFor && preview);
    // The validity list can be seen only because the type has PeriodCanVary.
    ASSERT_TRUE(validFor->isVisible());
    const QImage today = preview->pixmap().toImage();
    validFor->setCurrentIndex(validFor->count() - 1);
    emit validFor->activated(validFor->count() - 1);
    EXPECT_NE(preview->pixmap().toImage(), today) << "sixty days show another date";
    validFor->setCurrentIndex(0);
    emit validFor->activated(0);
    // Going back to the first entry must give exactly the first picture, so the difference above
    // comes from the choice alone.
    EXPECT_EQ(preview->pixmap().toImage(), today);
}

// Only SQLite is used here, while the tests of the models run on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, DoLoginWindowTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
