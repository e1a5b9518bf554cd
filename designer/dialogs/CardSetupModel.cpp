/*
 * Carries one layout's card setup into dialog controls and back again. The constructor copies
 * sizes, offsets, sides, colours and document information into the controls, CheckOkay tests what
 * was typed, and Store writes the result to the layout. The four lengths sit in m_lengths in the
 * order width, height, left, top, and the captions, messages and setters all rely on that order.
 * Store reads the lengths without testing them again, so it must follow a CheckOkay that returned
 * true.
 */
#include "designer/dialogs/CardSetupModel.h"

#include "designer/documents/BrlHelpers.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RegionalSettings.h"
#include "layout/BrlDummyDefs.h"
#include "layout/Layout.h"

namespace {

const QString General = QStringLiteral("General");
const QString Width = QStringLiteral("CardWidth");
const QString Height = QStringLiteral("CardHeight");
const QString Left = QStringLiteral("LeftOffset");
const QString Top = QStringLiteral("TopOffset");
const QString TwoSides = QStringLiteral("HasTwoSides");
const QString NewFontDrawer = QStringLiteral("NewFontDrawer");

// The side's orientation list and colour box.
struct SideControls
{
    int side;
    QString page;
    QString orient;
};
// PageEnabled picks the back page as Sides[1], so the order of these two rows matters.
const SideControls Sides[] = {{1, QStringLiteral("Front"), QStringLiteral("FrontOrient")},
                              {2, QStringLiteral("Back"), QStringLiteral("BackOrient")}};

// Control names count the sides from 0 while the layout counts from 1, so side 2 gives
// FillColour1. The constructor and Store both build the name here and so reach the same control.
QString FillName(int side)
{
    return QStringLiteral("FillColour%1").arg(side - 1);
}

} // namespace

CardSetupModel::CardSetupModel(const Layout& layout, int startTab)
    : ElementDialogModel(QStringLiteral("Page Setup and Information")), m_lengths{
                                                                            {{Width, layout.PlasticWidth(), {}},
                                                                             {Height, layout.PlasticHeight(), {}},
                                                                             {Left, layout.LeftOffset().ToDouble(), {}},
                                                                             {Top, layout.TopOffset().ToDouble(), {}}}}
{
    // Matched to m_lengths by index, so both must keep the same order.
    const QString captions[] = {QStringLiteral("Card Width:"), QStringLiteral("Card Height:"),
                                QStringLiteral("Print Left Offset:"), QStringLiteral("Print Top Offset:")};
    for (std::size_t index = 0; index < m_lengths.size(); ++index) {
        Length& length = m_lengths.at(index);
        // Kept beside the exact value so that Millimetres can tell an untouched box from an edited
        // one.
        length.shown = BrlHelpers::FormatInUnits(length.stored);
        Add(SuffixedBox(General, length.name, captions[index], QStringLiteral("Units%1").arg(index),
                        BrlHelpers::UnitName()),
            length.shown);
    }
    Add(Check(General, TwoSides, QStringLiteral("2 sided design")), layout.Sides() > 1);
    for (const SideControls& side : Sides) {
        // The position carries the meaning: 0 is portrait and 1 is landscape, and Store reads it
        // back that way.
        Add(List(side.page, side.orient, QStringLiteral("Orientation:"),
                 {QStringLiteral("Portrait"), QStringLiteral("Landscape")}),
            layout.Orientation(side.side) ? 1 : 0);
        Add(Swatch(side.page, FillName(side.side), QStringLiteral("Fill Colour:"),
                   QStringLiteral("ChangeFillColour%1").arg(side.side - 1)),
            layout.FillColour(side.side));
    }
    bool precise = false;
    try {
        precise = layout.UsePrecisionFonts();
    } catch (const LbxError&) {
        // A value that is no truth value leaves the box unticked.
    }
    Add(Check(QStringLiteral("Options"), QStringLiteral("UseNewFontDrawer"),
              QStringLiteral("Use High-precision text drawing")),
        precise);
    Add(Check(QStringLiteral("Info"), QStringLiteral("Info"), QString(), Kind::Label), layout.DocInfo());
    // A tab number outside 0 to 4 opens the General page instead.
    SetStartPage(startTab >= GeneralTab && startTab <= InfoTab ? startTab : GeneralTab);
}

