/*
 * Decodes a little-endian card file in one forward pass: a magic number, four skipped bytes, the
 * card size, then records that each begin with a 16-bit tag. Tag 1 creates an element and makes it
 * current; the property records after it act on that element, save the stripe record, which goes
 * to the layout. Reader throws Damaged when the bytes run out and Target throws it when a record
 * does not suit the element; ImportBytes catches it and reports an Outcome. ImportLegacyCard adds
 * the file access and the messages. Elements already added stay in the layout however the run
 * ends.
 */
#include "designer/documents/LegacyCard.h"

#include "designer/documents/DesignerUtilities.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/Windows1252.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/MagData.h"
#include "rendering/Shadow.h"
#include "rendering/TextElement.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr quint32 Magic = 0x28021993;
// ImportBytes stops at a higher tag before ApplyRecord is asked, so a new tag above 40 needs this
// raised too.
constexpr qint16 LastTag = 40;

// Ends the run over the records, keeping what was read before.
struct Damaged
{
    QString reason;
};

// Reads little-endian values from the bytes, never past their end.
class Reader
{
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    // One leftover byte does not count as the end: the next I16 asks for two and throws Damaged.
    bool AtEnd() const { return m_position >= m_bytes.size(); }

    // Values can sit at odd offsets after a text of odd length; qFromLittleEndian on a pointer
    // copes with unaligned bytes.
    qint16 I16() { return qFromLittleEndian<qint16>(Take(2)); }
    quint32 U32() { return qFromLittleEndian<quint32>(Take(4)); }
    float F32() { return qFromLittleEndian<float>(Take(4)); }
    // A length in inches as millimetres; a value that is no finite number is refused.
    double Length()
    {
        const float inches = F32();
        if (!std::isfinite(inches))
            throw Damaged{QStringLiteral("a length that is not a number")};
        return BrlDummyDefs::InchesToMm(Variant(inches)).ToDouble();
    }
    // Packs three 16-bit channels with red lowest: 255, 128, 0 gives 255 + 256 * 128 = 33023. The
    // sum is formed in 64 bits and then cut to 32, so odd channel values cannot cause a signed
    // overflow.
    qint32 Colour()
    {
        const qint64 red = I16();
        const qint64 green = I16();
        const qint64 blue = I16();
        return static_cast<qint32>(static_cast<quint32>(red + 256 * green + 65536 * blue));
    }
    // A 16-bit byte count, then that many Windows-1252 bytes without a terminator. The sign is
    // checked before Take, which tests the upper bound only.
    QString Text()
    {
        const qint16 length = I16();
        if (length < 0)
            throw Damaged{QStringLiteral("a negative text length")};
        const char* start = Take(length);
        return Windows1252::Decode(QByteArray(start, length));
    }
    void Skip(qsizetype count) { Take(count); }

private:
    // The one place where the position moves. The count is compared with the bytes left instead of
    // being added to the position first, so a large count cannot overflow; on a throw the position
    // stays where it was.
    const char* Take(qsizetype count)
    {
        if (count > m_bytes.size() - m_position)
            throw Damaged{QStringLiteral("a record cut short")};
        const char* start = m_bytes.constData() + m_position;
        m_position += count;
        return start;
    }

    // A reference, not a copy: the bytes must outlive the reader.
    const QByteArray& m_bytes;
    qsizetype m_position = 0;
};

// Kinds 1 and 2 both become a box. Null stands for an unknown kind, which AddElementRecord reports
// as False.
std::shared_ptr<Element> NewElement(qint16 kind)
{
    switch (kind) {
    case 1:
    case 2:
        return std::make_shared<BoxElement>();
    case 3:
        return std::make_shared<TextElement>();
    case 4:
        return std::make_shared<ImageElement>();
    case 5:
        return std::make_shared<BitmapElement>();
    case 6:
        return std::make_shared<BarcodeElement>();
    default:
        return nullptr;
    }
}

// The barcode type of a legacy type number; -1 keeps the element's type.
qint16 BarcodeType(qint16 legacy)
{
    // Several legacy numbers share a type: 6 and 8 give 5, 11 to 14 give 9, 16 and 17 give 40. A
    // number outside 0 to 17 is treated like 0 and gives 8.
    switch (legacy) {
    case 0:
        return 8;
    case 1:
        return 18;
    case 2:
        return 12;
    case 3:
        return 36;
    case 4:
        return 37;
    case 5:
        return 4;
    case 6:
    case 8:
        return 5;
    case 7:
        return -1;
    case 9:
        return 0;
    case 10:
        return 1;
    case 11:
    case 12:
    case 13:
    case 14:
        return 9;
    case 15:
        return 16;
    case 16:
    case 17:
        return 40;
    default:
        return 8;
    }
}

