/*
 * Moves and resizes a selection by figures typed in the user's unit or taken from lists of
 * ready-made changes. The selection's bounds are measured once, in millimetres, and every
 * conversion refers to them. Internally a change is a pair of deltas; the boxes show either these
 * or the resulting position or size, depending on the mode. SetDeltas and SetDeltaSizes write the
 * boxes, and GetDeltas and GetDeltaSizes read them back. CheckOkay has to pass before Apply, since
 * the getters take unreadable text as 0.
 */
#include "designer/dialogs/PrecisionControlModel.h"

#include "designer/documents/BrlHelpers.h"
#include "designer/documents/DesignerUtilities.h"
#include "foundation/Notifier.h"
#include "foundation/RegionalSettings.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "layout/PointSet.h"
#include "layout/ShapeRList.h"

#include <functional>
#include <optional>

namespace {

// The constructor adds the controls under these names, and Changed and Refuses compare against
// them, so both sides must use the same constants. Size serves as page name and as title of the
// size refusals.
const QString PositionPage = QStringLiteral("Positon");
const QString Size = QStringLiteral("Size");
const QString MoveMode = QStringLiteral("MoveMode");
const QString SizeMode = QStringLiteral("SizeMode");
const QString MoveX = QStringLiteral("MoveX");
const QString MoveY = QStringLiteral("MoveY");
const QString SizeW = QStringLiteral("SizeW");
const QString SizeH = QStringLiteral("SizeH");
const QString MoveList = QStringLiteral("ShortCutList");
const QString SizeList = QStringLiteral("ShortCutSizeList");

// A quick entry: its text and the deltas it gives for the design's width and height and the
// selection's left, top, width and height.
struct Geometry
{
    // All in millimetres, like the deltas computed from them; conversion to the user's unit
    // happens only when the boxes are written.
    double designWidth, designHeight, left, top, width, height;
};
struct QuickEntry
{
    const char* text;
    std::function<std::pair<double, double>(const Geometry&)> deltas;
};

// Each entry gives the way from the present position to the wanted one, and 0 for a direction it
// does not concern. In a design 100 wide, a selection at 10 with width 20 needs 100 - 20 - 10 = 70
// to reach the right edge, and (100 - 20) / 2 - 10 = 30 to be centred.
const std::vector<QuickEntry>& QuickMoves()
{
    static const std::vector<QuickEntry> entries{
        {"Left edge of design",
         [](const Geometry& g) {
             return std::pair{-g.left, 0.0};
         }},
        {"Right edge of design",
         [](const Geometry& g) {
             return std::pair{g.designWidth - g.width - g.left, 0.0};
         }},
        {"Top edge of design",
         [](const Geometry& g) {
             return std::pair{0.0, -g.top};
         }},
        {"Bottom edge of design",
         [](const Geometry& g) {
             return std::pair{0.0, g.designHeight - g.height - g.top};
         }},
        {"Centre Horizontally ",
         [](const Geometry& g) {
             return std::pair{(g.designWidth - g.width) / 2 - g.left, 0.0};
         }},
        {"Centre Vertically",
         [](const Geometry& g) {
             return std::pair{0.0, (g.designHeight - g.height) / 2 - g.top};
         }},
        {"Centre",
         [](const Geometry& g) {
             return std::pair{(g.designWidth - g.width) / 2 - g.left, (g.designHeight - g.height) / 2 - g.top};
         }},
    };
    return entries;
}

// The entries give the change in size, not the new size: for a width of 20, "50%" gives -10,
// "150%" gives 10 and "200%" gives 20. In a design 100 wide, "Design Width" gives 80 and leaves
// the height alone.
const std::vector<QuickEntry>& QuickSizes()
{
    static const std::vector<QuickEntry> entries{
        {"50%",
         [](const Geometry& g) {
             return std::pair{-g.width / 2, -g.height / 2};
         }},
        {"150%",
         [](const Geometry& g) {
             return std::pair{g.width / 2, g.height / 2};
         }},
        {"200%",
         [](const Geometry& g) {
             return std::pair{g.width, g.height};
         }},
        {"Design Width",
         [](const Geometry& g) {
             return std::pair{g.designWidth - g.width, 0.0};
         }},
        {"Design Height",
         [](const Geometry& g) {
             return std::pair{0.0, g.designHeight - g.height};
         }},
        {"Design Full Area",
         [](const Geometry& g) {
             return std::pair{g.designWidth - g.width, g.designHeight - g.height};
         }},
    };
    return entries;
}

// Keeps the order of the entries, because Changed uses the chosen list position as an index into
// the same vector.
QStringList Texts(const std::vector<QuickEntry>& entries)
{
    QStringList texts;
    for (const QuickEntry& entry : entries)
        texts.append(QString::fromLatin1(entry.text));
    return texts;
}

// Three decimals in the regional format, without thousands separators.
QString ThreeDecimals(double value)
{
    QLocale locale = RegionalSettings::Current();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 3);
}

} // namespace

