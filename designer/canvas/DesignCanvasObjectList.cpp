// The object list's requests to the canvas: an element selected or not by its tick, and the
// favoured element chosen by a double click. Both redraw, which rebuilds the list.
#include "designer/canvas/DesignCanvasModel.h"

#include "layout/Layout.h"

void DesignCanvasModel::SetElementSelected(qint16 index, bool selected)
{
    if (m_canvasMode != SelectNothing) {
        CancelAnyActiveModes();
    }
    if (index < 1 || index > Design().ElementCount()) {
        return;
    }
    const std::shared_ptr<Element> element = Shown(index);
    if (selected) {
        SelectAdd(element);
    } else {
        Deselect(element);
    }
    if (Selection().isEmpty()) {
        m_selection.SetFavouredIndex(-1);
        m_canvasMode = SelectNothing;
    } else {
        m_canvasMode = ElementsSelected;
    }
    Redraw();
    ShowSelectedObjInfo();
}

void DesignCanvasModel::SetFavouredObject(qint16 index)
{
    const int at = Selection().indexOf(index) + 1;
    if (at >= 1) {
        m_selection.SetFavouredIndex(static_cast<qint16>(at));
    }
    Redraw();
}
