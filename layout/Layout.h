// The card layout document that the designer edits and the main program prints: a plastic card
// with one or two sides, 13 layers, an ordered list of elements, named properties, the encoding
// settings for the magnetic stripe, MIFARE chip and contact smart card, print settings and a
// serial number that advances with every printed card. The layout answers its own expressions
// ("SerialNumber") and passes every other question to the host's adapter or, without one, to the
// host procedures (BrlDummyDefs). Its file is written and read by LayoutFile.
#pragma once

#include "expressions/ExpressionAdapter.h"
#include "layout/Layer.h"
#include "layout/LayoutAdapter.h"
#include "layout/MiFareSettings.h"
#include "layout/NamedProperty.h"
#include "layout/ShapeRList.h"
#include "layout/SmartCardData.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class ErrorDetails;
class LayoutSettingsBlock;
class StringList;
class StripeSettingsBlock;
class TagList;

class Layout : public ExpressionAdapter, public LayoutAdapter
{
public:
    static constexpr int LayerCount = 13;

    Layout();
    ~Layout() override;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // The encoding settings and print settings, each created on first use. The stripe data and
    // the print settings come from the installed creators (SettingsBlocks); without them these
    // throw LbxError (object required).
    StripeSettingsBlock& MagInfo();
    MiFareSettings& MifareInfo() { return m_mifareInfo; }
    SmartCardData& SmartInfo() { return m_smartInfo; }
    LayoutSettingsBlock& GetPrintSettings();

    // The file last loaded or saved; empty for a layout that has none.
    const QString& Filename() const { return m_filename; }
    const QString& Template() const { return m_template; }
    void SetTemplate(const QString& templateName) { m_template = templateName; }
    // The host object that owns the layout, and a value free for the host; only stored.
    const Variant& Container() const { return m_container; }
    void SetContainer(const Variant& container) { m_container = container; }
    const Variant& Tag() const { return m_tag; }
    void SetTag(const Variant& tag) { m_tag = tag; }

    // Element list, numbered from 1 in drawing order within a layer. Adding sets the element's
    // CardDesign to this layout; positions outside 1 to ElementCount throw LbxError.
    void AddElement(const std::shared_ptr<Element>& element);
    void RemoveElement(int position);
    qint16 ElementCount() const { return m_elements.Count(); }
    std::shared_ptr<Element> GetElement(int position) const;
    ShapeRList& Elements() { return m_elements; }
    // The element's position, found by identity; -1 after the box "Element not found".
    qint16 ElementId(const std::shared_ptr<Element>& element) const;

    // On the current side, on a visible and unlocked layer; the element's own lock does not count.
    // An element on a layer outside the card's layers is not selectable.
    bool IsElementSelectable(Element& element) const;
    // The selectable elements at the point (mm): higher layers first, list order within a layer.
    ShapeRList GetElementsAt(double x, double y) const;

    // Sides are 1 (front) and 2 (back); orientations exist for sides 0 to 3 and fill colours for
    // 0 to 2, and other side numbers throw LbxError (subscript out of range).
    qint16 CurrentSide() const { return m_currentSide; }
    void SetSide(qint16 side);
    bool IsPortrait() const;
    // The size of the current side as it lies: the plastic's for landscape, swapped for portrait.
    double Width() const;
    double Height() const;
    // The plastic's long and short edge in mm, whatever the orientation.
    double PlasticWidth() const { return m_plasticWidth; }
    void SetPlasticWidth(double width) { m_plasticWidth = width; }
    double PlasticHeight() const { return m_plasticHeight; }
    void SetPlasticHeight(double height) { m_plasticHeight = height; }
    bool Orientation(int side) const;
    void SetOrientation(int side, bool landscape);
    qint32 FillColour(int side) const;
    void SetFillColour(int side, qint32 colour);
    qint16 Sides() const { return m_sides; }
    void SetSides(qint16 sides) { m_sides = sides; }
    // Print position offsets in mm; setting takes any value that converts to a number.
    Variant LeftOffset() const { return Variant(m_leftOffset); }
    void SetLeftOffset(const Variant& offset) { m_leftOffset = offset.ToDouble(); }
    Variant TopOffset() const { return Variant(m_topOffset); }
    void SetTopOffset(const Variant& offset) { m_topOffset = offset.ToDouble(); }
    // The layout's notes.
    const QString& Comments() const { return m_comments; }
    void SetComments(const QString& comments) { m_comments = comments; }
    // A date serial.
    double Created() const { return m_created; }
    void SetCreated(double created) { m_created = created; }

