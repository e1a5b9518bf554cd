/*
 * Describes the box element's property dialog as a table of controls on three pages: General,
 * Border and Shadow. The constructor copies the element's current values into the table, the
 * dialog edits only those copies, and Store writes them back, so the operator's edits reach the
 * box only through Store.
 */
#include "designer/EditBoxModel.h"

#include "layout/CommonAttrbutes.h"
#include "rendering/BoxElement.h"
#include "rendering/Shadow.h"

EditBoxModel::EditBoxModel(BoxElement& box) : ElementDialogModel(QStringLiteral("Box Properties"))
{
    const QString page = QStringLiteral("General");
    Add({page,
         QStringLiteral("FillColour"),
         QStringLiteral("Colour:"),
         Kind::Swatch,
         {},
         0,
         QStringLiteral("ChangeFillColour")},
        box.Attribs().FillColour());
    Add({page, QStringLiteral("GradientFill"), QStringLiteral("Gradient Fill"), Kind::Check}, box.GradientFill());
    Add({page,
         QStringLiteral("GradientDestColour"),
         QStringLiteral("Gradient:"),
         Kind::Swatch,
         {},
         0,
         QStringLiteral("ChangeGradientDestColour")},
        box.GradientDestColour());
    Add({page, QStringLiteral("GradientLeftRight"), QStringLiteral("Left to Right"), Kind::Check},
        box.GradientLeftRight());
    AddBorder(box.Attribs());
    // The shadow object is dereferenced here and again in Store, so the box must have one.
    AddShadow(*box.GetShadowObject());
}

bool EditBoxModel::Enabled(const QString& name) const
{
    // Only these two follow the check box; the gradient settings keep their values while disabled,
    // and Store still writes them.
    if (name == QLatin1String("GradientLeftRight") || name == QLatin1String("ChangeGradientDestColour"))
        return Checked(QStringLiteral("GradientFill"));
    return true;
}

void EditBoxModel::Store(BoxElement& box) const
{
    StoreBorder(box.Attribs());
    box.Attribs().SetFillColour(Colour(QStringLiteral("FillColour")));
    StoreShadow(*box.GetShadowObject());
    box.SetGradientFill(Checked(QStringLiteral("GradientFill")));
    box.SetGradientDestColour(Colour(QStringLiteral("GradientDestColour")));
    box.SetGradientLeftRight(Checked(QStringLiteral("GradientLeftRight")));
}
