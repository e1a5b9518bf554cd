// Reading the previous design tool's card files: the header, every kind of record, the way an
// import ends, and files that are cut short or do not fit, written by a small writer here.
#include "designer/documents/LegacyCard.h"

#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/ImageElement.h"
#include "rendering/Shadow.h"
#include "rendering/TextElement.h"

#include "DesignerTestSupport.h"

#include <QFile>
#include <QtEndian>

namespace {

// Writes a legacy card file: little-endian numbers, texts with their 16-bit byte count.
class CardWriter
{
public:
    // The header takes 16 bytes: four for the magic number, two for each 16-bit number and four
    // for each size in inches. The test of damaged records cuts off exactly that many, so a change
    // here must be made there too.
    CardWriter(float width = 3.375f, float height = 2.125f)
    {
        U32(0x28021993);
        I16(0);
        I16(0);
        F32(width);
        F32(height);
    }
    CardWriter& I16(qint16 value)
    {
        // The bytes are put in order explicitly, so the file comes out the same on any machine.
        char bytes[2];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, 2);
        return *this;
    }
    CardWriter& U32(quint32 value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, 4);
        return *this;
    }
    CardWriter& F32(float value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, 4);
        return *this;
    }
    // A colour takes six bytes, a 16-bit number for each part, with red first.
    CardWriter& Colour(qint16 red, qint16 green, qint16 blue) { return I16(red).I16(green).I16(blue); }
    // The count is of bytes and does not include itself. It is signed, which is why a negative
    // length can occur in a file at all.
    CardWriter& Text(const QByteArray& text) { return I16(static_cast<qint16>(text.size())).Raw(text); }
    // Bytes added without a count, which lets a test write a text shorter than its count claims.
    CardWriter& Raw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // Tag 1: an element of the kind at (x, y), width by height inches, in the colour.
    CardWriter& Element(qint16 kind, float x, float y, float width, float height, qint16 red = 0, qint16 green = 0,
                        qint16 blue = 0)
    {
        // The whole record takes 26 bytes: two each for tag and kind, sixteen for the four lengths
        // and six for the colour.
        return I16(1).I16(kind).F32(x).F32(y).F32(width).F32(height).Colour(red, green, blue);
    }
    CardWriter& Tag(qint16 tag, qint16 value) { return I16(tag).I16(value); }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

class LegacyCardTest : public DesignerTesting::DesignerFixture
{
protected:
    // The bytes written to a file and imported through it.
    bool Import(const QByteArray& bytes, Layout& layout)
    {
        // Every import in a test goes through this one path, so the file is emptied each time; the
        // bytes of a longer case must not trail a shorter one.
        const QString path = PathIn("card.ccl");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing writes out what QFile still buffers, so the import reads the complete file.
        file.close();
        return LegacyCard::ImportLegacyCard(path, layout);
    }
    template <class Kind> static Kind& At(Layout& layout, int position)
    {
        // Positions count from 1. The cast also checks the element's kind, so a call whose result
        // is dropped is still a test.
        auto* element = dynamic_cast<Kind*>(layout.GetElement(position).get());
        EXPECT_NE(element, nullptr);
        return *element;
    }
};

TEST_F(LegacyCardTest, TheHeaderGivesAOneSidedCardOfTheLargerWidth)
{
    struct Case
    {
        float width, height;
        bool landscape;
    };
    // The same card is given upright and lying. Either way the larger size becomes the width,
    // 3.375 * 25.4 = 85.725 mm, and the smaller the height, 2.125 * 25.4 = 53.975 mm. Only the
    // orientation tells which way round the header had them.
    for (const Case& c : {Case{2.125f, 3.375f, false}, Case{3.375f, 2.125f, true}}) {
        SCOPED_TRACE(c.width);
        Layout layout;
        // Two sides are set beforehand so that the single side found below must come from the
        // import.
        layout.SetSides(2);
        ASSERT_TRUE(Import(CardWriter(c.width, c.height).Bytes(), layout));
        EXPECT_EQ(layout.Sides(), 1);
        // The sizes pass through float inches, so they are compared with a small tolerance.
        EXPECT_NEAR(layout.PlasticWidth(), 85.725, 1e-4);
        EXPECT_NEAR(layout.PlasticHeight(), 53.975, 1e-4);
        EXPECT_EQ(layout.Orientation(1), c.landscape);
        EXPECT_EQ(layout.ElementCount(), 0);
    }
    EXPECT_EQ(m_notifier.Shown(), QString());
}