    // Layers 0 to 12; other numbers throw LbxError (subscript out of range).
    Layer& GetLayer(int layer);
    const Layer& GetLayer(int layer) const;
    void LockLayer(int layer, bool locked);
    // Whether some visible element lies on that layer and side.
    bool AreElementsInLayer(qint16 layer, qint16 side) const;

    // Serial numbering: "SerialNumber" is the next number over the pattern's rightmost
    // characters. CardPrinted is called once per printed card, by the print job alone: it marks
    // the layout changed and adds the increment (LbxError overflow past 32 bits, number kept).
    qint32 NextSerial() const { return m_nextSerial; }
    void SetNextSerial(qint32 serial) { m_nextSerial = serial; }
    qint32 SerialIncrement() const { return m_serialIncrement; }
    void SetSerialIncrement(qint32 increment) { m_serialIncrement = increment; }
    const QString& SerialPattern() const { return m_serialPattern; }
    void SetSerialPattern(const QString& pattern) { m_serialPattern = pattern; }
    QString SerialText() const;
    void CardPrinted();
    // Set by CardPrinted, cleared by a successful SaveTo.
    bool IsChanged() const { return m_changed; }

    // Named properties: names compared without regard to letter case. Setting an unknown name
    // adds a property whose default is the value. Getting an unknown name gives an empty object
    // reference.
    void SetNamedProperty(const QString& name, const Variant& value);
    Variant GetNamedProperty(const QString& name) const;
    const std::vector<NamedProperty>& NamedProperties() const { return m_namedProperties; }
    // "NewFontDrawer" as a truth value; LbxError when it cannot be one.
    bool UsePrecisionFonts() const;

    // "Filename: ", "Template: " and "Created: " lines, joined by carriage return and line feed.
    QString DocInfo() const;
    // One side, the card size and orientation of a legacy card given in inches.
    void SetLegacyCardSize(float width, float height);
    // Brings every element that lies off the card back onto it.
    void Refresh();
    // Each element adds the files it uses.
    void GetFileList(StringList& files);
    // Whether the printer can produce the stripe and chip encodings; on False the message gets the
    // first reason, on True it is left alone.
    bool CanWePrintTo(const QString& printerName, QString& message);

    // The layout block: properties, elements, layers, named properties and settings blocks.
    void Encode(TagList& tags);
    // Reads a layout block from the start of the list. With reset, the elements and the MIFARE
    // settings are emptied first; the smart-card settings always are. Unknown tags and element
    // kinds add a line to errors and are skipped; a value that does not convert, a layer number
    // outside 0 to 12 or a property name without its value throws LbxError.
    void Decode(TagList& tags, bool reset, ErrorDetails& errors);
    // The serialised layout block, without file header or scrambling.
    QString GetLayoutAsString();

    // Writes the layout file (see LayoutFile::Save); on success the layout is unchanged and its
    // Filename becomes the path. Any failure throws LbxError and leaves the old file intact.
    void SaveTo(const QString& path);
    // Replaces the layout with the file's (see LayoutFile::Load); False on failure, and then the
    // layout is left as it was.
    bool LoadFrom(const QString& path);
    // When the layout has changed, saves it: through the host's SaveDesign when one is given,
    // else to Filename.
    void SaveIfDirty(ExpressionAdapter* host = nullptr);

