/*
 * Holds the table of controls behind an element's property dialog, with one value per control
 * name, and works without any window. Builders such as List and Swatch make a Control, and Add
 * enters it with its starting value; AddBorder, AddShadow, AddFont and AddStyle do this from an
 * element's attributes. Edits come in through SetValue and Pick, which store the value and then
 * call Changed, while Position and ToolTip turn values into what is shown. The Store methods copy
 * the values back into the attributes. The control name links these steps, so a control must be
 * added before its name is used.
 */
#include "designer/dialogs/ElementDialogModel.h"

#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/Shadow.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"

#include <algorithm>

ElementDialogModel::ElementDialogModel(QString caption) : m_caption(std::move(caption)) {}

ElementDialogModel::~ElementDialogModel() = default;

// Scans the table in order, so of two controls with the same name the first one answers. The
// reference points into the table and should not be kept across a later Add.
const ElementDialogModel::Control& ElementDialogModel::ControlNamed(const QString& name) const
{
    for (const Control& control : m_controls) {
        if (control.name == name)
            return control;
    }
    throw LbxError(LbxError::InvalidCall, QStringLiteral("The dialog \"%1\" has no control %2").arg(m_caption, name));
}

// Gives each page once, in the order its first control was added; the controls of one page need
// not stand together in the table.
QStringList ElementDialogModel::Pages() const
{
    QStringList pages;
    for (const Control& control : m_controls) {
        if (!pages.contains(control.page))
            pages.append(control.page);
    }
    return pages;
}

QVariant ElementDialogModel::Value(const QString& name) const
{
    // Called only for its check: without it a mistyped name would give an invalid QVariant, which
    // reads as 0, false or empty text.
    ControlNamed(name);
    return m_values.value(name);
}

void ElementDialogModel::SetValue(const QString& name, const QVariant& value)
{
    ControlNamed(name);
    m_values.insert(name, value);
    // Comes after the insert so that Changed reads the new value. It runs even when the value is
    // the same, so a Changed that always set its own control again would never end.
    Changed(name);
}

void ElementDialogModel::Changed(const QString&) {}

QImage ElementDialogModel::Sample(const QSize&) const
{
    return QImage();
}

int ElementDialogModel::Position(const QString& name) const
{
    const Control& control = ControlNamed(name);
    const QVariant value = Value(name);
    // A control with its own values is matched by content, and offset plays no part. Text ignores
    // case, so a font stored as "arial" still finds "Arial".
    if (!control.values.isEmpty()) {
        for (int position = 0; position < control.values.size(); ++position) {
            const QVariant& entry = control.values.at(position);
            if (entry.typeId() == QMetaType::QString
                    ? entry.toString().compare(value.toString(), Qt::CaseInsensitive) == 0
                    : entry == value)
                return position;
        }
        // The stored value is left as it is, so a font missing from the list is kept until another
        // one is picked.
        return -1;
    }
    // Without values the position is the value plus offset. "Border" has offset 1: -1 gives 0
    // (None), 0 gives 1 (Hairline) and 4 gives 5 (1.00 points), while 41 gives 42, past the last
    // of the 42 entries, and so returns -1.
    const int position = value.toInt() + control.offset;
    return position >= 0 && position < control.entries.size() ? position : -1;
}

void ElementDialogModel::Pick(const QString& name, int position)
{
    const Control& control = ControlNamed(name);
    // A list with nothing selected (-1) also ends here: the old value stays and Changed is not
    // called.
    if (position < 0 || position >= control.entries.size())
        return;
    // Undoes Position: "PointSize" has offset -4, so position 8 stores 12. The check above looks
    // at entries alone, so a values list needs one value for each entry.
    m_values.insert(name, control.values.isEmpty() ? QVariant(position - control.offset) : control.values.at(position));
    Changed(name);
}

int ElementDialogModel::Search(const QString& name, const QString& typed) const
{
    const QStringList& entries = ControlNamed(name).entries;
    if (typed.isEmpty())
        return -1;
    // Equal entries are tried first, so that one wins over a longer entry that stands earlier and
    // merely begins with the typed text.
    for (int position = 0; position < entries.size(); ++position) {
        if (entries.at(position).compare(typed, Qt::CaseInsensitive) == 0)
            return position;
    }
    // Takes the first entry that begins with the text: "1" among the sizes 4 to 150 gives "10", at
    // position 6.
    for (int position = 0; position < entries.size(); ++position) {
        if (entries.at(position).startsWith(typed, Qt::CaseInsensitive))
            return position;
    }
    return -1;
}

// Replaces the colour for display only; StoreBorder and StoreShadow read the stored value through
// Colour.
qint32 ElementDialogModel::ShownColour(const QString& name) const
{
    return BrlDummyDefs::TransparentToButtonFace(Colour(name));
}

// The control's own tip goes first, then a toggle's caption or the text of a swatch's stored
// colour, not its shown one; other kinds get an empty string.
QString ElementDialogModel::ToolTip(const QString& name) const
{
    const Control& control = ControlNamed(name);
    if (!control.toolTip.isEmpty())
        return control.toolTip;
    if (control.kind == Kind::Toggle)
        return control.caption;
    return control.kind == Kind::Swatch ? BrlDummyDefs::ColourToText(Colour(name)) : QString();
}

