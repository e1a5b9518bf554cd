// The layout file: the bytes a new layout is saved as, the round trip of a layout with every
// element kind and settings block, damaged files, and saving that never destroys the old file.
#include "ElementTestSupport.h"
#include "LayoutTestSupport.h"

#include "foundation/LbxError.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/ElementFactory.h"
#include "layout/Layout.h"
#include "layout/MiFareEncodingRun.h"
#include "layout/MiFareKeySettings.h"
#include "layout/StripeSettingsBlock.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/TextAttributes.h"

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace ElementTesting;
using namespace LayoutTesting;

namespace {

// Saves and loads layouts as real files in the fixture's temporary folder, then judges them by raw
// bytes and by tag list instead of comparing layout objects. On the way out a layout is encoded
// into a TagList, which is serialised, scrambled, turned into Windows-1252 bytes and put behind a
// small header; BodyOf goes the opposite way, and FileBytes builds headers that a normal save
// would not write. gtest makes a new fixture for each test, so the folder and the recorded
// messages start empty there, while loops over cases inside one test share both.
class LayoutFileTest : public LayoutFixture
{
};

// Takes the expected records from the block's own Encode, so a comparison built on it checks where
// a default block stands in the file and not whether its contents are right.
std::vector<Entry> EncodedBy(const auto& block)
{
    TagList tags;
    block.Encode(tags);
    return EntriesOf(tags);
}

std::vector<Entry> NewLayerRecords()
{
    // Thirteen layers, 0 to 12, give 13 * 5 + 2 = 67 records. Layer 11, for example, gives 21=11,
    // 22=false, 23=false, 24=true, 112=true and the closing empty 10.
    std::vector<Entry> entries;
    for (int layer = 0; layer <= 12; ++layer) {
        entries.push_back({21, I16(layer)});
        entries.push_back({22, Variant(layer == 0)});
        entries.push_back({23, Variant(layer >= 1 && layer <= 10)});
        entries.push_back({24, Variant(true)});
        // Tags 112 and 113 appear just where they are true. The other layers get no false record
        // for them, so adding one here would no longer match a new layout.
        if (layer == 11)
            entries.push_back({112, Variant(true)});
        if (layer == 12)
            entries.push_back({113, Variant(true)});
        entries.push_back(Empty(10));
    }
    return entries;
}

std::shared_ptr<Element> NewElement(int kind, double x, double y, qint16 side, qint16 layer)
{
    std::shared_ptr<Element> element = ElementFactory::Create(kind);
    // A kind the factory cannot create comes back as null, so callers have to test the result
    // before they use it.
    if (!element)
        return nullptr;
    // This refers to attributes that belong to the element, so the setters below change the
    // element that is returned.
    CommonAttrbutes& attribs = *element->Element_Attribs();
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(12.5);
    attribs.SetHeightValue(7.25);
    attribs.SetSide(side);
    attribs.SetLayerId(layer);
    attribs.SetFillColour(0x00FF8040);
    attribs.SetIdString(QStringLiteral("Element %1").arg(kind));
    return element;
}

// A layout that uses every part of the file: both sides, every element kind, changed layers,
// named properties, a stripe with data, print settings, MIFARE runs and keys, smart-card data.
void FillEverything(Layout& layout)
{
    layout.SetSides(2);
    layout.SetOrientation(2, false);
    layout.SetFillColour(1, 0x00112233);
    layout.SetFillColour(2, 0x00445566);
    layout.SetLeftOffset(Variant(1.25));
    layout.SetTopOffset(Variant(-0.5));
    // The text mixes characters that a text-based format could mistake for its own marks. The
    // accented letter has the single byte E9 in Windows-1252, so it can pass through the encoded
    // body without loss.
    layout.SetComments(QStringLiteral("Front desk pass|with [brackets] and \t tabs \u00e9"));
    layout.SetNextSerial(4711);
    layout.SetSerialIncrement(3);
    layout.SetSerialPattern(QStringLiteral("V-00000"));
    layout.SetTemplate(QStringLiteral("Visitor.bnt"));
    // Even kinds go to side 1 and odd kinds to side 2. Elements are numbered from 1 in the order
    // they are added, so the code below finds the image at 2, the text at 3, the barcode at 4 and
    // the bitmap at 5. A kind inserted into this range would shift those positions.
    for (int kind = BoxKind; kind <= BitmapKind; ++kind) {
        std::shared_ptr<Element> element = NewElement(kind, 5 + kind, 6 + kind, kind % 2 == 0 ? 1 : 2, 3 + kind);
        // A fatal assertion returns from this helper and not from the test that called it, so the
        // caller has to ask HasFatalFailure() before it goes on.
        ASSERT_NE(element, nullptr) << "no element of kind " << kind;
        layout.AddElement(element);
    }
    TextAttributes& text = *layout.GetElement(3)->Element_GetTextAttributes();
    // The doubled backslash puts a backslash and the letter n into the text, not a line break.
    text.SetText(QStringLiteral("Welcome [Forename]\\n[Company]"));
    text.SetFontName(QStringLiteral("DejaVu Sans"));
    text.SetBold(true);
    text.SetAngle(90);
    std::shared_ptr<BarcodeElement> barcode = std::dynamic_pointer_cast<BarcodeElement>(layout.GetElement(4));
    ASSERT_NE(barcode, nullptr);
    barcode->Text().SetText(QStringLiteral("[VisitorId]"));
    barcode->Barcode().SetCodeType(2);
    barcode->Barcode().SetPrintText(true);
    std::dynamic_pointer_cast<ImageElement>(layout.GetElement(2))->SetSourceType(1);
    std::dynamic_pointer_cast<BitmapElement>(layout.GetElement(5))->SetFilename(QStringLiteral("logo.bmp"));
    // This sixth element is a second box, switched off and given a visibility expression at once,
    // so both settings have to survive the round trip together.
    auto hidden = NewElement(BoxKind, 40, 20, 2, 10);
    hidden->Element_Attribs()->SetVisible(false);
    hidden->Element_Attribs()->SetVisibleExpression(QStringLiteral("[Company]"));
    std::dynamic_pointer_cast<BoxElement>(hidden)->SetGradientFill(true);
    layout.AddElement(hidden);

    layout.GetLayer(4).SetLocked(true);
    layout.GetLayer(6).SetVisible(false);
    layout.GetLayer(7).SetPrintable(false);
    layout.GetLayer(8).SetOverlay(true);
    // Flags cleared on the layers that a new layout gives them to.
    layout.GetLayer(11).SetOverlay(false);
    layout.GetLayer(12).SetUV(false);

    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(true));
    layout.SetNamedProperty(QStringLiteral("Password"), Variant(QStringLiteral("desk")));
    layout.SetNamedProperty(QStringLiteral("Copies"), Variant(qint32(1)));
    // The name is given a second time with another value, so the round trip also covers what a
    // repeated name leaves in the layout.
    layout.SetNamedProperty(QStringLiteral("Copies"), Variant(qint32(2)));

