// The smart-card settings and the printer check: defaults, which settings are written, every
// field through the file's text form and back, unknown tags, and the reasons a printer is refused.
#include "layout/SmartCardData.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "layout/TagList.h"

#include <gtest/gtest.h>

namespace {

// Carries settings through the file's text form and back: Encode fills a tag list, its text is
// parsed into a second list, and Decode reads from that list's cursor. The caller takes the
// block's opening tag first, because Decode starts with the tag after it. MoreTags being false at
// the end shows that Decode also consumed the closing tag. The later tests check which settings
// get written and the printer check, which combines a stripe with chip settings.
SmartCardData RoundTrip(const SmartCardData& original, ErrorDetails& errors)
{
    TagList written;
    original.Encode(written);
    TagList read;
    read.DeSerialise(written.Serialise());
    read.StartIterator();
    EXPECT_EQ(read.GetNextTag(), SmartCardData::BlockTag);
    SmartCardData decoded;
    decoded.Decode(read, errors);
    EXPECT_FALSE(read.MoreTags());
    return decoded;
}

// Stands in for the layout's magnetic stripe.
struct Stripe
{
    bool anyData = false;
    bool encodes = false;
    // Mutable because CanWeEncodeTo is const and still has to count its calls.
    mutable int asked = 0;
    bool AnyData() const { return anyData; }
    bool CanWeEncodeTo(const QString&) const
    {
        ++asked;
        return encodes;
    }
};

} // namespace

TEST(SmartCardDataTest, NewDataIsOffAndWritesNothing)
{
    const SmartCardData data;
    EXPECT_FALSE(data.Enabled());
    EXPECT_EQ(data.PIN(), SmartCardData::FactoryDefaultPIN());
    EXPECT_EQ(data.PIN().size(), 6);
    EXPECT_TRUE(data.Data().isEmpty());
    EXPECT_EQ(data.Offset(), QStringLiteral("20"));
    TagList tags;
    data.Encode(tags);
    // Nothing was enabled, changed or read from a file, so not even the opening and closing tags
    // are written.
    EXPECT_EQ(tags.Count(), 0);
}

TEST(SmartCardDataTest, EnabledDataWritesItsBlockAndReadsBack)
{
    SmartCardData data;
    data.SetEnabled(true);
    data.SetPIN(QStringLiteral("1A2B3C"));
    data.SetData(QStringLiteral("[MemberNumber]"));
    data.SetOffset(QStringLiteral("32"));
    TagList tags;
    data.Encode(tags);
    // The order is fixed: the block's opening tag, the on/off flag, the PIN, the data, the offset
    // and the closing tag 10. Value(3) and Value(5) below rely on these positions.
    const int codes[] = {111, 36, 102, 31, 83, 10};
    ASSERT_EQ(tags.Count(), 6);
    for (qint16 i = 1; i <= 6; ++i)
        EXPECT_EQ(tags.tag(i), codes[i - 1]);
    EXPECT_EQ(tags.Value(3).ToText(), QStringLiteral("1A2B3C"));
    EXPECT_EQ(tags.Value(5).Type(), VariantType::String);

    ErrorDetails errors;
    const SmartCardData decoded = RoundTrip(data, errors);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_TRUE(decoded.Enabled());
    EXPECT_EQ(decoded.PIN(), QStringLiteral("1A2B3C"));
    EXPECT_EQ(decoded.Data(), QStringLiteral("[MemberNumber]"));
    EXPECT_EQ(decoded.Offset(), QStringLiteral("32"));
}

TEST(SmartCardDataTest, SettingsThatAreOffAreKeptWhenChangedOrLoaded)
{
    SmartCardData changed;
    // Setting a value is enough to have the block written. Enabled stays false, and the round trip
    // has to keep both facts.
    changed.SetData(QStringLiteral("kept"));
    ErrorDetails errors;
    const SmartCardData reloaded = RoundTrip(changed, errors);
    EXPECT_FALSE(reloaded.Enabled());
    EXPECT_EQ(reloaded.Data(), QStringLiteral("kept"));

    // A block that was read is written back, even with encoding off and nothing changed.
    TagList file;
    // The cursor starts directly on the contents, since Decode does not expect the opening tag.
    // Only the flag is given, yet saving writes the full six entries, with defaults for the rest.
    file.AddTag(36, Variant(false));
    file.AddEmptyTag(10);
    file.StartIterator();
    SmartCardData loaded;
    loaded.Decode(file, errors);
    TagList saved;
    loaded.Encode(saved);
    EXPECT_EQ(saved.Count(), 6);
}