// The current element and the parts of it that records set; each part refuses a record when the
// element has no such part.
class Target
{
public:
    explicit Target(Layout& layout) : m_layout(layout) {}

    void Start(const std::shared_ptr<Element>& element) { m_element = element; }

    Element& Current() const
    {
        if (!m_element)
            throw Damaged{QStringLiteral("a property record before the first element")};
        return *m_element;
    }
    CommonAttrbutes& Attribs() const { return *Current().Element_Attribs(); }
    TextAttributes& Text() const
    {
        TextAttributes* text = Current().Element_GetTextAttributes();
        if (text == nullptr)
            throw Damaged{QStringLiteral("a text record on an element without text")};
        return *text;
    }
    // The cast also accepts classes derived from Kind; the text passed in names the record in the
    // message.
    template <class Kind> Kind& As(const char* what) const
    {
        auto* element = dynamic_cast<Kind*>(&Current());
        if (element == nullptr)
            throw Damaged{QStringLiteral("a %1 record on another kind of element").arg(QLatin1String(what))};
        return *element;
    }
    // Belongs to the layout and not to the current element, so a stripe record is accepted even
    // before the first element.
    MagData& Stripe() const { return SettingsBlocks::DataOf<MagData>(m_layout.MagInfo()); }

private:
    Layout& m_layout;
    // Null until the first element record; shared with the layout, which holds the element as
    // well.
    std::shared_ptr<Element> m_element;
};

// The records of one 16-bit value that set a text attribute.
using TextNumber = void (*)(TextAttributes&, qint16);
// ApplyRecord looks here before its switch, so a case there for a tag listed here would never be
// reached. The lambdas capture nothing, which lets them convert to the plain function pointer.
const std::map<qint16, TextNumber>& TextNumberRecords()
{
    static const std::map<qint16, TextNumber> records{
        {8, [](TextAttributes& t, qint16 v) { t.SetSize(v); }},
        // Tag 9 and a weight above 500 make the text bold; neither ever clears it.
        {9, [](TextAttributes& t, qint16 v) { t.SetBold(t.Bold() || v != 0); }},
        {39, [](TextAttributes& t, qint16 v) { t.SetBold(t.Bold() || v > 500); }},
        {10, [](TextAttributes& t, qint16 v) { t.SetItalic(v != 0); }},
        {11, [](TextAttributes& t, qint16 v) { t.SetUnderline(v != 0); }},
        {12,
         [](TextAttributes& t, qint16 v) {
             // Values 0 and 3 both give 0, 1 gives 1 and the rest give 2. What sets 3 apart is the
             // next line, which turns the automatic size on for it and off for the others.
             t.SetJustify(v == 0 || v == 3 ? 0 : v == 1 ? 1 : 2);
             t.SetAutoAdjustSize(v == 3);
         }},
        {29, [](TextAttributes& t, qint16 v) { t.SetAngle(v); }},
        {32, [](TextAttributes& t, qint16 v) { t.SetCharGap(v); }},
        {33, [](TextAttributes& t, qint16 v) { t.SetWordWrap(v != 0); }},
        {40, [](TextAttributes& t, qint16 v) { t.SetCharWidth(v); }},
    };
    return records;
}