    // DataOf returns a reference, and it has to be kept as one: a copy would take the changes
    // below and leave the layout's block as it was.
    MagData& stripe = SettingsBlocks::DataOf<MagData>(layout.MagInfo());
    stripe.SetTrackText(1, QStringLiteral("%[Surname]?"));
    stripe.SetTrackOn(3, false);
    PrintSettings& print = SettingsBlocks::DataOf<PrintSettings>(layout.GetPrintSettings());
    print.SetBothSides(true);

    MiFareSettings& mifare = layout.MifareInfo();
    mifare.SetEnabled(true);
    mifare.SetMadMode(1);
    for (qint16 block = 4; block <= 6; ++block) {
        // Ownership of the run moves into the list, and Add hands back a reference for filling it
        // in place. The three runs differ just in their block number, 4, 5 and 6.
        MiFareEncodingRun& run = mifare.RunList().Add(std::make_unique<MiFareEncodingRun>());
        run.Init(block);
        run.SetData(QStringLiteral("[VisitorId]"));
        run.SetDataFormat(MiFareEncodingRun::FormatLong);
    }
    MiFareKeySettings& keys = mifare.KeyList().Add(std::make_unique<MiFareKeySettings>());
    keys.SetSequenceNumber(7);
    keys.SetKeyA(QStringLiteral("A0A1A2A3A4A5"));

