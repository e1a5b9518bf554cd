/*
 * Keeps a property dialog's controls in a list and their values in a hash, joined by the control's
 * name. Derived models fill both through Add, the dialog reads and changes the values by name, and
 * the Store methods read them back for the element. List values are stored as the element's own
 * numbers, and Position and Pick translate between those and list positions. A name missing from
 * the table raises an LbxError instead of yielding an empty value.
 */
#include "designer/ElementDialogModel.h"

#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/Shadow.h"

ElementDialogModel::ElementDialogModel(QString caption) : m_caption(std::move(caption)) {}

ElementDialogModel::~ElementDialogModel() = default;

// The reference points into the control list, so it must not be kept across a later Add.
const ElementDialogModel::Control& ElementDialogModel::ControlNamed(const QString& name) const
{
    for (const Control& control : m_controls) {
        if (control.name == name)
            return control;
    }
    throw LbxError(LbxError::InvalidCall, QStringLiteral("The dialog \"%1\" has no control %2").arg(m_caption, name));
}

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
    // Called only for its exception, so that a misspelt name is noticed.
    ControlNamed(name);
    return m_values.value(name);
}

void ElementDialogModel::SetValue(const QString& name, const QVariant& value)
{
    ControlNamed(name);
    m_values.insert(name, value);
}

int ElementDialogModel::Position(const QString& name) const
{
    const Control& control = ControlNamed(name);
    // For the border list, with offset 1 and 42 entries, thickness 0 gives position 1, "Hairline",
    // and thickness 40 gives 41, the last. Thickness 41 would give 42, which is past the end, so
    // nothing is shown.
    const int position = Number(name) + control.offset;
    return position >= 0 && position < control.entries.size() ? position : -1;
}

void ElementDialogModel::Pick(const QString& name, int position)
{
    const Control& control = ControlNamed(name);
    // The reverse of Position: picking border entry 3 stores thickness 2, which is 0.50 points. A
    // position outside the list, such as -1, keeps the old value.
    if (position >= 0 && position < control.entries.size())
        m_values.insert(name, position - control.offset);
}

qint32 ElementDialogModel::ShownColour(const QString& name) const
{
    return BrlDummyDefs::TransparentToButtonFace(Colour(name));
}

QString ElementDialogModel::ToolTip(const QString& name) const
{
    return ControlNamed(name).kind == Kind::Swatch ? BrlDummyDefs::ColourToText(Colour(name)) : QString();
}

// Models override this to tie controls to each other. It takes any name, including buttons that
// are not controls of their own.
bool ElementDialogModel::Enabled(const QString&) const
{
    return true;
}

bool ElementDialogModel::Refuses(const QString&, QChar) const
{
    return false;
}

namespace {

// The lists' numbers: two decimals in the regional format.
QString TwoDecimals(double value)
{
    QLocale locale = RegionalSettings::Current();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

} // namespace

// The order is part of the stored meaning: entry k + 1 must stand for thickness k, so entries
// cannot be inserted or sorted.
QStringList ElementDialogModel::BorderEntries()
{
    QStringList entries{QStringLiteral("None"), QStringLiteral("Hairline")};
    for (int k = 1; k <= 40; ++k)
        entries.append(TwoDecimals(0.25 * k) + QStringLiteral(" points"));
    return entries;
}

QStringList ElementDialogModel::ShadowOffsetEntries()
{
    QStringList entries;
    // The first entry sits at position 0, so size 0 reads 0.25mm and size 3 reads 1.00mm.
    for (int k = 1; k <= 20; ++k)
        entries.append(TwoDecimals(0.25 * k) + QStringLiteral("mm"));
    return entries;
}

void ElementDialogModel::Add(Control control, const QVariant& value)
{
    // The value goes in first because the move on the next line empties the control's name.
    m_values.insert(control.name, value);
    m_controls.append(std::move(control));
}

void ElementDialogModel::AddBorder(const CommonAttrbutes& attribs)
{
    const QString page = QStringLiteral("Border");
    Add({page,
         QStringLiteral("BorderColour"),
         QStringLiteral("Colour:"),
         Kind::Swatch,
         {},
         0,
         QStringLiteral("ChangeColour")},
        attribs.PenColour());
    // The offset of 1 lets thickness -1 stand for "None" at position 0.
    Add({page, QStringLiteral("Border"), QStringLiteral("Thickness:"), Kind::List, BorderEntries(), 1},
        attribs.BorderThickness());
}

// Needs AddBorder to have run, or the lookups throw. A thickness that no entry shows is written
// back unchanged unless another was picked.
void ElementDialogModel::StoreBorder(CommonAttrbutes& attribs) const
{
    attribs.SetPenColour(Colour(QStringLiteral("BorderColour")));
    attribs.SetBorderThickness(static_cast<qint16>(Number(QStringLiteral("Border"))));
}

void ElementDialogModel::AddShadow(const Shadow& shadow)
{
    const QString page = QStringLiteral("Shadow");
    Add({page, QStringLiteral("ShadowEnabled"), QStringLiteral("Enabled"), Kind::Check}, shadow.Enabled());
    Add({page,
         QStringLiteral("ShadowColour"),
         QStringLiteral("Colour:"),
         Kind::Swatch,
         {},
         0,
         QStringLiteral("ChangeShadowColour")},
        shadow.Colour());
    Add({page, QStringLiteral("ShadowOffset"), QStringLiteral("Shadow Offset:"), Kind::List, ShadowOffsetEntries()},
        shadow.Size());
    Add({page, QStringLiteral("ShadowAbove"), QStringLiteral("Shadow is Above"), Kind::Check}, shadow.Top());
    Add({page, QStringLiteral("ShadowLeft"), QStringLiteral("Shadow is to Left"), Kind::Check}, shadow.Left());
}

// Needs AddShadow to have run, for the same reason.
void ElementDialogModel::StoreShadow(Shadow& shadow) const
{
    shadow.SetEnabled(Checked(QStringLiteral("ShadowEnabled")));
    shadow.SetColour(Colour(QStringLiteral("ShadowColour")));
    shadow.SetTop(Checked(QStringLiteral("ShadowAbove")));
    shadow.SetLeft(Checked(QStringLiteral("ShadowLeft")));
    shadow.SetSize(static_cast<qint16>(Number(QStringLiteral("ShadowOffset"))));
}