// Reads one property record's payload and applies it; False for a tag that ends the import.
// The payload is read whole before anything changes.
bool ApplyRecord(qint16 tag, Reader& in, Target& target)
{
    if (const auto record = TextNumberRecords().find(tag); record != TextNumberRecords().end()) {
        const qint16 value = in.I16();
        record->second(target.Text(), value);
        return true;
    }
    switch (tag) {
    case 2:
    case 20:
    case 22:
    case 24:
    case 26:
    case 27:
    case 31:
    case 34:
    case 35:
    case 36:
        // The value is dropped, but its two bytes must be consumed, or the next tag would be read
        // from inside this record. Without their cases these tags would reach the default and end
        // the import.
        in.I16();
        return true;
    case 3:
        in.Skip(4);
        return true;
    case 17:
        in.Text();
        return true;
    case 4:
    case 5:
    case 19:
    case 30: {
        const qint16 value = in.I16();
        // Fetched before the tests, so the record is refused without a current element even when
        // its value changes nothing, as with tag 4 and a value other than 0. Tags 5 and 19 set the
        // same thickness, so the later record wins.
        CommonAttrbutes& attribs = target.Attribs();
        if (tag == 4 && value == 0)
            attribs.SetFillColour(-1);
        else if (tag == 5 && value == 2)
            attribs.SetBorderThickness(-1);
        else if (tag == 19)
            attribs.SetBorderThickness(value);
        else if (tag == 30 && (value < 0 || value >= Layout::LayerCount))
            throw Damaged{QStringLiteral("an element on layer %1").arg(value)};
        else if (tag == 30)
            attribs.SetLayerId(value);
        return true;
    }
    case 37: {
        const qint32 colour = in.Colour();
        target.Attribs().SetPenColour(colour);
        return true;
    }
    case 6:
    case 7:
    case 13:
    case 18: {
        // Tags 6, 7 and 18 refuse an element of the wrong kind, while tag 13 on an element that is
        // no bitmap is read and passed over.
        const QString text = in.Text();
        if (tag == 6)
            target.Text().SetText(LegacyCard::ConvertLegacyText(text));
        else if (tag == 7)
            target.Text().SetFontName(text);
        else if (tag == 18)
            target.As<ImageElement>("picture field").SetPictavoField(text);
        else if (auto* bitmap = dynamic_cast<BitmapElement*>(&target.Current()))
            bitmap->SetFilename(text);
        return true;
    }
    case 14: {
        const qint16 type = BarcodeType(in.I16());
        BarcodeAttributes& barcode = target.As<BarcodeElement>("barcode").Barcode();
        // A type of -1 changes nothing, yet the record must still belong to a barcode, as the line
        // above has checked.
        if (type >= 0)
            barcode.SetCodeType(type);
        return true;
    }
    case 15:
        // This tag and the next carry no payload: their presence alone switches the setting on,
        // and no record here switches it off.
        target.As<BarcodeElement>("barcode").Barcode().SetPrintText(true);
        return true;
    case 16:
        target.As<BarcodeElement>("barcode").Barcode().SetCheckDigit(true);
        return true;
    case 21: {
        const qint16 ratio = in.I16();
        target.As<BarcodeElement>("barcode").Barcode().SetRatio(ratio);
        return true;
    }
    case 23: {
        const qint16 track = in.I16();
        const qint16 on = in.I16();
        const QString text = in.Text();
        // Tracks count from 1. The test comes after the whole payload is read and before the
        // stripe is touched, so a bad track leaves the stripe data as it was.
        if (track < 1 || track > MagData::TrackCount)
            throw Damaged{QStringLiteral("a stripe record for track %1").arg(track)};
        MagData& stripe = target.Stripe();
        stripe.SetTrackOn(track, on != 0);
        stripe.SetTrackText(track, text);
        return true;
    }
    case 28: {
        // Three 16-bit values and a three-channel colour, 12 bytes in all, are read into locals
        // first, so a record cut short cannot leave a half-set shadow.
        const qint16 enabled = in.I16();
        const qint16 left = in.I16();
        const qint16 size = in.I16();
        const qint32 colour = in.Colour();
        TextAttributes& text = target.Text();
        text.SetShadowEnabled(enabled != 0);
        text.SetShadowLeft(left != 0);
        text.SetShadowSize(size);
        text.SetShadowColour(colour);
        return true;
    }
    case 38: {
        const qint16 size = in.I16();
        // Read to stay in step with the records; the value is not used.
        in.I16();
        target.As<ImageElement>("shadow").OurShadow()->SetSize(size);
        return true;
    }
    default:
        // Tag 25 and any unknown one end the import.
        return false;
    }
}

// Reads an element record and adds the element; False for a kind outside 1 to 6. The whole
// record is read before the element joins the layout.
bool AddElementRecord(Reader& in, Layout& layout, Target& target)
{
    const std::shared_ptr<Element> element = NewElement(in.I16());
    if (!element)
        return false;
    const double x = in.Length();
    const double y = in.Length();
    const double width = in.Length();
    const double height = in.Length();
    const qint32 colour = in.Colour();
    CommonAttrbutes& a = *element->Element_Attribs();
    a.SetX(x);
    a.SetY(y);
    a.SetWidthValue(width);
    a.SetHeightValue(height);
    // Sides that differ, compared exactly, make the element freely resizable; one with equal sides
    // keeps the resize setting it was created with.
    if (width != height)
        a.SetResizeInfo(CommonAttrbutes::Free);
    a.SetFillColour(colour);
    // A box takes the one stored colour for both fill and pen. A later tag 37 can still replace
    // the pen colour, and tag 4 with value 0 sets the fill to -1.
    if (dynamic_cast<BoxElement*>(element.get()))
        a.SetPenColour(colour);
    // Adding comes before Start: when the layout refuses the element with an LbxError, the target
    // does not move on to an element outside the layout.
    layout.AddElement(element);
    target.Start(element);
    return true;
}

} // namespace

