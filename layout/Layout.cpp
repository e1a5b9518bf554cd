/*
 * Holds a card design in memory and converts it to a tag list and back. Saving encodes the layout
 * into a TagList whose serialised text goes to LayoutFile; loading decodes into a scratch layout
 * and takes its contents over only on success. Element records are created through ElementFactory,
 * so a creator must be installed before a file with elements is decoded. The current side decides
 * the width, the height and which elements can be picked. Variable lookups fall through from the
 * container to the attached expression adapter and then to the program's host.
 */
#include "layout/Layout.h"

#include "foundation/DateSerial.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RegionalSettings.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/ElementFactory.h"
#include "layout/LayoutContainer.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutSettingsBlock.h"
#include "layout/SettingsBlocks.h"
#include "layout/TagList.h"

#include <QDateTime>
#include <limits>
#include <utility>

namespace {

// Tags of the layout's own properties and of the records and blocks that the layout block holds.
enum LayoutTag : qint16
{
    // These codes share one switch in Decode with the tags of Layer, MiFareSettings and
    // SmartCardData, so a new code must differ from those too. The numbers are stored in saved
    // files, so changing one would break the reading of existing files.
    ElementStartTag = 0,
    PlasticWidthTag = 2,
    PlasticHeightTag = 3,
    Orientation1Tag = 4,
    Orientation2Tag = 5,
    SidesTag = 6,
    CommentsTag = 26,
    TopOffsetTag = 28,
    LeftOffsetTag = 29,
    StripeBlockTag = 35,
    PrintSettingsBlockTag = 55,
    NextSerialTag = 67,
    SerialIncrementTag = 68,
    SerialPatternTag = 69,
    FillColour1Tag = 71,
    FillColour2Tag = 72,
    CreatedTag = 73,
    TemplateTag = 74,
    NamedPropertyTag = 79,
};

// The host functions that a layout answers itself when no host adapter is attached.
enum FallbackFunction
{
    IdentityFunction = 45,
    UsernameFunction = 49,
    LuhnIdentityFunction = 50,
};

const QString SerialNumberName = QStringLiteral("SerialNumber");
const QString NewFontDrawerName = QStringLiteral("NewFontDrawer");
const QString PasswordName = QStringLiteral("Password");

// Names differing only in case are the same name, so "password" finds the entry "Password" and no
// second one is added.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The current moment to the whole second, the precision that the file keeps.
double Now()
{
    QDateTime now = QDateTime::currentDateTime();
    // A QTime built from hour, minute and second has zero milliseconds, so 10:15:30.750 becomes
    // 10:15:30.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return DateSerial::FromDateTime(now);
}

// Gives the target the source's settings through the block's own file form.
void CopySettingsBlock(const LayoutSettingsBlock& source, LayoutSettingsBlock& target)
{
    TagList tags;
    source.Encode(tags);
    // The iterator must go back to the start, and the opening tag must be consumed, because a
    // block's Decode expects the cursor just behind that tag, as it stands when Layout::Decode
    // calls it.
    tags.StartIterator();
    tags.GetNextTag(); // the block's opening tag
    ErrorDetails ignored;
    target.Decode(tags, ignored);
}

// The highest side is inclusive, so callers pass the array's size minus one. Checking here turns a
// bad side into an LbxError instead of a read or write outside the array.
void CheckSide(int side, int highest)
{
    if (side < 0 || side > highest)
        throw LbxError(LbxError::SubscriptOutOfRange);
}

} // namespace

Layout::Layout()
{
    SetUpAsNew();
}

Layout::~Layout() = default;

// Resets only what is listed here. The elements, comments, offsets, settings blocks and named
// properties other than the two below keep their values, and LoadFrom depends on that when it
// prepares its scratch layout.
void Layout::SetUpAsNew()
{
    for (int number = 0; number < LayerCount; ++number)
        m_layers[number] = Layer::AsNew(number);
    m_plasticWidth = 85.6;
    m_plasticHeight = 53.98;
    // The index is the side number and true means landscape. Encode writes only entries 1 and 2,
    // so the other entries never reach a file.
    m_orientation = {false, true, true, false};
    m_fillColour = {0, -1, -1};
    m_currentSide = 1;
    m_sides = 1;
    m_nextSerial = 1;
    m_serialIncrement = 1;
    m_serialPattern.clear();
    m_created = Now();
    m_filename.clear();
    m_template.clear();
    for (const auto& [name, value] :
         {std::pair{NewFontDrawerName, Variant(false)}, {PasswordName, Variant(QString())}}) {
        // An existing entry gets the default value but keeps its place in the list and the
        // spelling of its name; only a missing one is appended.
        if (NamedProperty* property = FindNamedProperty(name))
            property->Setup(property->Name, value);
        else
            m_namedProperties.emplace_back().Setup(name, value);
    }
    m_hostExpressionAdapter = nullptr;
    m_hostLayoutAdapter = nullptr;
}

