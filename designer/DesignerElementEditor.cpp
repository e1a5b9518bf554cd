#include "designer/DesignerElementEditor.h"

#include "designer/EditBoxModel.h"
#include "designer/EditImageModel.h"
#include "designer/ElementDialog.h"

#include <QApplication>

template <typename Model, typename Kind, typename... Arguments>
bool DesignerElementEditor::Run(Kind& element, Arguments... arguments)
{
    Model model(element, arguments...);
    ElementDialog dialog(model, QApplication::activeWindow());
    if (!dialog.DoDialog())
        return false;
    model.Store(element);
    return true;
}

bool DesignerElementEditor::EditBox(BoxElement& box)
{
    return Run<EditBoxModel>(box);
}

bool DesignerElementEditor::EditImage(ImageElement& image, bool sourcePage)
{
    return Run<EditImageModel>(image, sourcePage);
}
