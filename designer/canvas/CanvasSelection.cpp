/*
 * Translates between elements and the 1-based layout positions that the window's model stores.
 * Each query resolves the positions through the current design again, and each change is handed
 * back as a whole list through SetSelection. The favoured index is kept here, apart from that
 * list, so the methods that change the selection adjust both together.
 */
#include "designer/canvas/CanvasSelection.h"

#include "designer/canvas/GrabPoint.h"
#include "designer/documents/BrlMainModel.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"

namespace {

// The element's position in the layout, found by identity; 0 when it is not there.
int PositionIn(const Layout& layout, const std::shared_ptr<Element>& element)
{
    for (int position = 1; position <= layout.ElementCount(); ++position) {
        if (layout.GetElement(position) == element) {
            return position;
        }
    }
    return 0;
}

} // namespace

CanvasSelection::CanvasSelection(BrlMainModel& window) : m_window(window) {}

Layout& CanvasSelection::Design() const
{
    return m_window.Design();
}

std::shared_ptr<Element> CanvasSelection::Shown(int position) const
{
    return Design().GetElement(position);
}

const QList<int>& CanvasSelection::Positions() const
{
    return m_window.Selection();
}

void CanvasSelection::SelectOne(const std::shared_ptr<Element>& element)
{
    // The element must be in the layout shown, because its position is stored without the test
    // that SelectAdd makes.
    m_window.SetSelection({PositionIn(Design(), element)});
    m_favouredIndex = 1;
}

void CanvasSelection::SelectAdd(const std::shared_ptr<Element>& element)
{
    const int position = PositionIn(Design(), element);
    if (position == 0 || Positions().contains(position)) {
        return;
    }
    QList<int> selection = Positions();
    selection.append(position);
    m_window.SetSelection(selection);
    // A size of 1 after the append means that nothing was selected before.
    if (selection.size() == 1) {
        m_favouredIndex = 1;
    }
}

void CanvasSelection::Deselect(const std::shared_ptr<Element>& element)
{
    QList<int> selection = Positions();
    // An absent position gives -1 from indexOf, so 0 here means not selected and other values
    // count from 1.
    const int at = selection.indexOf(PositionIn(Design(), element)) + 1;
    if (at == 0) {
        return;
    }
    // Taking out the favoured element passes the favour to the first one. Taking out an earlier
    // one shifts it: with 3 favoured, removing the first makes it 2.
    if (at == m_favouredIndex) {
        m_favouredIndex = 1;
    } else if (at < m_favouredIndex) {
        --m_favouredIndex;
    }
    selection.removeAt(at - 1);
    m_window.SetSelection(selection);
}

void CanvasSelection::SelectNone()
{
    m_favouredIndex = -1;
    m_window.SetSelection({});
}

bool CanvasSelection::IsSelected(const std::shared_ptr<Element>& element) const
{
    for (int position : Positions()) {
        if (Shown(position) == element) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<Element> CanvasSelection::Selected(int position) const
{
    // The position must lie between 1 and the number selected.
    return Shown(Positions().at(position - 1));
}

bool CanvasSelection::AnyLocked() const
{
    for (int position : Positions()) {
        if (Shown(position)->Element_Attribs()->Locked()) {
            return true;
        }
    }
    return false;
}

ShapeRList CanvasSelection::Shapes() const
{
    ShapeRList list;
    for (int position : Positions()) {
        list.AddReference(Shown(position));
    }
    return list;
}

std::shared_ptr<GrabPoint> CanvasSelection::GrabPointAt(qint16 x, qint16 y) const
{
    // Where grab points overlap, the first in the list wins.
    for (int i = 1; i <= m_grabPoints.Count(); ++i) {
        auto point = std::static_pointer_cast<GrabPoint>(m_grabPoints.ItemsReference(i).Object());
        if (point && point->IsOver(x, y)) {
            return point;
        }
    }
    return nullptr;
}