TEST_F(LegacyCardTest, ElementRecordsPlaceSizeAndColourTheElements)
{
    CardWriter card;
    // The kinds are written out of order, and the checks below go by position in the file: text is
    // kind 3 but stands fifth here, after two elements of kind 4.
    card.Element(1, 0.5f, 0.25f, 1, 1, 255, 0, 0)
        .Element(2, 0, 0, 1, 0.5f, 0, 255, 0)
        .Element(4, 0, 0, 1, 1)
        .Element(4, 0, 0, 1, 0.5f, 1, 2, 3)
        .Element(3, 0, 0, 1, 1)
        .Element(5, 0, 0, 1, 1)
        .Element(6, 0, 0, 1, 1);
    Layout layout;
    ASSERT_TRUE(Import(card.Bytes(), layout));
    ASSERT_EQ(layout.ElementCount(), 7);
    const CommonAttrbutes& red = *layout.GetElement(1)->Element_Attribs();
    // Inches become millimetres: 0.5 * 25.4 = 12.7 and 0.25 * 25.4 = 6.35.
    EXPECT_DOUBLE_EQ(red.X(), 12.7);
    EXPECT_DOUBLE_EQ(red.Y(), 6.35);
    EXPECT_DOUBLE_EQ(red.Width(), 25.4);
    // The record's red goes into the lowest byte, so 255, 0, 0 is stored as 0x0000FF.
    EXPECT_EQ(red.FillColour(), 0x0000FF);
    EXPECT_EQ(red.PenColour(), 0x0000FF) << "a box's border takes the colour too";
    EXPECT_EQ(layout.GetElement(2)->Element_Attribs()->PenColour(), 0x00FF00);
    EXPECT_DOUBLE_EQ(layout.GetElement(2)->Element_Attribs()->Height(), 12.7);
    // A square keeps the new element's resize rule; any other shape resizes freely.
    EXPECT_EQ(layout.GetElement(3)->Element_Attribs()->ResizeInfo(), ImageElement().Element_Attribs()->ResizeInfo());
    // The fourth element is 1 by 0.5 inches and so not square.
    EXPECT_EQ(layout.GetElement(4)->Element_Attribs()->ResizeInfo(), CommonAttrbutes::Free);
    EXPECT_EQ(layout.GetElement(4)->Element_Attribs()->FillColour(), 1 + 2 * 256 + 3 * 65536);
    // A picture takes the record's colour as its fill only; the border keeps what a new picture
    // element has.
    EXPECT_EQ(layout.GetElement(4)->Element_Attribs()->PenColour(), ImageElement().Element_Attribs()->PenColour());
    At<TextElement>(layout, 5);
    At<BitmapElement>(layout, 6);
    At<BarcodeElement>(layout, 7);
}