    layout.SmartInfo().SetEnabled(true);
    layout.SmartInfo().SetData(QStringLiteral("[Pin]"));
}

} // namespace

TEST_F(LayoutFileTest, NewLayoutIsSavedAsTheWorkedExample)
{
    Layout layout;
    const QString path = PathIn(QStringLiteral("New.bnl"));
    layout.SaveTo(path);

    const QByteArray file = ReadBytes(path);
    // The checks below read at offsets 4 and 6 through a raw pointer, so a shorter file has to
    // stop the test here.
    ASSERT_GE(file.size(), LayoutFile::HeaderSize);
    EXPECT_EQ(file.left(4), QByteArray::fromHex("D1E81301")); // 18082001, little-endian
    EXPECT_EQ(qFromLittleEndian<qint16>(file.constData() + 4), 2);
    // The length field counts the bytes after the header, not the whole file.
    EXPECT_EQ(qFromLittleEndian<qint32>(file.constData() + 6), file.size() - LayoutFile::HeaderSize);

    TagList body;
    BodyOf(file, body);
    // The expected order is the layout's own properties, then the thirteen layers, then the stripe
    // block and the print settings. The date under tag 73 is taken from the layout because it
    // differs from run to run.
    ExpectEntries(body, EntriesOf({{{2, Variant(85.6)},
                                    {3, Variant(53.98)},
                                    {29, Variant(0.0)},
                                    {28, Variant(0.0)},
                                    {4, Variant(true)},
                                    {5, Variant(true)},
                                    {6, I16(1)},
                                    {26, Variant(QString())},
                                    {67, I32(1)},
                                    {68, I32(1)},
                                    {69, Variant(QString())},
                                    {71, I32(-1)},
                                    {72, I32(-1)},
                                    {73, Variant::FromDate(layout.Created())},
                                    {74, Variant(QString())}},
                                   NewLayerRecords(),
                                   EncodedBy(MagData()),
                                   EncodedBy(PrintSettings())}));
    // The position is counted from the end, so it does not depend on how many records the
    // properties and layers take up.
    ASSERT_EQ(body.tag(body.Count() - 3), 55);
    // The body is stored scrambled, not as the plain tag stream.
    EXPECT_NE(file.mid(LayoutFile::HeaderSize), Windows1252::Encode(body.Serialise()));

    // A successful save makes the path the layout's own file name and clears its changed state.
    EXPECT_EQ(layout.Filename(), path);
    EXPECT_FALSE(layout.IsChanged());
    // The listing includes hidden files, so a temporary file left over from saving would show up
    // here.
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("New.bnl")});
}