PrecisionControlModel::Remembered& PrecisionControlModel::Memory()
{
    // One instance for the whole run, created at the first call. It carries the modes from one
    // opening of the dialog to the next.
    static Remembered memory;
    return memory;
}

PrecisionControlModel::PrecisionControlModel(ShapeRList& selection, Layout& design)
    : ElementDialogModel(QStringLiteral("Precise Control")), m_selection(selection), m_design(design), m_modes(Memory())
{
    double right = 0;
    double bottom = 0;
    // GetBounds gives edges, so width and height are differences: left 10 and right 30 make a
    // width of 20.
    m_selection.GetBounds(m_left, m_top, right, bottom);
    m_width = right - m_left;
    m_height = bottom - m_top;

    const QString unit = BrlHelpers::UnitName();
    const QStringList modes{QStringLiteral("Relative"), QStringLiteral("Absolute")};
    Add(Choice(PositionPage, MoveMode, Kind::Options, modes, {},
               {QStringLiteral("MoveRelative"), QStringLiteral("MoveAbsolute")}),
        m_modes.moveAbsolute ? 1 : 0);
    Add(SuffixedBox(PositionPage, MoveX, QStringLiteral("X:"), QStringLiteral("Measure0"), unit), QString());
    Add(SuffixedBox(PositionPage, MoveY, QStringLiteral("Y:"), QStringLiteral("Measure1"), unit), QString());
    Control moves = List(PositionPage, MoveList, QStringLiteral("Quick Position Changes:"), Texts(QuickMoves()));
    moves.listBox = true;
    Add(moves, -1);
    Add(Choice(Size, SizeMode, Kind::Options, modes, {},
               {QStringLiteral("SizeRelative"), QStringLiteral("SizeAbsolute")}),
        m_modes.sizeAbsolute ? 1 : 0);
    Add(SuffixedBox(Size, SizeW, QStringLiteral("Width:"), QStringLiteral("Measure2"), unit), QString());
    Add(SuffixedBox(Size, SizeH, QStringLiteral("Height:"), QStringLiteral("Measure3"), unit), QString());
    Control sizes = List(Size, SizeList, QStringLiteral("Quick Size Changes:"), Texts(QuickSizes()));
    sizes.listBox = true;
    Add(sizes, -1);
    SetStartPage(m_modes.page);
    // Filled last, as this needs the modes, the bounds and the boxes. A change of 0 shows 0.000 in
    // relative mode and the selection's present position or size in absolute mode.
    SetDeltas(0, 0);
    SetDeltaSizes(0, 0);
}

bool PrecisionControlModel::MoveAbsolute() const
{
    return m_modes.moveAbsolute;
}

bool PrecisionControlModel::SizeAbsolute() const
{
    return m_modes.sizeAbsolute;
}

