// The box dialog ("Box Properties"): fill and gradient, border, drop shadow.
#pragma once

#include "designer/dialogs/ElementDialogModel.h"

class BoxElement;

class EditBoxModel : public ElementDialogModel
{
public:
    // Filled from the box; its shadow is made when it has none.
    explicit EditBoxModel(BoxElement& box);

    // The gradient's direction and second colour only with gradient fill on.
    bool Enabled(const QString& name) const override;
    // Writes every value back to the box.
    void Store(BoxElement& box) const;
};
