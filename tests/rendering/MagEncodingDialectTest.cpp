// The dialects of "MagEncoding.ini": which section a printer gets, the dialect a section name
// picks, the escape text of every dialect for each track, template sections, and the refusal of
// track texts that a track cannot hold.
#include "rendering/MagEncodingDialect.h"
#include "rendering/EncodingSpecsSandbox.h"
#include "rendering/MagTrackFormat.h"

#include <gtest/gtest.h>

// Every section is compared and the last match in file order wins, whatever its number. "Alpha
// Two" matches EncodingSpec5 through its trailing comma, encodingspec6 through "Alpha" and
// EncodingSpec1 through the whole name, and gets EncodingSpec1 because it stands last. A section
// with another kind of name can win as well: "Gamma" ends at "Other" and so has no dialect,
// although EncodingSpec5 matched before it.
TEST(MagEncodingDialectTest, SectionNamePicksTheDialect)
{
    const EncodingSpecs specs;
    specs.Write("[EncodingSpec5]\nSupportedPrinters=Delta,\n"
                "[encodingspec6]\nSupportedPrinters=Alpha\n"
                "[EncodingSpec12]\nSupportedPrinters=Beta\nTrack2=  <MAGDATA|magdata|MAGDATA>  \nTrack3=\n"
                "[Other]\nSupportedPrinters=Gamma\n"
                "[EncodingSpec1]\nSupportedPrinters= Epsilon , Alpha Two\n");
    struct Case
    {
        const char* printer;
        const char* section;
        int dialect;
    };
    const Case cases[] = {
        {"ALPHA one", "encodingspec6", 6}, // letter case ignored in names and fragments
        {"Beta", "EncodingSpec12", MagEncodingDialect::Template},
        {"Gamma", "Other", MagEncodingDialect::NoDialect}, // matches, encodes nothing
        {"Zeta", "EncodingSpec5", 5},                   // the trailing comma matches every printer, later sections win
        {"Alpha Two", "EncodingSpec1", 1},              // the later section wins
        {"epsilon 9", "EncodingSpec1", 1},
    };
    for (const Case& c : cases) {
        const MagEncodingDialect dialect = MagEncodingDialect::Find(specs.Path(), QString::fromUtf8(c.printer));
        EXPECT_EQ(dialect.Section(), QString::fromUtf8(c.section)) << c.printer;
        EXPECT_EQ(dialect.Dialect(), c.dialect) << c.printer;
    }

    // Number 12 has no fixed escape text, so the section's own TrackN values serve as templates.
    // Each upper-case MAGDATA is replaced by the track's text and the lower-case one stays.
    const MagEncodingDialect templated = MagEncodingDialect::Find(specs.Path(), QStringLiteral("Beta"));
    EXPECT_EQ(templated.EscapeText(1, QStringLiteral("T1"), false), "~1T1");            // no key: default
    EXPECT_EQ(templated.EscapeText(2, QStringLiteral("T2"), false), "<T2|magdata|T2>"); // trimmed, exact case
    EXPECT_EQ(templated.EscapeText(3, QStringLiteral("T3"), false), "~3T3");            // empty value: default
}

// EncodingSpec2 has no SupportedPrinters key and must not count as matching everything. A missing
// file gives the same empty section as a file without a match, not an error.
TEST(MagEncodingDialectTest, NoSectionWhenNothingMatches)
{
    const EncodingSpecs specs;
    specs.Write("[EncodingSpec1]\nSupportedPrinters=Alpha\n[EncodingSpec2]\n");
    EXPECT_TRUE(MagEncodingDialect::Find(specs.Path(), QStringLiteral("Beta")).Section().isEmpty());
    EXPECT_EQ(MagEncodingDialect::Find(specs.Path(), QStringLiteral("Beta")).Dialect(), MagEncodingDialect::NoDialect);
    EXPECT_TRUE(
        MagEncodingDialect::Find(specs.Path() + QStringLiteral(".missing"), QStringLiteral("Alpha")).Section().isEmpty());
}

// The two flags act on a few dialects only, and the table pins both sides. Leaving out sentinels
// turns "~1%DATA?" into "~1DATA" for dialect 5 but changes nothing for dialect 6. The Windows 2000
// flag replaces the ';' on track 3 of dialect 4 with '+'.
TEST(MagEncodingDialectTest, EscapeTextOfEveryDialect)
{
    struct Case
    {
        int dialect;
        int track;
        bool noSentinels;
        bool win2000;
        const char* expected;
    };
    const Case cases[] = {
        {1, 2, false, false, "${2DATA}$"}, {2, 1, false, false, "~1DATA"},   {3, 3, false, false, "~3,DATA"},
        {4, 1, false, false, "~1%DATA?"},  {4, 2, false, false, "~2;DATA?"}, {4, 3, false, false, "~3;DATA?"},
        {4, 3, false, true, "~3+DATA?"},   {5, 1, false, false, "~1%DATA?"}, {5, 2, false, false, "~2;DATA?"},
        {5, 1, true, false, "~1DATA"},     {5, 2, true, false, "~2DATA"},    {6, 3, false, false, "~3;DATA?"},
        {6, 1, true, false, "~1%DATA?"},   {7, 1, false, false, "~1=DATA"},  {8, 2, false, false, "~SP:M:H:2:DATA?"},
        {9, 3, false, false, "|3DATA|"},
    };
    for (const Case& c : cases) {
        // Builds the section name from the number, so 8 becomes "EncodingSpec8", and goes past the
        // printer lookup that Find does.
        const MagEncodingDialect dialect =
            MagEncodingDialect::ForSection(QString(), QStringLiteral("EncodingSpec") + QString::number(c.dialect));
        EXPECT_EQ(dialect.EscapeText(c.track, QStringLiteral("DATA"), c.noSentinels, c.win2000), c.expected)
            << "dialect " << c.dialect << " track " << c.track;
    }
}

// The limits are 76, 37 and 104 characters for tracks 1 to 3, each tested at the limit and one
// above it. Start and end sentinels are left out of the count: '%', 76 letters and '?' are 78
// characters and still fit.
TEST(MagEncodingDialectTest, TrackTextsAreCheckedAgainstTheTrack)
{
    struct Case
    {
        int track;
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {1, QStringLiteral("%B1234^SMITH/JOHN?"), true},
        {1, QStringLiteral("lower case"), false}, // track 1 has no lower-case letters
        {1, QString(76, u'A'), true},
        {1, u'%' + QString(76, u'A') + u'?', true}, // sentinels do not count
        {1, QString(77, u'A'), false},
        {2, QStringLiteral(";123456=789?"), true},
        {2, QStringLiteral("12A4"), false}, // tracks 2 and 3 take digits and separators only
        {2, QString(37, u'1'), true},
        {2, QString(38, u'1'), false},
        {3, QString(104, u'9'), true},
        {3, QString(105, u'9'), false},
        {3, QStringLiteral("12\u00e94"), false},
    };
    for (const Case& c : cases) {
        const QString problem = MagTrackFormat::Problem(c.track, c.text);
        EXPECT_EQ(problem.isEmpty(), c.fits) << c.track << " " << c.text.toStdString() << ": " << problem.toStdString();
        // A refusal has to name the track, since the message is the only result that Problem
        // gives.
        if (!c.fits) {
            EXPECT_TRUE(problem.contains(QStringLiteral("track %1").arg(c.track))) << problem.toStdString();
        }
    }
}