    // The host's adapters, which the layout asks what it cannot answer itself; not owned.
    void SetExpressionAdapter(ExpressionAdapter* adapter) { m_hostExpressionAdapter = adapter; }
    ExpressionAdapter* GetExpressionAdapter() const { return m_hostExpressionAdapter; }
    void SetLayoutAdapter(LayoutAdapter* adapter) { m_hostLayoutAdapter = adapter; }
    LayoutAdapter* GetLayoutAdapter() const { return m_hostLayoutAdapter; }

    // The layout as expression adapter: "SerialNumber" (letter case ignored) is its own, except
    // for the emptiness test; the rest goes first to the peer program through the container (a
    // design window's channel) when there is one, then to the host adapter, else to the host
    // procedures.
    bool ExpressionAdapter_DoesVariableExist(const QString& name) override;
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override;
    bool ExpressionAdapter_IsVariableEmpty(const QString& name) override;
    ExpressionObject* ExpressionAdapter_GetExpressionObject(const QString& name) override;
    Variant ExpressionAdapter_GetImageList() override;
    QorImage* ExpressionAdapter_GetImageControl(const QString& name) override;
    // Without a host adapter: Identity (45) and LuhnIdentity (50) give their third argument,
    // Username (49) the empty text; other ids throw LbxError 1 "Function not supported".
    Variant ExpressionAdapter_ProcessFunction(int id, const Variant& args) override;
    void ExpressionAdapter_SaveDesign(Layout& design) override;
    bool ExpressionAdapter_FindFile(QString& fileName) override;

    // The layout as layout adapter: enabled; the host adapter's answers, else what it was given.
    bool LayoutAdapter_AreYouEnabled() override { return true; }
    ShapeRList* LayoutAdapter_ModifyLayout(ShapeRList& elements, Surface& surface, qint16 side) override;
    std::shared_ptr<Element> LayoutAdapter_ShapePreDraw(const std::shared_ptr<Element>& element,
                                                        Surface& surface) override;

private:
    // The new-layout state that loading restores before it decodes: layers, size, orientations,
    // fill colours, sides, serial numbering, created date, Filename, Template, the two
    // pre-created named properties, and no host adapters.
    void SetUpAsNew();
    // Everything a load replaces comes from the decoded layout; the container, the tag and the
    // changed flag stay this layout's own.
    void TakeContentsOf(Layout& loaded);
    NamedProperty* FindNamedProperty(const QString& name);
    const NamedProperty* FindNamedProperty(const QString& name) const;
    void DecodeElement(qint16 kind, TagList& tags, ErrorDetails& errors);
    void DecodeNamedProperty(const QString& name, TagList& tags);
    // The peer's one-entry answer to the request through the container; none without one.
    std::optional<Variant> AskContainer(qint16 code, const QString& name) const;

    std::unique_ptr<StripeSettingsBlock> m_magInfo;
    MiFareSettings m_mifareInfo;
    SmartCardData m_smartInfo;
    std::unique_ptr<LayoutSettingsBlock> m_printSettings;
    QString m_filename;
    QString m_template;
    Variant m_container;
    Variant m_tag;
    ShapeRList m_elements;
    std::array<Layer, LayerCount> m_layers;
    std::vector<NamedProperty> m_namedProperties;
    ExpressionAdapter* m_hostExpressionAdapter = nullptr;
    LayoutAdapter* m_hostLayoutAdapter = nullptr;
    qint32 m_nextSerial = 1;
    qint32 m_serialIncrement = 1;
    QString m_serialPattern;
    std::array<qint32, 3> m_fillColour{0, -1, -1};
    double m_plasticWidth = 85.6;
    double m_plasticHeight = 53.98;
    double m_leftOffset = 0;
    double m_topOffset = 0;
    std::array<bool, 4> m_orientation{false, true, true, false};
    qint16 m_currentSide = 1;
    qint16 m_sides = 1;
    QString m_comments;
    double m_created = 0;
    bool m_changed = false;
};