TEST_F(LegacyCardTest, TextRecordsSetTheTextAttributes)
{
    CardWriter card;
    // Property records carry no element number: each applies to the element read last, so the next
    // element record ends the first text's settings. The "ignored.bmp" record has no use on a
    // text, but its bytes must still be consumed for the tags after it to be found.
    card.Element(3, 0, 0, 1, 1)
        .I16(6)
        .Text("a\\b\nc")
        .I16(7)
        .Text("Caf\xE9 Sans")
        .Tag(8, 14)
        .Tag(39, 700)
        .Tag(9, 0)
        .Tag(10, 1)
        .Tag(11, 0)
        .Tag(12, 3)
        .I16(28)
        .I16(1)
        .I16(0)
        .I16(2)
        .Colour(0, 0, 255)
        .Tag(29, 90)
        .Tag(32, 3)
        .Tag(33, 1)
        .Tag(40, 120)
        .I16(13)
        .Text("ignored.bmp")
        .Tag(30, 4)
        .Tag(19, 2)
        .Tag(4, 0)
        .I16(37)
        .Colour(1, 0, 0)
        .Element(3, 0, 0, 1, 1)
        .Tag(39, 400)
        .Tag(12, 1)
        .Tag(5, 2)
        .Element(3, 0, 0, 1, 1)
        .Tag(9, 5)
        .Tag(12, 7);
    Layout layout;
    ASSERT_TRUE(Import(card.Bytes(), layout));
    ASSERT_EQ(layout.ElementCount(), 3);
    const TextAttributes& text = At<TextElement>(layout, 1).Text();
    // The five bytes a, backslash, b, line feed, c become seven characters: the backslash is
    // doubled and the line feed gains a carriage return.
    EXPECT_EQ(text.Text(), QStringLiteral("a\\\\b\r\nc"));
    // The single byte E9 is read as "é", so the file's texts are not UTF-8.
    EXPECT_EQ(text.FontName(), QString::fromUtf8("Café Sans")) << "font names are taken as read";
    EXPECT_EQ(text.Size(), 14);
    EXPECT_TRUE(text.Bold()) << "weight 700 is bold and tag 9 with 0 never clears it";
    EXPECT_TRUE(text.Italic());
    EXPECT_FALSE(text.Underline());
    // Tag 12 carries two settings in one number: 3 gives justification 0 together with automatic
    // sizing. In the other two texts 1 gives justification 1 without automatic sizing, and 7 gives
    // justification 2.
    EXPECT_EQ(text.Justify(), 0);
    EXPECT_TRUE(text.AutoAdjustSize());
    EXPECT_TRUE(text.ShadowEnabled());
    EXPECT_FALSE(text.ShadowLeft());
    EXPECT_EQ(text.ShadowSize(), 2);
    // The shadow's colour is written as 0, 0, 255. Blue is the highest byte when packed, which
    // makes 0xFF0000.
    EXPECT_EQ(text.ShadowColour(), 0xFF0000);
    EXPECT_EQ(text.Angle(), 90);
    EXPECT_EQ(text.CharGap(), 3);
    EXPECT_TRUE(text.WordWrap());
    EXPECT_EQ(text.CharWidth(), 120);
    const CommonAttrbutes& attribs = *layout.GetElement(1)->Element_Attribs();
    EXPECT_EQ(attribs.LayerId(), 4);
    EXPECT_EQ(attribs.BorderThickness(), 2);
    // Tag 4 with 0 leaves the element without a fill, held as -1.
    EXPECT_EQ(attribs.FillColour(), -1);
    // Tag 37 sets the border alone; its colour 1, 0, 0 packs to 1.
    EXPECT_EQ(attribs.PenColour(), 1);

    const TextAttributes& plain = At<TextElement>(layout, 2).Text();
    EXPECT_FALSE(plain.Bold()) << "weight 400 leaves it";
    EXPECT_EQ(plain.Justify(), 1);
    EXPECT_FALSE(plain.AutoAdjustSize());
    EXPECT_EQ(layout.GetElement(2)->Element_Attribs()->BorderThickness(), -1);
    const TextAttributes& third = At<TextElement>(layout, 3).Text();
    // Tag 9 with 5 switches bold on, so the value need not be 1.
    EXPECT_TRUE(third.Bold());
    EXPECT_EQ(third.Justify(), 2);
}

