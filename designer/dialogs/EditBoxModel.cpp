/*
 * Moves a box's fill, gradient, border and shadow between the element and the dialog model. The
 * constructor loads the values, the base class supplying the border and shadow controls, and Store
 * writes them back through the matching StoreBorder and StoreShadow. Enabled makes the gradient's
 * settings depend on its check box while the dialog is open.
 */
#include "designer/dialogs/EditBoxModel.h"

#include "layout/CommonAttrbutes.h"
#include "rendering/BoxElement.h"
#include "rendering/Shadow.h"

EditBoxModel::EditBoxModel(BoxElement& box) : ElementDialogModel(QStringLiteral("Box Properties"))
{
    const QString page = QStringLiteral("General");
    Add(Swatch(page, QStringLiteral("FillColour"), QStringLiteral("Colour:"), QStringLiteral("ChangeFillColour")),
        box.Attribs().FillColour());
    Add(Check(page, QStringLiteral("GradientFill"), QStringLiteral("Gradient Fill")), box.GradientFill());
    Add(Swatch(page, QStringLiteral("GradientDestColour"), QStringLiteral("Gradient:"),
               QStringLiteral("ChangeGradientDestColour")),
        box.GradientDestColour());
    Add(Check(page, QStringLiteral("GradientLeftRight"), QStringLiteral("Left to Right")), box.GradientLeftRight());
    AddBorder(box.Attribs());
    AddShadow(*box.GetShadowObject());
}

bool EditBoxModel::Enabled(const QString& name) const
{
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
    // Stored even with the gradient off, so the second colour and the direction are still there
    // when it is switched on again.
    box.SetGradientDestColour(Colour(QStringLiteral("GradientDestColour")));
    box.SetGradientLeftRight(Checked(QStringLiteral("GradientLeftRight")));
}