void PrecisionControlModel::ShowPair(const QString& first, const QString& second, double a, double b)
{
    Put(first, ThreeDecimals(BrlHelpers::MmToUnits(a)));
    Put(second, ThreeDecimals(BrlHelpers::MmToUnits(b)));
}

// Takes a change in millimetres whatever the mode. With the selection's left at 10, a dx of 5
// shows as 5 in relative mode and as 15 in absolute mode, before conversion to the unit.
void PrecisionControlModel::SetDeltas(double dx, double dy)
{
    const bool absolute = MoveAbsolute();
    ShowPair(MoveX, MoveY, absolute ? dx + m_left : dx, absolute ? dy + m_top : dy);
}

void PrecisionControlModel::SetDeltaSizes(double dw, double dh)
{
    const bool absolute = SizeAbsolute();
    ShowPair(SizeW, SizeH, absolute ? dw + m_width : dw, absolute ? dh + m_height : dh);
}

// Unlike SetDeltas, this takes a position: with left at 10, an x of 30 shows as 30 in absolute
// mode and as 20 in relative mode.
void PrecisionControlModel::SetPos(double x, double y)
{
    const bool absolute = MoveAbsolute();
    ShowPair(MoveX, MoveY, absolute ? x : x - m_left, absolute ? y : y - m_top);
}

// Reads a box by the regional number format. Nothing is returned for text that is no number, which
// lets CheckOkay tell it from a real 0.
std::optional<double> PrecisionControlModel::Millimetres(const QString& name) const
{
    const std::optional<double> value = RegionalSettings::ParseNumber(Text(name));
    if (!value)
        return std::nullopt;
    return BrlHelpers::UnitsToMm(*value);
}

// The reverse of SetDeltas: 15 in absolute mode with left at 10 gives 5 again. The result is a
// change in either mode, so Apply need not know the mode.
std::pair<double, double> PrecisionControlModel::GetDeltas() const
{
    const double x = Millimetres(MoveX).value_or(0);
    const double y = Millimetres(MoveY).value_or(0);
    return MoveAbsolute() ? std::pair{x - m_left, y - m_top} : std::pair{x, y};
}

std::pair<double, double> PrecisionControlModel::GetDeltaSizes() const
{
    const double w = Millimetres(SizeW).value_or(0);
    const double h = Millimetres(SizeH).value_or(0);
    return SizeAbsolute() ? std::pair{w - m_width, h - m_height} : std::pair{w, h};
}

void PrecisionControlModel::Changed(const QString& name)
{
    const Geometry geometry{m_design.Width(), m_design.Height(), m_left, m_top, m_width, m_height};
    if (name == MoveMode || name == SizeMode) {
        // The boxes keep standing for the same change in the other mode.
        const bool move = name == MoveMode;
        // The change must be read before the mode is switched, while the boxes still have their
        // old meaning. Read afterwards, a relative 5 would be taken for the position 5.
        const auto [a, b] = move ? GetDeltas() : GetDeltaSizes();
        (move ? m_modes.moveAbsolute : m_modes.sizeAbsolute) = Number(name) == 1;
        // Stored at once and not on OK, so the chosen mode is remembered even if the dialog is
        // cancelled.
        Memory() = m_modes;
        move ? SetDeltas(a, b) : SetDeltaSizes(a, b);
    } else if (name == MoveList || name == SizeList) {
        const std::vector<QuickEntry>& entries = name == MoveList ? QuickMoves() : QuickSizes();
        const int position = Number(name);
        // With no entry selected the position is -1, and the boxes keep their values.
        if (position < 0 || position >= static_cast<int>(entries.size()))
            return;
        // Both boxes of the pair are overwritten: choosing "Left edge of design" also sets the
        // vertical change back to 0.
        const auto [a, b] = entries.at(position).deltas(geometry);
        name == MoveList ? SetDeltas(a, b) : SetDeltaSizes(a, b);
    }
}

bool PrecisionControlModel::Refuses(const QString& name, QChar character) const
{
    // Applies to the two position boxes only; text in the size boxes is judged by CheckOkay.
    return (name == MoveX || name == MoveY) && Utils::IsLetterChar(QString(character));
}