// The block is created on first request, so calling this can change the layout's state. That is
// why callers such as Encode and CanWePrintTo are not const.
StripeSettingsBlock& Layout::MagInfo()
{
    if (!m_magInfo)
        m_magInfo = SettingsBlocks::CreateStripe();
    return *m_magInfo;
}

LayoutSettingsBlock& Layout::GetPrintSettings()
{
    if (!m_printSettings)
        m_printSettings = SettingsBlocks::CreatePrintSettings();
    return *m_printSettings;
}

void Layout::AddElement(const std::shared_ptr<Element>& element)
{
    if (!element)
        throw LbxError(LbxError::ObjectRequired);
    m_elements.AddReference(element);
    // The attributes get a pointer to this layout, so the layout must stay at its address while it
    // holds elements. Contents moved to another layout need the pointer set again, as
    // TakeContentsOf does.
    element->Element_Attribs()->SetCardDesign(this);
}

void Layout::RemoveElement(int position)
{
    m_elements.RemoveReference(position);
}

// Positions count from 1, so with three elements 1 to 3 are valid and both 0 and 4 throw.
std::shared_ptr<Element> Layout::GetElement(int position) const
{
    if (position < 1 || position > m_elements.Count())
        throw LbxError(LbxError::SubscriptOutOfRange);
    return m_elements.ItemsReference(position);
}

// An element that is not in the list causes a message to the user and still returns -1, so the
// caller must test the result before using it as a position.
qint16 Layout::ElementId(const std::shared_ptr<Element>& element) const
{
    const qint16 position = m_elements.Find(element);
    if (position == -1)
        Notifier::Current().Show(Notifier::Kind::Info, QString(), QStringLiteral("Element not found"));
    return position;
}

bool Layout::IsElementSelectable(Element& element) const
{
    const std::shared_ptr<CommonAttrbutes> attribs = element.Element_Attribs();
    if (attribs->Side() != m_currentSide)
        return false;
    // An element stored on a layer the card does not have (a damaged file or another program's
    // clipboard) is never drawn, so it cannot be picked either; asking must not throw.
    if (attribs->LayerId() < 0 || attribs->LayerId() >= LayerCount)
        return false;
    const Layer& layer = GetLayer(attribs->LayerId());
    return layer.Visible() && !layer.Locked();
}

// Walks the layers from the highest number down, so the result is ordered by layer first and by
// list position within a layer. With element 1 on layer 2 and element 2 on layer 5, both under the
// point, element 2 comes first. The per-element check is still needed because it also compares the
// side.
ShapeRList Layout::GetElementsAt(double x, double y) const
{
    ShapeRList found;
    for (int number = LayerCount - 1; number >= 0; --number) {
        if (!m_layers[number].Visible() || m_layers[number].Locked())
            continue;
        for (int position = 1; position <= m_elements.Count(); ++position) {
            const std::shared_ptr<Element> element = m_elements.ItemsReference(position);
            if (element->Element_Attribs()->LayerId() == number && IsElementSelectable(*element) &&
                element->Element_IsAt(x, y))
                found.AddReference(element);
        }
    }
    return found;
}

void Layout::SetSide(qint16 side)
{
    CheckSide(side, static_cast<int>(m_orientation.size()) - 1);
    m_currentSide = side;
}

bool Layout::IsPortrait() const
{
    return !Orientation(m_currentSide);
}

// The plastic size is stored as for a landscape card and swapped on reading. With 85.6 by 53.98, a
// portrait side reports a width of 53.98 and a height of 85.6, so changing the current side can
// change both results.
double Layout::Width() const
{
    return IsPortrait() ? m_plasticHeight : m_plasticWidth;
}

double Layout::Height() const
{
    return IsPortrait() ? m_plasticWidth : m_plasticHeight;
}