bool CardSetupModel::PageEnabled(const QString& page) const
{
    // Reads the tick as it stands in the dialog, not the layout, so the back page follows the box
    // before OK.
    return page != Sides[1].page || Checked(TwoSides);
}

std::optional<double> CardSetupModel::Millimetres(const Length& length) const
{
    const QString text = Text(length.name);
    // Say 85.725 mm is stored and shown as 85.73: the untouched box gives 85.725 back, while a
    // changed text is parsed and converted.
    if (text == length.shown)
        return length.stored;
    const std::optional<double> value = RegionalSettings::ParseNumber(text);
    if (!value)
        return std::nullopt;
    return BrlHelpers::UnitsToMm(*value);
}

// Returns true when the value is refused, and then points the focus at its field. A question
// answered with Yes returns false and lets the checks go on; a plain message always refuses, so
// CheckOkay can join this call to its conditions with &&.
bool CardSetupModel::Refuse(const QString& field, const QString& text, bool question)
{
    const QString title = QStringLiteral("Card Setup");
    if (question && Notifier::Current().Show(Notifier::Kind::YesNo, title, text))
        return false;
    if (!question)
        Notifier::Current().Show(Notifier::Kind::Info, title, text);
    m_focus = field;
    return true;
}

bool CardSetupModel::CheckOkay()
{
    // Cleared first so that a refusal from an earlier try does not keep the focus.
    m_focus.clear();
    const QString invalid[] = {QStringLiteral("Card width not valid"), QStringLiteral("Card height not valid"),
                               QStringLiteral("Left offset not valid"), QStringLiteral("Top offset not valid")};
    std::array<double, 4> mm{};
    for (std::size_t index = 0; index < m_lengths.size(); ++index) {
        const std::optional<double> value = Millimetres(m_lengths.at(index));
        if (!value) {
            Refuse(m_lengths.at(index).name, invalid[index]);
            return false;
        }
        mm.at(index) = *value;
    }
    // Written as a negated inside test so that a NaN, which fails both comparisons, counts as
    // outside.
    const auto outside = [](double value, double low, double high) { return !(value >= low && value <= high); };
    const auto range = [](const QString& what) {
        return QStringLiteral("The value you have given for %1 is outside the acceptable range.").arg(what);
    };
    const auto small = [](const QString& what) {
        return QStringLiteral("Are you sure you want to set the %1 to such a small value?").arg(what);
    };
    // The limits are inclusive and in millimetres, whatever units the dialog shows. A width of 2
    // is refused outright, 10 is in range but needs a Yes, and 15 passes without a question.
    const struct
    {
        QString field;
        double value;
        double low;
        double high;
        QString what;
        bool asksWhenSmall;
    } checks[] = {{Width, mm[0], 3, 500, QStringLiteral("card width"), true},
                  {Height, mm[1], 3, 500, QStringLiteral("card height"), true},
                  {Left, mm[2], -400, 400, QStringLiteral("left offset"), false},
                  {Top, mm[3], -400, 400, QStringLiteral("top offset"), false}};
    for (const auto& check : checks) {
        if (outside(check.value, check.low, check.high) && Refuse(check.field, range(check.what)))
            return false;
        if (check.asksWhenSmall && check.value < 15 && Refuse(check.field, small(check.what), true))
            return false;
    }
    return true;
}

void CardSetupModel::Store(Layout& layout) const
{
    layout.SetPlasticWidth(*Millimetres(m_lengths[0]));
    layout.SetPlasticHeight(*Millimetres(m_lengths[1]));
    layout.SetTopOffset(Variant(*Millimetres(m_lengths[3])));
    layout.SetLeftOffset(Variant(*Millimetres(m_lengths[2])));
    layout.SetSides(Checked(TwoSides) ? 2 : 1);
    // The back side is written even for a one-sided design, so its settings survive while the
    // second side is off.
    for (const SideControls& side : Sides)
        layout.SetOrientation(side.side, Number(side.orient) == 1);
    // The conversion runs only on the way out; the constructor hands the layout's colour to the
    // swatch as it is.
    for (const SideControls& side : Sides)
        layout.SetFillColour(side.side, BrlDummyDefs::ButtonFaceToTransparent(Colour(FillName(side.side))));
    // The property is NewFontDrawer while its check box is UseNewFontDrawer; the two names are not
    // interchangeable.
    layout.SetNamedProperty(NewFontDrawer, Variant(Checked(QStringLiteral("UseNewFontDrawer"))));
}