bool ElementDialogModel::Enabled(const QString&) const
{
    return true;
}

bool ElementDialogModel::Refuses(const QString&, QChar) const
{
    return false;
}

void ElementDialogModel::Press(const QString&) {}

// Okay runs only once CheckOkay agrees; on false it has not been called.
bool ElementDialogModel::TryOkay()
{
    if (!CheckOkay())
        return false;
    Okay();
    return true;
}

namespace {

// The lists' numbers: two decimals in the regional format.
QString TwoDecimals(double value)
{
    QLocale locale = RegionalSettings::Current();
    // Set on a local copy, so the regional settings themselves keep their options.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

} // namespace

QStringList ElementDialogModel::BorderEntries()
{
    QStringList entries{QStringLiteral("None"), QStringLiteral("Hairline")};
    // Gives 0.25 to 10.00 points at positions 2 to 41, after the two named entries. With offset 1
    // the stored value is k itself, the number of quarter points.
    for (int k = 1; k <= 40; ++k)
        entries.append(TwoDecimals(0.25 * k) + QStringLiteral(" points"));
    return entries;
}

QStringList ElementDialogModel::ShadowOffsetEntries()
{
    QStringList entries;
    for (int k = 1; k <= 20; ++k)
        entries.append(TwoDecimals(0.25 * k) + QStringLiteral("mm"));
    return entries;
}

void ElementDialogModel::Add(Control control, const QVariant& value)
{
    // Must come before the move, which may empty control.name. Changed is not called, so filling
    // the table sets off no reaction; a repeated name overwrites the earlier value.
    m_values.insert(control.name, value);
    m_controls.append(std::move(control));
}

// The other builders all start from this one, directly or through TextBox, so a change here
// reaches every kind of control.
ElementDialogModel::Control ElementDialogModel::Check(QString page, QString name, QString caption, Kind kind)
{
    Control control;
    control.page = std::move(page);
    control.name = std::move(name);
    control.caption = std::move(caption);
    control.kind = kind;
    return control;
}

ElementDialogModel::Control ElementDialogModel::Swatch(QString page, QString name, QString caption, QString button,
                                                       QString buttonToolTip)
{
    Control control = Check(std::move(page), std::move(name), std::move(caption), Kind::Swatch);
    control.button = std::move(button);
    control.buttonToolTip = std::move(buttonToolTip);
    return control;
}

// Position and Pick use offset only while values is empty, so a list needs one or the other.
ElementDialogModel::Control ElementDialogModel::List(QString page, QString name, QString caption, QStringList entries,
                                                     int offset, QVariantList values)
{
    Control control = Check(std::move(page), std::move(name), std::move(caption), Kind::List);
    control.entries = std::move(entries);
    control.offset = offset;
    control.values = std::move(values);
    return control;
}

ElementDialogModel::Control ElementDialogModel::TextBox(QString page, QString name, QString caption, bool multiLine)
{
    Control control = Check(std::move(page), std::move(name), std::move(caption), Kind::Text);
    control.multiLine = multiLine;
    return control;
}

ElementDialogModel::Control ElementDialogModel::FieldBox(QString page, QString name, QString caption, bool multiLine)
{
    Control control = TextBox(std::move(page), std::move(name), std::move(caption), multiLine);
    control.fieldList = true;
    return control;
}

ElementDialogModel::Control ElementDialogModel::SuffixedBox(QString page, QString name, QString caption,
                                                            QString suffixName, QString suffix)
{
    Control control = TextBox(std::move(page), std::move(name), std::move(caption));
    control.suffixName = std::move(suffixName);
    control.suffix = std::move(suffix);
    return control;
}

ElementDialogModel::Control ElementDialogModel::Command(QString page, QString name, QString caption)
{
    return Check(std::move(page), std::move(name), std::move(caption), Kind::Command);
}

ElementDialogModel::Control ElementDialogModel::PathBox(QString page, QString name, QString caption, QString button,
                                                        QString buttonToolTip, QString browseTitle,
                                                        QString browseFilter)
{
    Control control = TextBox(std::move(page), std::move(name), std::move(caption));
    control.button = std::move(button);
    control.buttonToolTip = std::move(buttonToolTip);
    control.browseTitle = std::move(browseTitle);
    control.browseFilter = std::move(browseFilter);
    return control;
}

ElementDialogModel::Control ElementDialogModel::Choice(QString page, QString name, Kind kind, QStringList entries,
                                                       QVariantList values, QStringList names)
{
    Control control = Check(std::move(page), std::move(name), QString(), kind);
    control.entries = std::move(entries);
    control.values = std::move(values);
    control.names = std::move(names);
    return control;
}

void ElementDialogModel::AddBorder(const CommonAttrbutes& attribs)
{
    const QString page = QStringLiteral("Border");
    Add(Swatch(page, QStringLiteral("BorderColour"), QStringLiteral("Colour:"), QStringLiteral("ChangeColour")),
        attribs.PenColour());
    Add(List(page, QStringLiteral("Border"), QStringLiteral("Thickness:"), BorderEntries(), 1),
        attribs.BorderThickness());
}

// Reads the names that AddBorder enters; the two methods must change together.
void ElementDialogModel::StoreBorder(CommonAttrbutes& attribs) const
{
    attribs.SetPenColour(Colour(QStringLiteral("BorderColour")));
    attribs.SetBorderThickness(static_cast<qint16>(Number(QStringLiteral("Border"))));
}

void ElementDialogModel::AddShadow(const Shadow& shadow)
{
    const QString page = QStringLiteral("Shadow");
    Add(Check(page, QStringLiteral("ShadowEnabled"), QStringLiteral("Enabled")), shadow.Enabled());
    Add(Swatch(page, QStringLiteral("ShadowColour"), QStringLiteral("Colour:"), QStringLiteral("ChangeShadowColour")),
        shadow.Colour());
    Add(List(page, QStringLiteral("ShadowOffset"), QStringLiteral("Shadow Offset:"), ShadowOffsetEntries()),
        shadow.Size());
    Add(Check(page, QStringLiteral("ShadowAbove"), QStringLiteral("Shadow is Above")), shadow.Top());
    Add(Check(page, QStringLiteral("ShadowLeft"), QStringLiteral("Shadow is to Left")), shadow.Left());
}

// The names must stay those of AddShadow.
void ElementDialogModel::StoreShadow(Shadow& shadow) const
{
    shadow.SetEnabled(Checked(QStringLiteral("ShadowEnabled")));
    shadow.SetColour(Colour(QStringLiteral("ShadowColour")));
    shadow.SetTop(Checked(QStringLiteral("ShadowAbove")));
    shadow.SetLeft(Checked(QStringLiteral("ShadowLeft")));
    shadow.SetSize(static_cast<qint16>(Number(QStringLiteral("ShadowOffset"))));
}

void ElementDialogModel::AddFont(const QString& page, const TextAttributes& text, QStringList fonts)
{
    // Sorts before values is filled, because entries and values are matched by position. The list
    // is a copy, so the caller's order stays.
    std::sort(fonts.begin(), fonts.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QVariantList values;
    for (const QString& font : fonts)
        values.append(font);
    Add(List(page, QStringLiteral("FontSelector"), QStringLiteral("Font:"), fonts, 0, values), text.FontName());
    // The offset is minus the first number, so changing the 4 means changing both. A size of 3
    // works out to -1 and shows no entry.
    Add(List(page, QStringLiteral("PointSize"), QStringLiteral("Size:"), Numbers(4, 150), -4), text.Size());
}

void ElementDialogModel::AddStyle(const QString& page, const TextAttributes& text)
{
    Add(Check(page, QStringLiteral("bBold"), QStringLiteral("Bold"), Kind::Toggle), text.Bold());
    Add(Check(page, QStringLiteral("bItalic"), QStringLiteral("Italics"), Kind::Toggle), text.Italic());
    Add(Check(page, QStringLiteral("bUnderline"), QStringLiteral("Underline"), Kind::Toggle), text.Underline());
}

// Reads controls from both AddFont and AddStyle, so both must have filled the table.
void ElementDialogModel::StoreFontAndStyle(TextAttributes& text) const
{
    text.SetFontName(Text(QStringLiteral("FontSelector")));
    text.SetSize(static_cast<qint16>(Number(QStringLiteral("PointSize"))));
    text.SetBold(Checked(QStringLiteral("bBold")));
    text.SetItalic(Checked(QStringLiteral("bItalic")));
    text.SetUnderline(Checked(QStringLiteral("bUnderline")));
}

// The end is included only if a step lands on it: 5 to 22 by 5 gives 5, 10, 15 and 20. The step
// must be positive for the loop to end, and a start above the end gives an empty list.
QStringList ElementDialogModel::Numbers(int from, int to, const QString& suffix, int step)
{
    QStringList entries;
    for (int number = from; number <= to; number += step)
        entries.append(QString::number(number) + suffix);
    return entries;
}

// Numbers start at 1: stem "Line" with count 3 gives Line1, Line2 and Line3.
QStringList ElementDialogModel::Named(const QString& stem, int count)
{
    QStringList names;
    for (int number = 1; number <= count; ++number)
        names.append(stem + QString::number(number));
    return names;
}

QImage ElementDialogModel::SamplePicture(const QSize& size, double width, double height, bool precisionFonts,
                                         const std::function<void(Surface&)>& draw)
{
    // Declared before the surface, so the picture outlives the surface that draws into it.
    QImage picture(size, QImage::Format_RGB32);
    Surface surface;
    // The pixel size is narrowed to 16 bits, so neither side may exceed 32767.
    surface.Init(static_cast<qint16>(size.width()), static_cast<qint16>(size.height()), width, height);
    surface.SetPictureBox(picture);
    // A new QImage has undefined pixels, so the white fill has to come before draw.
    surface.Cls(0xFFFFFF);
    surface.SetUsePrecisionFonts(precisionFonts);
    draw(surface);
    return picture;
}