bool Layout::Orientation(int side) const
{
    CheckSide(side, static_cast<int>(m_orientation.size()) - 1);
    return m_orientation[side];
}

void Layout::SetOrientation(int side, bool landscape)
{
    CheckSide(side, static_cast<int>(m_orientation.size()) - 1);
    m_orientation[side] = landscape;
}

qint32 Layout::FillColour(int side) const
{
    CheckSide(side, static_cast<int>(m_fillColour.size()) - 1);
    return m_fillColour[side];
}

void Layout::SetFillColour(int side, qint32 colour)
{
    CheckSide(side, static_cast<int>(m_fillColour.size()) - 1);
    m_fillColour[side] = colour;
}

Layer& Layout::GetLayer(int layer)
{
    if (layer < 0 || layer >= LayerCount)
        throw LbxError(LbxError::SubscriptOutOfRange);
    return m_layers[layer];
}

const Layer& Layout::GetLayer(int layer) const
{
    if (layer < 0 || layer >= LayerCount)
        throw LbxError(LbxError::SubscriptOutOfRange);
    return m_layers[layer];
}

void Layout::LockLayer(int layer, bool locked)
{
    GetLayer(layer).SetLocked(locked);
}

// Looks at the given side, not the current one, and at the element's own visible flag, not the
// layer's. Elements on a hidden layer therefore still count.
bool Layout::AreElementsInLayer(qint16 layer, qint16 side) const
{
    for (int position = 1; position <= m_elements.Count(); ++position) {
        const std::shared_ptr<CommonAttrbutes> attribs = m_elements.ItemsReference(position)->Element_Attribs();
        if (attribs->LayerId() == layer && attribs->Side() == side && attribs->Visible())
            return true;
    }
    return false;
}

QString Layout::SerialText() const
{
    const QString number = QString::number(m_nextSerial);
    if (m_serialPattern.size() <= number.size())
        return number;
    // The number replaces the right end of the pattern: pattern "00000" with serial 42 keeps "000"
    // and gives "00042". A pattern no longer than the number is dropped by the test above, so "00"
    // with 123 gives "123".
    return m_serialPattern.left(m_serialPattern.size() - number.size()) + number;
}

void Layout::CardPrinted()
{
    m_changed = true;
    // The sum is formed in 64 bits because a signed 32-bit overflow would be undefined. At
    // 2147483647 with an increment of 1 the range check throws and the serial number stays as it
    // was.
    const qint64 next = static_cast<qint64>(m_nextSerial) + m_serialIncrement;
    if (next < std::numeric_limits<qint32>::min() || next > std::numeric_limits<qint32>::max())
        throw LbxError(LbxError::Overflow);
    m_nextSerial = static_cast<qint32>(next);
}

const NamedProperty* Layout::FindNamedProperty(const QString& name) const
{
    for (const NamedProperty& property : m_namedProperties) {
        if (SameName(property.Name, name))
            return &property;
    }
    return nullptr;
}

NamedProperty* Layout::FindNamedProperty(const QString& name)
{
    // Casting const away is sound here because this overload runs on a non-const layout. The
    // pointer refers into the list, so adding a property may invalidate it.
    return const_cast<NamedProperty*>(std::as_const(*this).FindNamedProperty(name));
}

void Layout::SetNamedProperty(const QString& name, const Variant& value)
{
    if (NamedProperty* property = FindNamedProperty(name))
        property->Value = value;
    else
        m_namedProperties.emplace_back().Setup(name, value);
}

Variant Layout::GetNamedProperty(const QString& name) const
{
    if (const NamedProperty* property = FindNamedProperty(name))
        return property->Value;
    // An unknown name yields a Variant holding a null object, not an empty text or False, so
    // callers should be sure that the property exists before converting the value.
    return Variant(std::shared_ptr<VariantObject>());
}

bool Layout::UsePrecisionFonts() const
{
    return GetNamedProperty(NewFontDrawerName).ToBoolean();
}

QString Layout::DocInfo() const
{
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("Filename: ") + m_filename + lineBreak + QStringLiteral("Template: ") + m_template +
           lineBreak + QStringLiteral("Created: ") + RegionalSettings::FormatDate(m_created);
}