bool PrecisionControlModel::CheckOkay()
{
    const auto refuse = [](const QString& title, const QString& text) {
        Notifier::Current().Show(Notifier::Kind::Error, title, text);
        return false;
    };
    // All four boxes are parsed before any range is tested, so the range checks below can use the
    // values without asking again.
    const std::optional<double> x = Millimetres(MoveX);
    const std::optional<double> y = Millimetres(MoveY);
    const std::optional<double> w = Millimetres(SizeW);
    const std::optional<double> h = Millimetres(SizeH);
    if (!x || !y)
        return refuse(QStringLiteral("Move"), QStringLiteral("The position values you gave are not numeric."));
    if (!w || !h)
        return refuse(Size, QStringLiteral("The size values you gave are not numeric."));
    const double designWidth = m_design.Width();
    const double designHeight = m_design.Height();
    // The limits lie one and a half design widths either side of zero: for a design 100 wide, -150
    // and 150.
    if (!IsInRange(*x, -1.5 * designWidth, 1.5 * designWidth))
        return refuse(QStringLiteral("Move"), QStringLiteral("The value for X is invalid."));
    if (!IsInRange(*y, -1.5 * designHeight, 1.5 * designHeight))
        return refuse(QStringLiteral("Move"), QStringLiteral("The value for Y is invalid."));
    // In relative mode the lower limit leaves a width of 1 mm: a selection 20 wide can change by
    // -19.
    if (!IsInRange(*w, 1 - m_width, 1.5 * designWidth))
        return refuse(Size, QStringLiteral("The value for width is invalid."));
    if (!IsInRange(*h, 1 - m_height, 1.5 * designHeight))
        return refuse(Size, QStringLiteral("The value for height is invalid."));
    return true;
}

void PrecisionControlModel::Apply()
{
    // Both changes are read before anything is altered. Sizing comes before moving because it
    // measures each element from the selection's original left and top; after a move those
    // distances would be wrong.
    const auto [dw, dh] = GetDeltaSizes();
    const auto [dx, dy] = GetDeltas();
    if (dw != 0 || dh != 0) {
        // A selection without width or height cannot be scaled that way: it grows by the change.
        const auto factor = [](double change, double extent, double& extra) {
            // For an extent of 20 and a change of 10 the factor is 10 / 20 + 1 = 1.5. For an
            // extent of 0 the division is avoided: the factor stays 1 and the change is passed on
            // as extra.
            extra = extent > 0 ? 0 : change;
            return extent > 0 ? change / extent + 1 : 1;
        };
        double ex = 0;
        double ey = 0;
        const double sx = factor(dw, m_width, ex);
        const double sy = factor(dh, m_height, ey);
        for (int index = 1; index <= m_selection.Count(); ++index) {
            CommonAttrbutes& a = *m_selection.ItemsReference(index)->Element_Attribs();
            // The selection's top left corner stays fixed and distances from it are scaled: with
            // left at 10 and factor 2, an element at 15 goes to (15 - 10) * 2 + 10 = 20.
            const double left = (a.X() - m_left) * sx + m_left;
            const double top = (a.Y() - m_top) * sy + m_top;
            PointSet corners;
            corners.Add(left, top);
            // The opposite corner follows from the new left and top: at 20 with factor 2, an
            // element 4 wide ends at 28. The extra is added for each element, so a vertical line
            // with an extra of 5 becomes 5 wide.
            corners.Add(a.Width() * sx + left + ex, a.Height() * sy + top + ey);
            a.SetPosition(corners);
        }
    }
    // The move shifts each element by the same distance, so their arrangement after sizing is
    // kept.
    if (dx != 0 || dy != 0) {
        for (int index = 1; index <= m_selection.Count(); ++index)
            m_selection.ItemsReference(index)->Element_DeltaMove(dx, dy);
    }
}