TEST_F(LayoutFileTest, SaveLoadAndEncodeGiveTheSameTagList)
{
    Layout original;
    FillEverything(original);
    // Without this check the test would carry on with a half-filled layout and report misleading
    // differences.
    if (HasFatalFailure())
        return;
    const QString path = PathIn(QStringLiteral("Everything.bnl"));
    original.SaveTo(path);

    Layout loaded;
    ASSERT_TRUE(loaded.LoadFrom(path));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Messages().empty()) << Messages().front().text.toStdString();
    EXPECT_EQ(loaded.Filename(), path);
    EXPECT_EQ(loaded.ElementCount(), original.ElementCount());
    EXPECT_EQ(loaded.GetElement(3)->Element_ElementType(), TextKind);
    // Loaded elements have to point to the layout that now holds them, not to the one they were
    // saved from.
    EXPECT_EQ(loaded.GetElement(1)->Element_Attribs()->CardDesign(), &loaded);
    EXPECT_TRUE(loaded.GetLayer(8).Overlay());
    // A new Layout starts with overlay on layer 11 and UV on layer 12, so these two checks show
    // that a file can turn such defaults off as well as on.
    EXPECT_FALSE(loaded.GetLayer(11).Overlay());
    EXPECT_FALSE(loaded.GetLayer(12).UV());

    TagList first;
    original.Encode(first);
    TagList second;
    loaded.Encode(second);
    ExpectEntries(second, EntriesOf(first));
    EXPECT_EQ(second.Serialise(), first.Serialise());

    // Saving the loaded layout writes the very same file.
    const QString again = PathIn(QStringLiteral("Again.bnl"));
    // The second save goes to another path so that the first file stays for comparison. Equal
    // bytes are possible only while nothing in the file depends on its path or on the moment of
    // saving.
    loaded.SaveTo(again);
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

TEST_F(LayoutFileTest, NamedPropertiesAndSmartCardSettingsReadFromAFileAreWrittenBack)
{
    Layout layout;
    TagList tags;
    layout.Encode(tags);
    // A named property is stored as two records with tag 79, the name first and the value right
    // after it.
    tags.AddTag(79, Variant(QStringLiteral("Department")));
    tags.AddTag(79, Variant(QStringLiteral("Reception")));
    // Tag 111 opens the smart-card block, 31 carries its data and the empty 10 closes it.
    tags.AddEmptyTag(111);
    tags.AddTag(31, Variant(QStringLiteral("data")));
    tags.AddEmptyTag(10);
    const QString path = PathIn(QStringLiteral("Kept.bnl"));
    WriteBytes(path, FileOf(tags));

    Layout loaded;
    ASSERT_TRUE(loaded.LoadFrom(path));
    loaded.SaveTo(path);

    TagList body;
    BodyOf(ReadBytes(path), body);
    const std::vector<Entry> entries = EntriesOf(body);
    // Finds the first record with the code, or end() if there is none, so a result has to be
    // checked against end() before it is dereferenced.
    auto at = [&](qint16 code) {
        return std::find_if(entries.begin(), entries.end(), [code](const Entry& e) { return e.code == code; });
    };
    ASSERT_NE(at(79), entries.end());
    EXPECT_EQ(at(79)->value.ToText(), QStringLiteral("Department"));
    EXPECT_EQ((at(79) + 1)->value.ToText(), QStringLiteral("Reception"));
    ASSERT_NE(at(111), entries.end());
    EXPECT_EQ(loaded.SmartInfo().Data(), QStringLiteral("data"));
}

