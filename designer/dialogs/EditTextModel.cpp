/*
 * Loads a text element's settings into the dialog model, keeps dependent settings in step and
 * draws the sample. The constructor reads the text's own attributes and, for the background, the
 * element's common ones; Store writes both back. Changed runs after a value changes, corrects the
 * settings tied to it and decides whether the sample takes over the typed text. Sample calls Store
 * on temporary attributes, so a setting added to Store reaches the picture as well as the element.
 */
#include "designer/dialogs/EditTextModel.h"

#include "foundation/Registry.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"

#include <algorithm>

namespace {

// Both ends are included: Values(10, 300, 10) gives the 30 numbers 10, 20 and so on to 300.
QVariantList Values(int from, int to, int step = 1)
{
    QVariantList values;
    for (int number = from; number <= to; number += step)
        values.append(number);
    return values;
}

const QString GeneralSection = QStringLiteral("General");
const QString InstantUpdates = QStringLiteral("TextInstantUpdates");

} // namespace

// The completion is built from m_layout, so that member has to stay declared ahead of
// m_completion, since members are initialised in the order of their declaration.
EditTextModel::EditTextModel(const TextAttributes& text, const CommonAttrbutes& common, const QStringList& fonts,
                             bool firstShow)
    : ElementDialogModel(QStringLiteral("Text Properties")), m_textColour(common.FillColour()),
      m_layout(common.CardDesign()), m_firstShow(firstShow), m_sampleText(text.Text()), m_completion(m_layout, true)
{
    const QString textPage = QStringLiteral("Text");
    Add(FieldBox(textPage, QStringLiteral("Text"), QString(), true), text.Text());
    // This is the operator's setting, not the element's: it comes from the registry, is on when
    // nothing is stored, and Store leaves it out.
    Add(Check(textPage, QStringLiteral("InstantRefresh"), QStringLiteral("Instant Refresh")),
        Registry::GetBool(GeneralSection, InstantUpdates, true));

    AddFont(QStringLiteral("Font"), text, fonts);
    const QString style = QStringLiteral("Style");
    AddStyle(style, text);
    Add(List(style, QStringLiteral("CharWidth"), QStringLiteral("Character Width:"),
             QStringList{QStringLiteral("Normal")} + Numbers(1, 100)),
        text.CharWidth());
    // The 50 negative entries come first, so "Normal", a gap of 0, is at position 50; a gap of -50
    // is at 0 and one of 50 at 100.
    Add(List(style, QStringLiteral("CharGap"), QStringLiteral("Character Gap:"),
             Numbers(-50, -1) + QStringList{QStringLiteral("Normal")} + Numbers(1, 50), 50),
        text.CharGap());
    // A negative pen colour means no background, so the check box starts off for -1 and on for any
    // colour from 0 up.
    Add(Check(style, QStringLiteral("OpaqueBackground"), QStringLiteral("Background is opaque ->")),
        common.PenColour() >= 0);
    Add(Swatch(style, QStringLiteral("OpaqueColour"), QString(), QStringLiteral("ChangeOpaqueColour"),
               QStringLiteral("Change Opaque Colour")),
        common.PenColour());

    const QString align = QStringLiteral("Align");
    // The buttons stand in reading order while the stored numbers do not: the value list gives
    // left 0, centre 2 and right 1.
    Add(Choice(align, QStringLiteral("Justify"), Kind::Buttons,
               {QStringLiteral("Left Align"), QStringLiteral("Centre"), QStringLiteral("Right Align")}, {0, 2, 1},
               {QStringLiteral("LeftJ"), QStringLiteral("CentreJ"), QStringLiteral("RightJ")}),
        // Left is 0 and right 1; any other alignment shows, and is stored, as centred.
        text.Justify() == 0 || text.Justify() == 1 ? text.Justify() : 2);
    // The value list runs beside the captions, so "100%", at position 9, stands for 100 and not
    // for 9.
    Add(List(align, QStringLiteral("LineGap"), QStringLiteral("Line Spacing:"),
             Numbers(10, 300, QStringLiteral("%"), 10), 0, Values(10, 300, 10)),
        text.LineGap());
    // Word wrap and shrink-to-fit exclude each other; shrinking wins when both are stored.
    Add(Check(align, QStringLiteral("WordWrap"), QStringLiteral("Word wrap")), text.WordWrap() && !text.AutoShrink());
    Add(Check(align, QStringLiteral("AutoSize"), QStringLiteral("Shrink text to fit limits")), text.AutoShrink());
    Add(Check(align, QStringLiteral("ClipLimits"), QStringLiteral("Don't let text print outside limits")),
        text.ClipLimits());
    Add(Check(align, QStringLiteral("AutoShape"), QStringLiteral("Automatically alter grab points")),
        text.AutoAdjustSize());

    const QString angle = QStringLiteral("Angle");
    // Finds which button fits the stored angle: 90 is at position 2, "Bottom to Top". An angle
    // such as 45 is not found, and the end of the array is position 4, which is CustomAngle.
    const qint16* preset = std::find(std::begin(PresetAngles), std::end(PresetAngles), text.Angle());
    Add(Choice(angle, QStringLiteral("AngleMode"), Kind::Buttons,
               {QStringLiteral("Normal"), QStringLiteral("Top to Bottom"), QStringLiteral("Bottom to Top"),
                QStringLiteral("Upside Down"), QStringLiteral("Custom Angle")},
               {}, Named(QStringLiteral("AngleMode"), 5)),
        static_cast<int>(preset - std::begin(PresetAngles)));
    Add(List(angle, QStringLiteral("Angle"), QString(), Numbers(0, 359, QStringLiteral(" degrees"))), text.Angle());

    const QString shadow = QStringLiteral("Shadow");
    Add(Check(shadow, QStringLiteral("ShadowEnabled"), QStringLiteral("Enabled")), text.ShadowEnabled());
    Add(Check(shadow, QStringLiteral("ShadowAbove"), QStringLiteral("Shadow is Above")), text.ShadowTop());
    Add(Check(shadow, QStringLiteral("ShadowLeft"), QStringLiteral("Shadow is to Left")), text.ShadowLeft());
    // Entry i stands for (i + 1) / 4 points: the thickness list without its first two.
    Add(List(shadow, QStringLiteral("ShadowOffset"), QStringLiteral("Shadow Offset:"), BorderEntries().mid(2)),
        text.ShadowSize());
    Add(Swatch(shadow, QStringLiteral("ShadowColour"), QStringLiteral("Colour:"), QStringLiteral("ChangeShadowColour"),
               QStringLiteral("Change Shadow Colour")),
        text.ShadowColour());
}