void Layout::SetLegacyCardSize(float width, float height)
{
    m_sides = 1;
    const double widthMm = BrlDummyDefs::InchesToMm(Variant(width)).ToDouble();
    const double heightMm = BrlDummyDefs::InchesToMm(Variant(height)).ToDouble();
    // The longer edge becomes the plastic width whichever way the card is given. For 2 by 3
    // inches, landscape is false, the width is stored from the 3 and the height from the 2, and
    // side 1 turns portrait, so Width() gives the 2 inches back in millimetres.
    const bool landscape = width > height;
    m_plasticWidth = landscape ? widthMm : heightMm;
    m_plasticHeight = landscape ? heightMm : widthMm;
    SetOrientation(1, landscape);
}

void Layout::Refresh()
{
    for (int position = 1; position <= m_elements.Count(); ++position)
        m_elements.ItemsReference(position)->Element_Attribs()->EnsureVisible(Width(), Height());
}

void Layout::GetFileList(StringList& files)
{
    for (int position = 1; position <= m_elements.Count(); ++position)
        m_elements.ItemsReference(position)->Element_GetFileList(files);
}

bool Layout::CanWePrintTo(const QString& printerName, QString& message)
{
    return PrinterCapability::CanWePrintTo(printerName, message, MagInfo(), m_mifareInfo);
}

// Writes the layout's own values first, then the element records, the layers, the named properties
// and the settings blocks. Decode accepts them in any order, since it dispatches on each tag, but
// the entries inside a record or block must stay together.
void Layout::Encode(TagList& tags)
{
    tags.AddTag(PlasticWidthTag, Variant(m_plasticWidth));
    tags.AddTag(PlasticHeightTag, Variant(m_plasticHeight));
    tags.AddTag(LeftOffsetTag, Variant(m_leftOffset));
    tags.AddTag(TopOffsetTag, Variant(m_topOffset));
    tags.AddTag(Orientation1Tag, Variant(m_orientation[1]));
    tags.AddTag(Orientation2Tag, Variant(m_orientation[2]));
    tags.AddTag(SidesTag, Variant(m_sides));
    tags.AddTag(CommentsTag, Variant(m_comments));
    tags.AddTag(NextSerialTag, Variant(m_nextSerial));
    tags.AddTag(SerialIncrementTag, Variant(m_serialIncrement));
    tags.AddTag(SerialPatternTag, Variant(m_serialPattern));
    tags.AddTag(FillColour1Tag, Variant(m_fillColour[1]));
    tags.AddTag(FillColour2Tag, Variant(m_fillColour[2]));
    // Stored as a date, not as a plain number, to match the ToDate conversion in Decode.
    tags.AddTag(CreatedTag, Variant::FromDate(m_created));
    tags.AddTag(TemplateTag, Variant(m_template));
    for (int position = 1; position <= m_elements.Count(); ++position)
        m_elements.ItemsReference(position)->Element_Encode(tags);
    for (int number = 0; number < LayerCount; ++number) {
        tags.AddTag(Layer::NumberTag, Variant(static_cast<qint16>(number)));
        m_layers[number].Encode(tags, Layer::AsNew(number));
    }
    for (const NamedProperty& property : m_namedProperties) {
        if (property.IsWritten()) {
            // A property takes two consecutive entries with the same tag, first the name and then
            // the value. Nothing may be written between them, because DecodeNamedProperty takes
            // the next entry as the value.
            tags.AddTag(NamedPropertyTag, Variant(property.Name));
            tags.AddTag(NamedPropertyTag, property.Value);
        }
    }
    MagInfo().Encode(tags);
    m_mifareInfo.Encode(tags);
    m_smartInfo.Encode(tags);
    GetPrintSettings().Encode(tags);
}

