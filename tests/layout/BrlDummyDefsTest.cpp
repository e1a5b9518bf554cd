// The host procedures: the default host's conversions and texts, its bridges to pass fields,
// photos and the program folder, and the installed host that the procedures ask.
#include "LayoutTestSupport.h"

#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/RegionalSettings.h"
#include "layout/BrlDummyDefs.h"
#include "layout/DefaultEngineHost.h"

using namespace LayoutTesting;

namespace {

// Stands in for the main screen's photo controls, which only the pointers identify.
int g_visitorPhoto = 0;
// Two separate variables, so the two photos have different addresses and a mix-up shows.
int g_staffPhoto = 0;

// Overrides the photo lookups and the progress report; everything else keeps the behaviour of
// DefaultEngineHost.
class PhotoHost : public DefaultEngineHost
{
public:
    // A value that is no percentage, so that a report of 0 could be told from no report.
    int progress = -1;
    void ReportPrintProgress(qint32 percentage) override { progress = percentage; }

protected:
    // The address belongs to an int, so the pointer may be compared but must not be followed.
    QorImage* VisitorPhoto() override { return reinterpret_cast<QorImage*>(&g_visitorPhoto); }
    QorImage* StaffPhoto() override { return reinterpret_cast<QorImage*>(&g_staffPhoto); }
};

class BrlDummyDefsTest : public LayoutFixture
{
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        // The expected texts have a decimal point, so the regional settings are fixed instead of
        // taken from the machine that runs the test.
        RegionalSettings::SetCurrent(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override
    {
        // The regional settings are shared by the whole process. They go back to the system's
        // before the base class clears up, the reverse of SetUp.
        RegionalSettings::ResetToSystem();
        LayoutFixture::TearDown();
    }
};

} // namespace

TEST_F(BrlDummyDefsTest, ConversionsAndTexts)
{
    // An inch is 25.4 mm and 72 points make an inch, so both calls give the same length.
    EXPECT_DOUBLE_EQ(BrlDummyDefs::InchesToMm(Variant(qint16(1))).ToDouble(), 25.4);
    EXPECT_DOUBLE_EQ(BrlDummyDefs::PointsToMm(Variant(qint16(72))).ToDouble(), 25.4);
    // 85.6 / 25.4 is about 3.3701, within the tolerance of the rounded 3.37.
    EXPECT_NEAR(BrlDummyDefs::MmToInches(Variant(85.6)).ToDouble(), 3.37, 0.001);
    // Text that is no number throws instead of counting as zero.
    EXPECT_THROW(BrlDummyDefs::MmToInches(Variant(QStringLiteral("wide"))), LbxError);

    struct Case
    {
        QString actual;
        const char* expected;
    };
    // Lengths have two decimals and no thousands separator. A ratio is the second value over the
    // first without its sign, 3 / 2 giving 1.50:1, and a zero on either side gives "none". Colours
    // are written as hexadecimal digits without leading zeros, with -1 as the 32-bit pattern
    // FFFFFFFF; HexToDecimal reads that pattern back as a signed number.
    const Case cases[] = {
        {BrlDummyDefs::FormatLength(Variant(qint16(3))), "3.00mm"},
        {BrlDummyDefs::FormatLength(Variant(12.345678)), "12.35mm"},
        {BrlDummyDefs::FormatLength(Variant(1234.5)), "1234.50mm"},
        {BrlDummyDefs::FormatLength(Variant(0.25)), "0.25mm"},
        {BrlDummyDefs::FormatRatio(Variant(qint16(2)), Variant(qint16(3))).ToText(), "1.50:1"},
        {BrlDummyDefs::FormatRatio(Variant(qint16(-2)), Variant(qint16(3))).ToText(), "1.50:1"},
        {BrlDummyDefs::FormatRatio(Variant(qint16(0)), Variant(qint16(3))).ToText(), "none"},
        {BrlDummyDefs::FormatRatio(Variant(qint16(3)), Variant(qint16(0))).ToText(), "none"},
        {BrlDummyDefs::ColourToText(255), "FF"},
        {BrlDummyDefs::ColourToText(-1), "FFFFFFFF"},
        {BrlDummyDefs::ColourToText(0), "0"},
        {BrlDummyDefs::HexToDecimal(QStringLiteral("FF")), "255"},
        {BrlDummyDefs::HexToDecimal(QStringLiteral("ffffffff")), "-1"},
        {BrlDummyDefs::HexToDecimal(QStringLiteral("7FFFFFFF")), "2147483647"},
        {BrlDummyDefs::OrientationName(false), "Portrait"},
        {BrlDummyDefs::OrientationName(true), "Landscape"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, QString::fromLatin1(c.expected));

    // The decimal sign follows the current settings at the time of the call, and German grouping
    // does not add a point after the 1 either. TearDown undoes the switch.
    RegionalSettings::SetCurrent(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(BrlDummyDefs::FormatLength(Variant(1234.5)), QStringLiteral("1234,50mm"));
}

// Text with a character that is no hexadecimal digit, a "&H" prefix or no text at all is a type
// mismatch. 100000000 is well formed but has 33 bits, one more than fit, so it is an overflow.
TEST_F(BrlDummyDefsTest, HexToDecimalRefusesWhatIsNoHexadecimalNumber)
{
    struct Case
    {
        const char* text;
        int number;
    };
    for (const Case c : {Case{"", LbxError::TypeMismatch}, Case{"12G", LbxError::TypeMismatch},
                         Case{"&HFF", LbxError::TypeMismatch}, Case{"100000000", LbxError::Overflow}}) {
        SCOPED_TRACE(c.text);
        try {
            BrlDummyDefs::HexToDecimal(QString::fromLatin1(c.text));
            // Reached when the call returns normally. The catch below then has nothing to catch,
            // so a missing exception cannot pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const LbxError& error) {
            EXPECT_EQ(error.Number(), c.number);
        }
    }
}

TEST_F(BrlDummyDefsTest, ButtonFaceStandsForTransparent)
{
    // The value has its top bit set and does not fit a positive qint32, hence the unsigned literal
    // and the cast, which gives -2147483633.
    const qint32 buttonFace = static_cast<qint32>(0x8000000Fu);
    EXPECT_EQ(BrlDummyDefs::TransparentToButtonFace(-1), buttonFace);
    // Only the one special value is exchanged in either direction; ordinary colours such as pure
    // green, or black below, come back unchanged.
    EXPECT_EQ(BrlDummyDefs::TransparentToButtonFace(0x00FF00), 0x00FF00);
    EXPECT_EQ(BrlDummyDefs::ButtonFaceToTransparent(buttonFace), -1);
    EXPECT_EQ(BrlDummyDefs::ButtonFaceToTransparent(0), 0);
}

TEST_F(BrlDummyDefsTest, ImageFieldsAreTheVisitorAndStaffPhotos)
{
    PhotoHost host;
    EngineHost::Install(&host);
    // Field names are compared without regard to case, and an empty name means the visitor's
    // photo.
    EXPECT_EQ(BrlDummyDefs::FindImageFieldControl(QStringLiteral("visitor")),
              reinterpret_cast<QorImage*>(&g_visitorPhoto));
    EXPECT_EQ(BrlDummyDefs::FindImageFieldControl(QString()), reinterpret_cast<QorImage*>(&g_visitorPhoto));
    EXPECT_EQ(BrlDummyDefs::FindImageFieldControl(QStringLiteral("STAFF")), reinterpret_cast<QorImage*>(&g_staffPhoto));
    // No message so far, so the single one counted below must come from the unknown name.
    EXPECT_TRUE(Messages().empty());

    // An unknown name gives a null pointer, which the caller has to expect, and one error message
    // that quotes the name.
    EXPECT_EQ(BrlDummyDefs::FindImageFieldControl(QStringLiteral("Logo")), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].kind, Notifier::Kind::Error);
    EXPECT_EQ(Messages()[0].title, QStringLiteral("Image"));
    EXPECT_EQ(Messages()[0].text, QStringLiteral("Image field 'Logo' not found"));
}

TEST_F(BrlDummyDefsTest, FilesAreFoundInTheProgramFolder)
{
    // The program folder is shared by the whole process, so it is put back at the end. The checks
    // in between are EXPECTs, which carry on after a failure, so the last line is still reached.
    const QString previous = ProgramValues::ProgramFolder();
    ProgramValues::SetProgramFolder(m_folder.path());
    WriteBytes(PathIn(QStringLiteral("logo.bmp")), "BM");

    // The argument is both input and output: a file that is found has its name replaced by the
    // full path, and a missing one leaves the name untouched.
    QString found = QStringLiteral("logo.bmp");
    EXPECT_TRUE(BrlDummyDefs::FindInProgramFolder(found));
    EXPECT_EQ(found, PathIn(QStringLiteral("logo.bmp")));
    QString missing = QStringLiteral("absent.bmp");
    EXPECT_FALSE(BrlDummyDefs::FindInProgramFolder(missing));
    EXPECT_EQ(missing, QStringLiteral("absent.bmp"));

    ProgramValues::SetProgramFolder(previous);
}

TEST_F(BrlDummyDefsTest, TheProceduresAskTheInstalledHost)
{
    PhotoHost host;
    EngineHost::Install(&host);
    EXPECT_EQ(&EngineHost::Current(), &host);
    BrlDummyDefs::ReportPrintProgress(40);
    EXPECT_EQ(host.progress, 40);

    // Installing null does not leave the procedures without a host: Current still returns one, and
    // the report of 80 goes there while the earlier host keeps its 40.
    EngineHost::Install(nullptr);
    EXPECT_NE(&EngineHost::Current(), &host);
    BrlDummyDefs::ReportPrintProgress(80);
    EXPECT_EQ(host.progress, 40);

    // The text arrives unchanged; the bar in it is neither a separator nor a line break.
    BrlDummyDefs::ShowMessageBox(QStringLiteral("a|b"), QStringLiteral("Title"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, QStringLiteral("a|b"));
    EXPECT_EQ(Messages()[0].title, QStringLiteral("Title"));
    // Without a host that has variables, a name does not exist, and asking for its value gives
    // empty text instead of a failure.
    EXPECT_FALSE(BrlDummyDefs::HostVariableExists(QStringLiteral("Surname")));
    EXPECT_EQ(BrlDummyDefs::HostVariableValue(QStringLiteral("Surname")).ToText(), QString());
}