TEST_F(LegacyCardTest, BarcodePictureAndStripeRecords)
{
    struct Case
    {
        qint16 legacy;
        qint16 type; // -1: the new barcode's own
    };
    // The legacy codes are mapped one by one and not by a formula. Several share a result: 0, 18
    // and -3 all give type 8, and 6 and 8 both give 5. Code 7 leaves the type a new barcode starts
    // with.
    for (const Case& c : {Case{0, 8}, Case{1, 18}, Case{3, 36}, Case{6, 5}, Case{7, -1}, Case{8, 5}, Case{9, 0},
                          Case{13, 9}, Case{15, 16}, Case{17, 40}, Case{18, 8}, Case{-3, 8}}) {
        SCOPED_TRACE(c.legacy);
        Layout layout;
        ASSERT_TRUE(Import(CardWriter().Element(6, 0, 0, 1, 1).Tag(14, c.legacy).Bytes(), layout));
        EXPECT_EQ(At<BarcodeElement>(layout, 1).Barcode().CodeType(),
                  c.type >= 0 ? c.type : BarcodeElement().Barcode().CodeType());
    }
    CardWriter card;
    // Records differ in length: tags 15 and 16 stand alone with no value, tag 23 holds a track, a
    // switch and a text, and tag 3 is followed by four bytes. A reader that takes the wrong length
    // would treat data as the next tag.
    card.Element(6, 0, 0, 1, 1)
        .I16(15)
        .I16(16)
        .Tag(21, 3)
        .Element(4, 0, 0, 1, 1)
        .I16(18)
        .Text("Visitor.Photo")
        .I16(38)
        .I16(4)
        .I16(99)
        .Element(5, 0, 0, 1, 1)
        .I16(13)
        .Text("logo\\a.bmp")
        .I16(23)
        .I16(2)
        .I16(1)
        .Text("12\\34")
        .I16(23)
        .I16(1)
        .I16(0)
        .Text("")
        .Tag(2, 0)
        .I16(3)
        .Raw("abcd")
        .I16(17)
        .Text("skipped");
    Layout layout;
    ASSERT_TRUE(Import(card.Bytes(), layout));
    const BarcodeAttributes& barcode = At<BarcodeElement>(layout, 1).Barcode();
    EXPECT_TRUE(barcode.PrintText());
    EXPECT_TRUE(barcode.CheckDigit());
    EXPECT_EQ(barcode.Ratio(), 3);
    ImageElement& image = At<ImageElement>(layout, 2);
    EXPECT_EQ(image.PictavoField(), QStringLiteral("Visitor.Photo"));
    EXPECT_EQ(image.OurShadow()->Size(), 4);
    // A backslash in a file name stays single; the doubling is for the words of a text element.
    EXPECT_EQ(At<BitmapElement>(layout, 3).Filename(), QStringLiteral("logo\\a.bmp"));
    // The stripe belongs to the layout, so its records set nothing on the bitmap element they
    // follow.
    const MagData& stripe = SettingsBlocks::DataOf<MagData>(layout.MagInfo());
    EXPECT_TRUE(stripe.TrackOn(2));
    EXPECT_EQ(stripe.TrackText(2), QStringLiteral("12\\34")) << "stripe texts are taken as read";
    // Track 1 has a record too, but with its switch at 0, so a record alone does not turn a track
    // on.
    EXPECT_FALSE(stripe.TrackOn(1));
    EXPECT_EQ(m_notifier.Shown(), QString());
}

TEST_F(LegacyCardTest, TheImportEndsQuietlyAtTagTwentyFiveOrAnUnknownTag)
{
    // Tag 25 ends the file, and a tag the reader does not know has the same effect. 41 lies just
    // above the highest tag written in these tests, 40, while 0 and -1 lie below the lowest.
    for (const qint16 end : {qint16(25), qint16(0), qint16(41), qint16(-1)}) {
        SCOPED_TRACE(end);
        Layout layout;
        CardWriter card;
        // The second box is well formed, so the count of one shows that nothing is read after the
        // end.
        card.Element(1, 0, 0, 1, 1).I16(end).Element(1, 0, 0, 1, 1);
        ASSERT_TRUE(Import(card.Bytes(), layout));
        EXPECT_EQ(layout.ElementCount(), 1);
    }
    EXPECT_EQ(m_notifier.Shown(), QString());
}