// With reset false, the decoded elements are added to those already present and the MiFare
// settings are kept as a starting point. The smart card data starts afresh either way. Values
// whose tags are absent keep what the layout held before.
void Layout::Decode(TagList& tags, bool reset, ErrorDetails& errors)
{
    if (reset) {
        m_elements.Clear();
        m_mifareInfo = MiFareSettings();
    }
    m_smartInfo = SmartCardData();
    tags.StartIterator();
    while (tags.MoreTags()) {
        const qint16 code = tags.GetNextTag();
        // The value is fetched before the switch because the nested decoders move the cursor on
        // through their own entries.
        const Variant value = tags.GetValue();
        switch (code) {
        case PlasticWidthTag:
            m_plasticWidth = value.ToDouble();
            break;
        case PlasticHeightTag:
            m_plasticHeight = value.ToDouble();
            break;
        case TopOffsetTag:
            m_topOffset = value.ToDouble();
            break;
        case LeftOffsetTag:
            m_leftOffset = value.ToDouble();
            break;
        case Orientation1Tag:
            m_orientation[1] = value.ToBoolean();
            break;
        case Orientation2Tag:
            m_orientation[2] = value.ToBoolean();
            break;
        case SidesTag:
            m_sides = value.ToInteger();
            break;
        case CommentsTag:
            m_comments = value.ToText();
            break;
        case SerialPatternTag:
            m_serialPattern = value.ToText();
            break;
        case TemplateTag:
            m_template = value.ToText();
            break;
        case NextSerialTag:
            m_nextSerial = value.ToLong();
            break;
        case SerialIncrementTag:
            m_serialIncrement = value.ToLong();
            break;
        case FillColour1Tag:
            m_fillColour[1] = value.ToLong();
            break;
        case FillColour2Tag:
            m_fillColour[2] = value.ToLong();
            break;
        case CreatedTag:
            m_created = value.ToDate();
            break;
        case ElementStartTag:
            DecodeElement(value.ToInteger(), tags, errors);
            break;
        case Layer::NumberTag:
            // A layer number outside the range, such as 13, throws from GetLayer and ends the
            // decoding, unlike an unknown tag, which is only reported.
            GetLayer(value.ToInteger()).Decode(tags, errors);
            break;
        case NamedPropertyTag:
            DecodeNamedProperty(value.ToText(), tags);
            break;
        case StripeBlockTag:
            MagInfo().Decode(tags, errors);
            break;
        case PrintSettingsBlockTag:
            GetPrintSettings().Decode(tags, errors);
            break;
        case MiFareSettings::BlockTag:
            m_mifareInfo.Decode(tags, errors);
            break;
        case SmartCardData::BlockTag:
            m_smartInfo.Decode(tags, errors);
            break;
        default:
            errors.AddLine(QStringLiteral("Unknown tag: ") + QString::number(code));
            break;
        }
    }
}

void Layout::DecodeElement(qint16 kind, TagList& tags, ErrorDetails& errors)
{
    // Tested before Create, which returns nullptr both for a missing creator and for an unknown
    // kind. Without this test a program that forgot the installation would report its elements as
    // unknown.
    if (!ElementFactory::IsInstalled())
        throw LbxError(LbxError::ObjectRequired,
                       QStringLiteral("No element kinds are installed (ElementFactory::Install)"));
    std::shared_ptr<Element> element = ElementFactory::Create(kind);
    if (!element) {
        // The record is read into a box, whose decoder reports each entry it does not know.
        errors.AddLine(QStringLiteral("Unknown element: ") + QString::number(kind));
        element = ElementFactory::Create(BoxKind);
        if (!element)
            throw LbxError(LbxError::ObjectRequired, QStringLiteral("The element factory makes no box"));
    }
    // The element joins the layout only after its record was read, so a conversion error leaves no
    // half-read element in the list.
    element->Element_Decode(tags, errors);
    AddElement(element);
}

void Layout::DecodeNamedProperty(const QString& name, TagList& tags)
{
    if (tags.GetNextTag() == -1)
        throw LbxError(LbxError::InvalidCall, QStringLiteral("The named property \"%1\" has no value").arg(name));
    SetNamedProperty(name, tags.GetValue());
    // The lookup cannot fail here, because SetNamedProperty has just found or added the name.
    FindNamedProperty(name)->Loaded = true;
}

QString Layout::GetLayoutAsString()
{
    TagList tags;
    Encode(tags);
    return tags.Serialise();
}

void Layout::SaveTo(const QString& path)
{
    // A password read from an older file is written as its hash from now on.
    m_mifareInfo.HashOlderPassword();
    // The file name and the changed flag are updated only after Save returns. If it throws, the
    // layout still counts as changed and keeps its old name.
    LayoutFile::Save(path, GetLayoutAsString());
    m_changed = false;
    m_filename = path;
}