TEST_F(LayoutFileTest, DamagedFilesFailToLoadWithoutTouchingTheLayout)
{
    TagList valid;
    Layout().Encode(valid);
    const QByteArray plain = Windows1252::Encode(valid.Serialise());
    const QByteArray scrambled = FileOf(valid).mid(LayoutFile::HeaderSize);
    // This length also goes into headers in front of the scrambled body, which relies on
    // scrambling keeping the number of characters and on Windows-1252 using one byte for each.
    const qint32 length = static_cast<qint32>(plain.size());
    // A record whose type code 7 has no meaning.
    const QByteArray badType = Windows1252::Encode(RUtils::XorScrambleText(QStringLiteral("\x02\x07")));

    const char* const CutShort = "The layout file is cut short and cannot be read.";
    struct Case
    {
        const char* name;
        QByteArray file;
        Notifier::Kind kind;
        const char* title;
        const char* message; // nullptr: no box
    };
    // The cases fail at successive stages of loading. D1E8 is half of the four magic bytes, and
    // left(7) keeps the magic, the version and one byte of the length. An unscrambled body marked
    // as version 2 becomes nonsense when the loader unscrambles it, so it fails as late as
    // DeSerialise. The negative length is the one case refused without a message.
    const std::vector<Case> cases = {
        {"empty file", QByteArray(), Notifier::Kind::Info, "Load", CutShort},
        {"magic cut short", QByteArray::fromHex("D1E8"), Notifier::Kind::Info, "Load", CutShort},
        {"wrong magic", FileBytes(18082002, 2, length, scrambled), Notifier::Kind::Info, "Load", "Unknown card format"},
        {"header cut short", FileBytes(LayoutFile::Magic, 2, 0, QByteArray()).left(7), Notifier::Kind::Info, "Load",
         CutShort},
        {"version 3", FileBytes(LayoutFile::Magic, 3, length, scrambled), Notifier::Kind::Error, "Open",
         "You need the latest version of Brinlay to read this layout."},
        {"body cut short", FileBytes(LayoutFile::Magic, 2, length, scrambled.left(length - 20)), Notifier::Kind::Info,
         "Load", CutShort},
        {"negative length", FileBytes(LayoutFile::Magic, 2, -1, scrambled), Notifier::Kind::Info, "", nullptr},
        {"version 2 unscrambled", FileBytes(LayoutFile::Magic, 2, length, plain), Notifier::Kind::Info, "",
         "DeSerialise error"},
        {"bad type code", FileBytes(LayoutFile::Magic, 2, 2, badType), Notifier::Kind::Info, "", "DeSerialise error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives as long as the test, so without this the count of one message below
        // would include those of earlier cases.
        m_notifier.Clear();
        Layout layout;
        layout.SetComments(QStringLiteral("unchanged"));
        // Saving first gives the layout a file name, which a failed load must not replace with the
        // damaged path.
        layout.SaveTo(PathIn(QStringLiteral("Previous.bnl")));
        const QString path = PathIn(QStringLiteral("Damaged.bnl"));
        WriteBytes(path, c.file);

        EXPECT_FALSE(layout.LoadFrom(path));
        EXPECT_EQ(layout.Filename(), PathIn(QStringLiteral("Previous.bnl")));
        EXPECT_EQ(layout.Comments(), QStringLiteral("unchanged"));
        if (c.message == nullptr) {
            EXPECT_TRUE(Messages().empty());
            continue;
        }
        // This has to be fatal, because the lines below index the first message.
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].kind, c.kind);
        EXPECT_EQ(Messages()[0].title, QString::fromLatin1(c.title));
        // Only the start of the message is compared, so details may follow it; the title has to
        // match in full.
        EXPECT_TRUE(Messages()[0].text.startsWith(QString::fromLatin1(c.message))) << Messages()[0].text.toStdString();
        EXPECT_EQ(ReadBytes(path), c.file);
    }
}