TEST(SmartCardDataTest, UnknownTagsAreCollectedWithTheirCodesAndBadValuesFail)
{
    TagList tags;
    tags.AddTag(31, Variant("data"));
    // The unknown tag sits between two known ones, so the offset checked below proves that Decode
    // reports it and carries on.
    tags.AddTag(85, Variant("GemEasy8000"));
    // The offset arrives here as a 16-bit number, though Encode writes text; Decode accepts it and
    // holds it as "16".
    tags.AddTag(83, Variant(qint16{16}));
    tags.AddEmptyTag(10);
    SmartCardData data;
    ErrorDetails errors;
    tags.StartIterator();
    data.Decode(tags, errors);
    EXPECT_EQ(data.Data(), QStringLiteral("data"));
    EXPECT_EQ(data.Offset(), QStringLiteral("16"));
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("Unknown tag 85\r\n"));

    TagList bad;
    // The flag must convert to a Boolean. Text that does not is an exception, unlike an unknown
    // tag, which is only noted in the error details.
    bad.AddTag(36, Variant("on"));
    bad.StartIterator();
    EXPECT_THROW(data.Decode(bad, errors), LbxError);
}

TEST(SmartCardDataTest, SmartCardsGoToHdp5000PrintersOnly)
{
    // The name matches in either letter case and with other words around it, but "HDP5000" has to
    // appear without a blank.
    EXPECT_TRUE(SmartCardData::CanWeEncodeTo(QStringLiteral("fargo hdp5000")));
    EXPECT_TRUE(SmartCardData::CanWeEncodeTo(QStringLiteral("HDP5000 Card Printer")));
    EXPECT_FALSE(SmartCardData::CanWeEncodeTo(QStringLiteral("HDP 5000")));
}

TEST(SmartCardDataTest, PrinterCheckGivesTheFirstReasonOnly)
{
    MiFareSettings chip;
    // These two settings together make the chip required; the default settings in noChip do not.
    chip.SetEnabled(true);
    chip.SetMadMode(2);
    const MiFareSettings noChip;

    struct Case
    {
        const char* name;
        bool stripeData;
        bool stripeEncodes;
        bool chipRequired;
        const char* printer;
        bool result;
        const char* message;
    };
    // The stripe is checked before the chip, and the first failure ends the check. In "both fail"
    // the chip reason is therefore missing; "chip elsewhere" needs a stripe the printer can encode
    // to reach the chip check at all. The message is written only on refusal.
    const Case cases[] = {
        {"nothing to encode", false, false, false, "Evolis Primacy", true, "untouched"},
        {"stripe the printer knows", true, true, false, "Evolis Primacy", true, "untouched"},
        {"stripe the printer does not know", true, false, false, "Evolis Primacy", false,
         "I do not know how to encode to 'Evolis Primacy'. The design has magnetic stripe data, which this "
         "printer cannot encode."},
        {"both fail: stripe first", true, false, true, "Evolis Primacy", false,
         "I do not know how to encode to 'Evolis Primacy'. The design has magnetic stripe data, which this "
         "printer cannot encode."},
        {"chip on a chip printer", false, false, true, "HDP5000 Card Printer", true, "untouched"},
        {"chip elsewhere", true, true, true, "Evolis Primacy", false,
         "I do not know how to encode MiFare to 'Evolis Primacy'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stripe for each case starts asked at 0, which the count at the end of the loop
        // relies on.
        Stripe stripe{c.stripeData, c.stripeEncodes};
        QString message = QStringLiteral("untouched");
        EXPECT_EQ(PrinterCapability::CanWePrintTo(QString::fromLatin1(c.printer), message, stripe,
                                                  c.chipRequired ? chip : noChip),
                  c.result);
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        // The stripe's printer test is only asked when the stripe has data.
        EXPECT_EQ(stripe.asked, c.stripeData ? 1 : 0);
    }
}