TEST_F(LegacyCardTest, DamagedRecordsEndTheImportKeepingWhatWasRead)
{
    // Each case follows one complete text element, so an element count of 1 means that only this
    // one survived.
    const CardWriter start = CardWriter().Element(3, 0, 0, 1, 1);
    struct Case
    {
        const char* what;
        QByteArray records;
        int elements;
        const char* reason;
    };
    // Chopping three bytes off an element record cuts into its colour, after place and size were
    // read, and still no element may appear. The case with a text on a box expects 2, because the
    // box itself was complete before the wrong record came. Track 4 and layer 13 are each the
    // first number past their range.
    const Case cases[] = {
        {"an element cut short", CardWriter().Element(1, 0, 0, 1, 1).Bytes().chopped(3), 1, "a record cut short"},
        {"a text cut short", CardWriter().I16(6).I16(10).Raw("abc").Bytes(), 1, "a record cut short"},
        {"half a tag", QByteArray("\x06", 1), 1, "a record cut short"},
        {"a negative text length", CardWriter().I16(6).I16(-4).Bytes(), 1, "a negative text length"},
        {"a text record on a box", CardWriter().Element(1, 0, 0, 1, 1).I16(6).Text("x").Bytes(), 2,
         "a text record on an element without text"},
        {"a barcode record on a text", CardWriter().Tag(14, 1).Bytes(), 1, "a barcode record on another kind"},
        {"a picture field on a text", CardWriter().I16(18).Text("Photo").Bytes(), 1, "a picture field record"},
        {"a stripe track outside 1 to 3", CardWriter().I16(23).I16(4).I16(1).Text("x").Bytes(), 1,
         "a stripe record for track 4"},
        {"a layer outside 0 to 12", CardWriter().Tag(30, 13).Bytes(), 1, "an element on layer 13"},
        {"a length that is no number",
         CardWriter()
             .I16(1)
             .I16(1)
             .F32(std::numeric_limits<float>::quiet_NaN())
             .F32(0)
             .F32(1)
             .F32(1)
             .Colour(0, 0, 0)
             .Bytes(),
         1, "a length that is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_notifier.Clear();
        Layout layout;
        // The writer's header is dropped: the records follow the first element.
        QByteArray bytes = start.Bytes() + c.records.mid(c.records.startsWith(CardWriter().Bytes()) ? 16 : 0);
        // Damage after a good header still counts as an import: the result is true and the layout
        // keeps the elements read so far, so only the message tells the user that something is
        // lost.
        EXPECT_TRUE(Import(bytes, layout));
        EXPECT_EQ(layout.ElementCount(), c.elements) << "no element is added half read";
        // This stops the test if there is no message, since the next lines read the first one.
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        EXPECT_EQ(m_notifier.Messages().at(0).kind, Notifier::Kind::Error);
        EXPECT_TRUE(m_notifier.Messages().at(0).text.contains(QLatin1String(c.reason)))
            << m_notifier.Shown().toStdString();
    }
    // Before the first element no property record fits.
    m_notifier.Clear();
    Layout layout;
    // The box after the stray record is well formed but is not reached, so the layout stays empty
    // while the import still returns true.
    EXPECT_TRUE(Import(CardWriter().Tag(8, 12).Element(1, 0, 0, 1, 1).Bytes(), layout));
    EXPECT_EQ(layout.ElementCount(), 0);
    EXPECT_TRUE(m_notifier.Shown().contains("a property record before the first element"));
}

TEST_F(LegacyCardTest, FilesThatAreNoCardsImportNothing)
{
    // This is the header alone, 16 bytes. Cut to 12 it ends after the width, so the magic number
    // is right but the height is missing, which gives a different message from a wrong magic
    // number.
    const QByteArray card = CardWriter().Bytes();
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    const QString path = PathIn("card.ccl");
    // The magic number is stored lowest byte first, so the first case differs from a real card
    // only in its fourth byte, 29 in place of 28.
    const Case cases[] = {
        {"another magic", QByteArray("\x93\x19\x02\x29") + card.mid(4), " is not a valid card definition file"},
        {"shorter than the magic", card.left(3), " is not a valid card definition file"},
        {"an empty file", QByteArray(), " is not a valid card definition file"},
        {"a header cut short", card.left(12), "Nothing could be loaded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_notifier.Clear();
        Layout layout;
        // An import that went through would set one side, so 2 is the value that shows the layout
        // untouched. The width works the same way: 85.6 is what a new layout has, and the header
        // would have made it 85.725.
        layout.SetSides(2);
        EXPECT_FALSE(Import(c.bytes, layout));
        EXPECT_EQ(layout.Sides(), 2) << "the layout is left as it was";
        EXPECT_DOUBLE_EQ(layout.PlasticWidth(), 85.6);
        EXPECT_TRUE(m_notifier.Shown().startsWith("Error: The file " + path)) << m_notifier.Shown().toStdString();
        EXPECT_TRUE(m_notifier.Shown().contains(QLatin1String(c.message)));
    }
    m_notifier.Clear();
    Layout layout;
    // No file is written here; a missing file gets its own message and not the one for an invalid
    // card.
    EXPECT_FALSE(LegacyCard::ImportLegacyCard(PathIn("missing.ccl"), layout));
    EXPECT_EQ(m_notifier.Shown(), "Error: The file " + PathIn("missing.ccl") + " could not be found. ");
}

TEST_F(LegacyCardTest, AnUnknownElementKindEndsWithAPlainMessage)
{
    Layout layout;
    // Kind 7 is not known to the reader, so the import stops there: the box before it is kept and
    // the one after it is not read. The result is true, as with damaged records, but the message
    // is a plain one without a title instead of an error.
    EXPECT_TRUE(
        Import(CardWriter().Element(1, 0, 0, 1, 1).Element(7, 0, 0, 1, 1).Element(1, 0, 0, 1, 1).Bytes(), layout));
    EXPECT_EQ(layout.ElementCount(), 1);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().at(0).kind, Notifier::Kind::Plain);
    EXPECT_EQ(m_notifier.Messages().at(0).title, QString());
}

TEST_F(LegacyCardTest, TheOpenCommandOpensOnlyWhatWasImported)
{
    BrlMainModel window;
    BrlMainModel::Choosers choosers;
    // The window reaches the importer through this function, so it has to be set before a legacy
    // file is loaded.
    choosers.importLegacy = LegacyCard::ImportLegacyCard;
    window.SetChoosers(choosers);
    const QString path = PathIn("old.ccl");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first four bytes are letters and not the magic number, so the import refuses the file.
    file.write("plain text, not a card");
    file.close();
    EXPECT_FALSE(window.LoadDesign(path));
    EXPECT_EQ(window.DesignFile(), QString());
    // Exactly one message: the importer has already told the user, and the window adds none of its
    // own.
    EXPECT_EQ(m_notifier.Messages().size(), 1u);

    // The same path is written again, this time with a real card, so the earlier refusal must not
    // affect the second load.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(CardWriter().Element(1, 0, 0, 1, 1).Bytes());
    file.close();
    EXPECT_TRUE(window.LoadDesign(path));
    // The window holds the design under the new extension in the same folder, so the legacy file
    // is not the one it has open.
    EXPECT_EQ(window.DesignFile(), PathIn("old.bnl"));
    EXPECT_EQ(window.Design().ElementCount(), 1);
}

TEST(LegacyCardTextTest, LineFeedsAndBackslashes)
{
    // Each line feed gets its own carriage return, also when two follow each other, and an empty
    // text stays empty.
    EXPECT_EQ(LegacyCard::ConvertLegacyText(QStringLiteral("a\\b\nc")), QStringLiteral("a\\\\b\r\nc"));
    EXPECT_EQ(LegacyCard::ConvertLegacyText(QStringLiteral("\n\n")), QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(LegacyCard::ConvertLegacyText(QString()), QString());
}

} // namespace