TEST_F(LayoutFileTest, OlderAndMinimalFilesLoad)
{
    Layout source;
    source.SetComments(QStringLiteral("version one"));
    source.AddElement(NewElement(BoxKind, 10, 10, 1, 5));
    TagList tags;
    source.Encode(tags);
    const QByteArray plain = Windows1252::Encode(tags.Serialise());

    struct Case
    {
        const char* name;
        QByteArray file;
        QString comments;
        qint16 elements;
    };
    // Versions 0 and 1 hold the serialised text as it is, while version 2 is unscrambled first. A
    // header with length 0 is a complete file that leaves a new layout at its defaults. In the
    // last case the length field ends the body, so the bytes behind it are ignored.
    const std::vector<Case> cases = {
        {"version 1, plain body", FileBytes(LayoutFile::Magic, 1, static_cast<qint32>(plain.size()), plain),
         QStringLiteral("version one"), 1},
        {"version 0, plain body", FileBytes(LayoutFile::Magic, 0, static_cast<qint32>(plain.size()), plain),
         QStringLiteral("version one"), 1},
        {"header alone", FileBytes(LayoutFile::Magic, 2, 0, QByteArray()), QString(), 0},
        {"bytes after the body", FileOf(tags) + "trailing", QStringLiteral("version one"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathIn(QStringLiteral("Old.bnl"));
        WriteBytes(path, c.file);
        Layout layout;
        ASSERT_TRUE(layout.LoadFrom(path));
        EXPECT_EQ(layout.Comments(), c.comments);
        EXPECT_EQ(layout.ElementCount(), c.elements);
        EXPECT_EQ(layout.PlasticWidth(), 85.6);
        EXPECT_EQ(layout.Filename(), path);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(LayoutFileTest, UnknownTagsAndElementKindsAreSkippedAndShownOnce)
{
    TagList tags;
    // One unknown tag stands at each level: 200 among the layout's properties, 150 inside the
    // element and 201 inside layer 3. The height under tag 3 comes last, so it is read correctly
    // only if the reader has found its way back out of both blocks.
    tags.AddTag(2, Variant(90.0));
    tags.AddTag(200, Variant(qint16(5)));
    tags.AddTag(0, I32(7)); // an element kind that no program knows, read into a box
    tags.AddEmptyTag(7);
    tags.AddTag(8, Variant(12.0));
    tags.AddEmptyTag(10);
    tags.AddTag(150, Variant(QStringLiteral("x")));
    tags.AddEmptyTag(1);
    tags.AddTag(21, I16(3));
    tags.AddTag(201, Variant(true));
    tags.AddEmptyTag(10);
    tags.AddTag(3, Variant(55.0));
    const QString path = PathIn(QStringLiteral("Unknown.bnl"));
    WriteBytes(path, FileOf(tags));

    Layout layout;
    ASSERT_TRUE(layout.LoadFrom(path));
    EXPECT_EQ(layout.PlasticWidth(), 90.0);
    EXPECT_EQ(layout.PlasticHeight(), 55.0);
    ASSERT_EQ(layout.ElementCount(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<BoxElement>(layout.GetElement(1)), nullptr);
    EXPECT_EQ(layout.GetElement(1)->Element_Attribs()->X(), 12.0);

    // The complaints are gathered into a single box for the load instead of one box for each
    // unknown record.
    ASSERT_EQ(Messages().size(), 1u);
    const QString text = Messages()[0].text;
    // The last entry needs its line end: a bare "Unknown tag" would already be found in "Unknown
    // tag: 200". It stands for the stray tag in the layer, which is reported without its number.
    for (const char* line : {"Unknown tag: 200", "Unknown element: 7", "Unknown tag: 150", "Unknown tag\r\n"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << " in " << text.toStdString();
    EXPECT_TRUE(text.contains(path));
}

TEST_F(LayoutFileTest, ALayoutThatFailsPartWayIsLeftAsItWas)
{
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
    };
    // Layer 13 is one past the highest layer, 12. The other cases hold text where a number is
    // needed and a tag 79 name that no value follows.
    const std::vector<Case> cases = {
        {"layer number 13", {{21, I16(13)}, {22, Variant(true)}, Empty(10)}},
        {"width that is no number", {{2, Variant(QStringLiteral("wide"))}}},
        {"named property without value", {{79, Variant(QStringLiteral("Lonely"))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TagList tags;
        // These records are sound and come before the damage, so a loader that decoded straight
        // into the live layout would already have changed its comments, height and elements when
        // the failure came.
        tags.AddTag(26, Variant(QStringLiteral("read before the damage")));
        tags.AddTag(3, Variant(40.0));
        tags.AddTag(0, I32(BoxKind));
        tags.AddEmptyTag(1);
        Fill(tags, c.entries);
        const QString path = PathIn(QStringLiteral("Partial.bnl"));
        const QByteArray file = FileOf(tags);
        WriteBytes(path, file);

        Layout layout;
        layout.SetComments(QStringLiteral("the good design"));
        layout.SetPlasticWidth(70.0);
        layout.SetSerialPattern(QStringLiteral("0000"));
        const std::shared_ptr<Element> element = NewElement(TextKind, 4, 4, 1, 5);
        layout.AddElement(element);
        ExpressionAdapter adapter;
        layout.SetExpressionAdapter(&adapter);
        const QString good = PathIn(QStringLiteral("Before.bnl"));
        // This save gives the layout a known file name and provides the bytes that the end of the
        // case compares with.
        layout.SaveTo(good);
        const QByteArray before = ReadBytes(good);
        TagList encodedBefore;
        layout.Encode(encodedBefore);

        EXPECT_FALSE(layout.LoadFrom(path));
        EXPECT_EQ(layout.Filename(), good);
        EXPECT_EQ(layout.Comments(), QStringLiteral("the good design"));
        ASSERT_EQ(layout.ElementCount(), 1);
        // Shared pointers are equal when they point to the same object, so an equal copy of the
        // element would not pass.
        EXPECT_EQ(layout.GetElement(1), element);
        // A successful load clears the adapter, whereas a failed one has to leave it in place.
        EXPECT_EQ(layout.GetExpressionAdapter(), &adapter);
        TagList encodedAfter;
        layout.Encode(encodedAfter);
        ExpectEntries(encodedAfter, EntriesOf(encodedBefore));

        // A printed card saves the layout it still is, under its own name; the damaged file stays.
        layout.CardPrinted();
        // The adapter is declared after the layout and so is destroyed before it. Clearing the
        // pointer here keeps the layout from outliving an adapter it still refers to.
        layout.SetExpressionAdapter(nullptr);
        EXPECT_NO_THROW(layout.SaveIfDirty());
        EXPECT_EQ(ReadBytes(path), file);
        Layout reloaded;
        ASSERT_TRUE(reloaded.LoadFrom(good));
        EXPECT_EQ(reloaded.Comments(), QStringLiteral("the good design"));
        // The serial number goes from 1 to 2 with the one printed card. Together with the changed
        // bytes below, this shows that SaveIfDirty really wrote the file.
        EXPECT_EQ(reloaded.NextSerial(), 2);
        EXPECT_NE(ReadBytes(good), before);
    }
}

TEST_F(LayoutFileTest, AFailedSaveKeepsTheOldFileAndTellsTheCaller)
{
    Layout layout;
    const QString path = PathIn(QStringLiteral("Pass.bnl"));
    layout.SaveTo(path);
    const QByteArray saved = ReadBytes(path);
    // With 4000 characters the file is far above the limit of 1000 bytes set below, so the write
    // has to break off before the end.
    layout.SetComments(QString(4000, QLatin1Char('x')));
    // This marks the layout as needing a save; otherwise SaveIfDirty would have nothing to do and
    // would not throw.
    layout.CardPrinted();

    // A write that the system refuses part way: the file-size limit of the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Lowering the soft limit and leaving the hard one alone lets a process without privileges
    // raise it again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // These checks are not fatal on purpose: leaving the test here would keep the small limit and
    // the ignored signal for the tests that follow.
    EXPECT_THROW(layout.SaveTo(path), LbxError);
    EXPECT_THROW(layout.SaveIfDirty(), LbxError);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("Pass.bnl")});
    EXPECT_TRUE(layout.IsChanged());
    EXPECT_EQ(layout.Filename(), path);

    // The four targets are an empty name, a path that treats the saved file as a folder, the
    // folder itself and a file in a folder that does not exist.
    for (const QString& unusable : {QString(), path + QStringLiteral("/inside.bnl"), m_folder.path(),
                                    PathIn(QStringLiteral("missing/Pass.bnl"))}) {
        SCOPED_TRACE(unusable.toStdString());
        EXPECT_THROW(layout.SaveTo(unusable), LbxError);
    }
    // Root may write to a file whatever its permission bits say, so the read-only case proves
    // something just for other users.
    if (geteuid() != 0) {
        // Renaming a finished file over another needs write permission on the folder and not on
        // the file, so this case fails if a save replaces the target without regard to its
        // read-only state.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        EXPECT_THROW(layout.SaveTo(path), LbxError);
        EXPECT_EQ(ReadBytes(path), saved);
    }
    EXPECT_EQ(layout.Filename(), path);
    EXPECT_TRUE(layout.IsChanged());
}

TEST_F(LayoutFileTest, SaveIfDirtySavesAfterAPrintedCardOnly)
{
    Layout layout;
    const QString path = PathIn(QStringLiteral("Serial.bnl"));
    layout.SaveTo(path);
    // With the file gone, its existence later on tells whether a save took place.
    QFile::remove(path);

    layout.SaveIfDirty();
    EXPECT_FALSE(QFile::exists(path));

    layout.CardPrinted();
    layout.SaveIfDirty();
    Layout reloaded;
    ASSERT_TRUE(reloaded.LoadFrom(path));
    EXPECT_EQ(reloaded.NextSerial(), 2);
    EXPECT_FALSE(layout.IsChanged());

    // With a host, the host decides where the layout goes.
    struct SavingHost : ExpressionAdapter
    {
        Layout* saved = nullptr;
        // The host notes which layout it was handed and writes nothing, so a file found afterwards
        // could have come only from the layout itself.
        void ExpressionAdapter_SaveDesign(Layout& design) override { saved = &design; }
    } host;
    QFile::remove(path);
    layout.CardPrinted();
    layout.SaveIfDirty(&host);
    EXPECT_EQ(host.saved, &layout);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LayoutFileTest, LoadingReplacesElementsAndClearsTheHostAdapters)
{
    Layout source;
    source.AddElement(NewElement(ImageKind, 3, 3, 1, 5));
    const QString path = PathIn(QStringLiteral("One.bnl"));
    source.SaveTo(path);

    Layout layout;
    ExpressionAdapter adapter;
    LayoutAdapter layoutAdapter;
    layout.AddElement(NewElement(BoxKind, 1, 1, 1, 5));
    layout.AddElement(NewElement(BoxKind, 2, 2, 1, 5));
    layout.SetExpressionAdapter(&adapter);
    layout.SetLayoutAdapter(&layoutAdapter);
    layout.SetNamedProperty(QStringLiteral("Kiosk"), Variant(QStringLiteral("East")));
    layout.SetNamedProperty(QStringLiteral("NewFontDrawer"), Variant(true));
    layout.SetSerialPattern(QStringLiteral("0000"));

    ASSERT_TRUE(layout.LoadFrom(path));
    ASSERT_EQ(layout.ElementCount(), 1);
    EXPECT_EQ(layout.GetElement(1)->Element_ElementType(), ImageKind);
    // Both adapters are gone after a successful load, so a host has to set them again each time.
    EXPECT_EQ(layout.GetExpressionAdapter(), nullptr);
    EXPECT_EQ(layout.GetLayoutAdapter(), nullptr);
    // The property Kiosk is not in the file and still survives the load, while the serial pattern
    // is replaced by the file's empty one. UsePrecisionFonts() has to be false although
    // NewFontDrawer was set to true before.
    EXPECT_EQ(layout.GetNamedProperty(QStringLiteral("Kiosk")).ToText(), QStringLiteral("East"));
    EXPECT_FALSE(layout.UsePrecisionFonts());
    EXPECT_TRUE(layout.SerialPattern().isEmpty());
}

TEST_F(LayoutFileTest, BackslashPathsAreUsedAsLocalPaths)
{
    Layout layout;
    QString path = PathIn(QStringLiteral("Slashes.bnl"));
    // On systems where a backslash is an ordinary character in names, a path used unconverted
    // would not lead into the test folder, and the check with forward slashes would fail.
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    layout.SaveTo(path);
    EXPECT_TRUE(QFile::exists(PathIn(QStringLiteral("Slashes.bnl"))));
    Layout loaded;
    EXPECT_TRUE(loaded.LoadFrom(path));
    // The conversion is for file access alone; Filename() returns the path as it was given.
    EXPECT_EQ(loaded.Filename(), path);
}