namespace LegacyCard {

QString ConvertLegacyText(const QString& text)
{
    // The replacements do not disturb each other, as the first adds no backslash. A text of a\b, a
    // line feed and c becomes a\\b, carriage return, line feed and c.
    QString converted = text;
    converted.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    converted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return converted;
}

Outcome ImportBytes(const QByteArray& bytes, Layout& layout)
{
    Outcome outcome;
    Reader in(bytes);
    try {
        // The size test keeps U32 from throwing on a tiny input, so an empty or three-byte file
        // ends as NotACard and not as Damaged.
        if (bytes.size() < 4 || in.U32() != Magic) {
            outcome.end = End::NotACard;
            return outcome;
        }
        // The magic number, these four bytes and the two sizes make a header of 16 bytes; a file
        // that has the magic number but ends sooner is Damaged with sized still False.
        in.Skip(4);
        const float width = in.F32();
        const float height = in.F32();
        if (!std::isfinite(width) || !std::isfinite(height))
            throw Damaged{QStringLiteral("a card size that is not a number")};
        layout.SetLegacyCardSize(width, height);
        // From here on the layout has changed, and a later error still counts as an import with a
        // message.
        outcome.sized = true;
        Target target(layout);
        while (!in.AtEnd()) {
            const qint16 tag = in.I16();
            if (tag < 1 || tag > LastTag)
                break;
            if (tag == 1) {
                if (!AddElementRecord(in, layout, target)) {
                    // Stops here because the property records that follow would otherwise be
                    // applied to the element before this one.
                    outcome.end = End::UnknownKind;
                    return outcome;
                }
            } else if (!ApplyRecord(tag, in, target)) {
                // The end keeps its default of Finished, so a tag that ends the import brings up
                // no message.
                break;
            }
        }
    } catch (const Damaged& damaged) {
        outcome.end = End::Damaged;
        outcome.reason = damaged.reason;
    } catch (const LbxError& error) {
        // The layout refused the element (it holds as many as it can).
        outcome.end = End::Damaged;
        outcome.reason = error.Description();
    }
    return outcome;
}

bool ImportLegacyCard(const QString& path, Layout& layout)
{
    const QString title = QStringLiteral("Error");
    if (!Utils::FileExists(path)) {
        Notifier::Current().Show(Notifier::Kind::Error, title,
                                 QStringLiteral("The file ") + path + QStringLiteral(" could not be found. "));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Notifier::Current().Show(Notifier::Kind::Error, title,
                                 QStringLiteral("The file ") + path + QStringLiteral(" could not be opened: ") +
                                     file.errorString());
        return false;
    }
    // Asks for one byte more than the limit, so a longer file shows itself by the result's size,
    // 16777217 bytes, without being read whole.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    file.close();
    if (bytes.size() > MaxFileSize) {
        Notifier::Current().Show(Notifier::Kind::Error, title,
                                 QStringLiteral("The file ") + path +
                                     QStringLiteral(" is too large to be a card definition file."));
        return false;
    }
    const Outcome outcome = ImportBytes(bytes, layout);
    switch (outcome.end) {
    case End::Finished:
        break;
    case End::NotACard:
        Notifier::Current().Show(Notifier::Kind::Error, title,
                                 QStringLiteral("The file ") + path +
                                     QStringLiteral(" is not a valid card definition file and so a card cannot be "
                                                    "loaded."));
        break;
    case End::UnknownKind:
        Notifier::Current().Show(Notifier::Kind::Plain, QString(),
                                 QStringLiteral("The file ") + path +
                                     QStringLiteral(" holds a kind of element that cannot be read. The elements "
                                                    "before it have been loaded."));
        break;
    case End::Damaged:
        Notifier::Current().Show(Notifier::Kind::Error, title,
                                 QStringLiteral("The file ") + path + QStringLiteral(" is damaged (") + outcome.reason +
                                     QStringLiteral("). ") +
                                     (outcome.sized ? QStringLiteral("The elements before it have been loaded.")
                                                    : QStringLiteral("Nothing could be loaded.")));
        break;
    }
    // True as soon as the card size was set, even if an unknown kind or damage then stopped the
    // run; a caller cannot take it as a sign that everything was read.
    return outcome.sized;
}

} // namespace LegacyCard