bool Layout::LoadFrom(const QString& path)
{
    TagList tags;
    if (!LayoutFile::Load(path, tags))
        return false;
    // The file is decoded into a scratch layout set up as this one would be after the reset, and
    // taken over only when the whole file decoded: a file that fails part way leaves this layout,
    // its elements and its file name exactly as they were, so nothing half-read is ever saved.
    Layout loaded;
    // Values missing from the file fall back to what this layout holds now, so the scratch layout
    // first receives them. The same purpose is served by copying the two settings blocks below.
    loaded.m_comments = m_comments;
    loaded.m_leftOffset = m_leftOffset;
    loaded.m_topOffset = m_topOffset;
    loaded.m_namedProperties = m_namedProperties;
    // The constructor has already done this once, but the named properties were replaced since.
    // The second call puts the two standard ones back to their defaults and keeps the others.
    loaded.SetUpAsNew();
    if (m_magInfo)
        CopySettingsBlock(*m_magInfo, loaded.MagInfo());
    if (m_printSettings)
        CopySettingsBlock(*m_printSettings, loaded.GetPrintSettings());
    ErrorDetails errors;
    try {
        loaded.Decode(tags, true, errors);
    } catch (const LbxError&) {
        return false;
    }
    TakeContentsOf(loaded);
    // Must follow TakeContentsOf, which overwrites the file name with the scratch layout's empty
    // one.
    m_filename = path;
    Refresh();
    errors.ShowAnyErrorMsg(path, QStringLiteral("Load"));
    return true;
}

// Copies or moves member by member, so a new member of Layout that belongs to the file must be
// added here, or loading will silently keep the old value. The source is left partly moved from
// and should only be destroyed afterwards.
void Layout::TakeContentsOf(Layout& loaded)
{
    m_magInfo = std::move(loaded.m_magInfo);
    m_mifareInfo = std::move(loaded.m_mifareInfo);
    m_smartInfo = std::move(loaded.m_smartInfo);
    m_printSettings = std::move(loaded.m_printSettings);
    m_filename = loaded.m_filename;
    m_template = loaded.m_template;
    m_elements = std::move(loaded.m_elements);
    // The elements were attached to the scratch layout while decoding. That layout ends with
    // LoadFrom, so they must be attached to this one.
    for (int position = 1; position <= m_elements.Count(); ++position)
        m_elements.ItemsReference(position)->Element_Attribs()->SetCardDesign(this);
    m_layers = loaded.m_layers;
    m_namedProperties = std::move(loaded.m_namedProperties);
    // The scratch layout has no adapters, so after a successful load these are null and the host
    // has to attach its own again. The current side likewise returns to 1.
    m_hostExpressionAdapter = loaded.m_hostExpressionAdapter;
    m_hostLayoutAdapter = loaded.m_hostLayoutAdapter;
    m_nextSerial = loaded.m_nextSerial;
    m_serialIncrement = loaded.m_serialIncrement;
    m_serialPattern = loaded.m_serialPattern;
    m_fillColour = loaded.m_fillColour;
    m_plasticWidth = loaded.m_plasticWidth;
    m_plasticHeight = loaded.m_plasticHeight;
    m_leftOffset = loaded.m_leftOffset;
    m_topOffset = loaded.m_topOffset;
    m_orientation = loaded.m_orientation;
    m_currentSide = loaded.m_currentSide;
    m_sides = loaded.m_sides;
    m_comments = loaded.m_comments;
    m_created = loaded.m_created;
}

// A given host decides how and where the design is stored, and this method then leaves the changed
// flag alone. Without a host the layout goes back to its own file name.
void Layout::SaveIfDirty(ExpressionAdapter* host)
{
    if (!m_changed)
        return;
    if (host != nullptr)
        host->ExpressionAdapter_SaveDesign(*this);
    else
        SaveTo(m_filename);
}

// No value means that the layout is in no container, and the caller goes on to the next source. An
// answer from the container is final, even when it is False or an empty text. The codes used below
// are 1 for existence, 2 for the value and 7 for emptiness.
std::optional<Variant> Layout::AskContainer(qint16 code, const QString& name) const
{
    LayoutContainer* container = LayoutContainer::Of(*this);
    if (container == nullptr)
        return std::nullopt;
    return container->Ask(code, Variant(name));
}

// The layout's own serial number is tested first, so a field of the same name in the container or
// host cannot hide it. The same order applies in ExpressionAdapter_GetVariableValue, and the two
// must stay in step.
bool Layout::ExpressionAdapter_DoesVariableExist(const QString& name)
{
    if (SameName(name, SerialNumberName))
        return true;
    if (const std::optional<Variant> answer = AskContainer(1, name))
        return answer->ToBoolean();
    if (m_hostExpressionAdapter != nullptr)
        return m_hostExpressionAdapter->ExpressionAdapter_DoesVariableExist(name);
    return BrlDummyDefs::HostVariableExists(name);
}