bool EditTextModel::Enabled(const QString& name) const
{
    if (name == QLatin1String("Angle"))
        return Number(QStringLiteral("AngleMode")) == CustomAngle;
    if (name == QLatin1String("ChangeOpaqueColour"))
        return Checked(QStringLiteral("OpaqueBackground"));
    if (name == QLatin1String("Okay"))
        return !Text(QStringLiteral("Text")).isEmpty();
    return true;
}

void EditTextModel::Changed(const QString& name)
{
    if (name == QLatin1String("AngleMode")) {
        const int mode = Number(name);
        // A preset button writes its angle into the list's value, so Store needs only "Angle".
        // "Custom Angle" leaves the number as it was, ready to be altered.
        if (mode >= 0 && mode < CustomAngle)
            Put(QStringLiteral("Angle"), PresetAngles[mode]);
    } else if (name == QLatin1String("AutoSize") && Checked(name)) {
        // Only ticking a box clears the other one. Unticking changes nothing else, so both may be
        // off.
        Put(QStringLiteral("WordWrap"), false);
    } else if (name == QLatin1String("WordWrap") && Checked(name)) {
        Put(QStringLiteral("AutoSize"), false);
    } else if (name == QLatin1String("OpaqueColour") && Colour(name) == -1) {
        // A colour of -1 is the mark for no background, so choosing it unticks the check box.
        Put(QStringLiteral("OpaqueBackground"), false);
    }
    // Typing redraws the sample only with "Instant Refresh"; a redraw any other control asks for
    // shows the text as it stands. The two check boxes that do not redraw leave the sample alone.
    const bool redraws = name == QLatin1String("Text")
                             ? Checked(QStringLiteral("InstantRefresh"))
                             : name != QLatin1String("ClipLimits") && name != QLatin1String("InstantRefresh");
    if (redraws)
        m_sampleText = Text(QStringLiteral("Text"));
}

// The dialog calls this on F5 and when a watched control loses the focus, which brings the sample
// up to date while "Instant Refresh" is off.
void EditTextModel::RefreshSample()
{
    m_sampleText = Text(QStringLiteral("Text"));
}

void EditTextModel::Store(TextAttributes& text, CommonAttrbutes& common) const
{
    text.SetText(Text(QStringLiteral("Text")));
    StoreFontAndStyle(text);
    text.SetJustify(static_cast<qint16>(Number(QStringLiteral("Justify"))));
    text.SetWordWrap(Checked(QStringLiteral("WordWrap")));
    text.SetClipLimits(Checked(QStringLiteral("ClipLimits")));
    text.SetAutoShrink(Checked(QStringLiteral("AutoSize")));
    text.SetAutoAdjustSize(Checked(QStringLiteral("AutoShape")));
    // The angle comes from the list alone; the mode button is not stored and is worked out again
    // when the dialog next opens.
    text.SetAngle(static_cast<qint16>(Number(QStringLiteral("Angle"))));
    text.SetCharWidth(static_cast<qint16>(Number(QStringLiteral("CharWidth"))));
    text.SetCharGap(static_cast<qint16>(Number(QStringLiteral("CharGap"))));
    text.SetLineGap(static_cast<qint16>(Number(QStringLiteral("LineGap"))));
    text.SetShadowEnabled(Checked(QStringLiteral("ShadowEnabled")));
    text.SetShadowTop(Checked(QStringLiteral("ShadowAbove")));
    text.SetShadowLeft(Checked(QStringLiteral("ShadowLeft")));
    text.SetShadowColour(Colour(QStringLiteral("ShadowColour")));
    text.SetShadowSize(static_cast<qint16>(Number(QStringLiteral("ShadowOffset"))));
    // Unticking the background stores -1, whatever colour the swatch still holds.
    common.SetPenColour(Checked(QStringLiteral("OpaqueBackground")) ? Colour(QStringLiteral("OpaqueColour")) : -1);
}

void EditTextModel::SaveInstantRefresh() const
{
    Registry::SaveBool(GeneralSection, InstantUpdates, Checked(QStringLiteral("InstantRefresh")));
}

QImage EditTextModel::Sample(const QSize& size) const
{
    // Without a layout the sample is drawn with precision fonts off.
    const bool precision = m_layout != nullptr && m_layout->UsePrecisionFonts();
    return SamplePicture(size, 30, 30, precision, [this](Surface& surface) {
        TextAttributes text;
        CommonAttrbutes box;
        // Store puts in the text as typed, so the sample's own text has to be set after it. The
        // text colour is supplied separately below, because Store does not write it.
        Store(text, box);
        text.SetText(m_sampleText);
        box.SetY(5);
        box.SetWidthValue(20);
        box.SetHeightValue(20);
        box.SetFillColour(m_textColour);
        box.SetCardDesign(m_layout);
        text.Draw(surface, box);
    });
}