Variant Layout::ExpressionAdapter_GetVariableValue(const QString& name)
{
    if (SameName(name, SerialNumberName))
        return Variant(SerialText());
    if (std::optional<Variant> answer = AskContainer(2, name))
        return *std::move(answer);
    if (m_hostExpressionAdapter != nullptr)
        return m_hostExpressionAdapter->ExpressionAdapter_GetVariableValue(name);
    // The value is turned into text whatever type the host returns, and an unknown name gives an
    // empty text instead of an error.
    if (BrlDummyDefs::HostVariableExists(name))
        return Variant(BrlDummyDefs::HostVariableValue(name).ToText());
    return Variant(QString());
}

bool Layout::ExpressionAdapter_IsVariableEmpty(const QString& name)
{
    if (const std::optional<Variant> answer = AskContainer(7, name))
        return answer->ToBoolean();
    if (m_hostExpressionAdapter != nullptr)
        return m_hostExpressionAdapter->ExpressionAdapter_IsVariableEmpty(name);
    if (BrlDummyDefs::HostVariableExists(name))
        return BrlDummyDefs::HostVariableValue(name).ToText().isEmpty();
    // A name that no source knows counts as empty.
    return true;
}

ExpressionObject* Layout::ExpressionAdapter_GetExpressionObject(const QString& name)
{
    if (m_hostExpressionAdapter != nullptr)
        return m_hostExpressionAdapter->ExpressionAdapter_GetExpressionObject(name);
    return nullptr;
}

Variant Layout::ExpressionAdapter_GetImageList()
{
    if (m_hostExpressionAdapter != nullptr)
        return m_hostExpressionAdapter->ExpressionAdapter_GetImageList();
    return Variant();
}

QorImage* Layout::ExpressionAdapter_GetImageControl(const QString& name)
{
    if (m_hostExpressionAdapter != nullptr)
        return m_hostExpressionAdapter->ExpressionAdapter_GetImageControl(name);
    return nullptr;
}

Variant Layout::ExpressionAdapter_ProcessFunction(int id, const Variant& args)
{
    if (m_hostExpressionAdapter != nullptr)
        return m_hostExpressionAdapter->ExpressionAdapter_ProcessFunction(id, args);
    switch (id) {
    case IdentityFunction:
    case LuhnIdentityFunction: {
        const QList<Variant> values = args.Array();
        // The identity functions hand back their third argument unchanged when no host is
        // attached, so at least three are needed.
        if (values.size() < 3)
            throw LbxError(LbxError::SubscriptOutOfRange);
        return values.at(2);
    }
    case UsernameFunction:
        return Variant(QString());
    default:
        throw LbxError(1, QStringLiteral("Function not supported"));
    }
}

void Layout::ExpressionAdapter_SaveDesign(Layout& design)
{
    // The design passed in may be another layout than this one; without a host it is saved under
    // its own file name.
    if (m_hostExpressionAdapter != nullptr)
        m_hostExpressionAdapter->ExpressionAdapter_SaveDesign(design);
    else
        design.SaveTo(design.Filename());
}

bool Layout::ExpressionAdapter_FindFile(QString& fileName)
{
    if (m_hostExpressionAdapter != nullptr)
        return m_hostExpressionAdapter->ExpressionAdapter_FindFile(fileName);
    return false;
}

ShapeRList* Layout::LayoutAdapter_ModifyLayout(ShapeRList& elements, Surface& surface, qint16 side)
{
    if (m_hostLayoutAdapter != nullptr)
        return m_hostLayoutAdapter->LayoutAdapter_ModifyLayout(elements, surface, side);
    // Without an adapter the caller gets the address of its own list back, so the result must not
    // be deleted or used after that list is gone.
    return &elements;
}

std::shared_ptr<Element> Layout::LayoutAdapter_ShapePreDraw(const std::shared_ptr<Element>& element, Surface& surface)
{
    if (m_hostLayoutAdapter != nullptr)
        return m_hostLayoutAdapter->LayoutAdapter_ShapePreDraw(element, surface);
    // Drawing goes on with the element itself when no adapter is there to substitute another.
    return element;
}
