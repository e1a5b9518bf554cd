// The design canvas's selection: the selected elements of the side shown, kept as 1-based layout
// positions in the order selected in the window's model (so that undo steps restore it), the
// favoured element among them (1-based in that order, -1 for none) and the grab points drawn
// round them.
#pragma once

#include "foundation/RList.h"
#include "layout/ShapeRList.h"

#include <QList>
#include <QtGlobal>
#include <memory>

class BrlMainModel;
class Element;
class GrabPoint;
class Layout;

class CanvasSelection
{
public:
    explicit CanvasSelection(BrlMainModel& window);

    const QList<int>& Positions() const;
    qint16 FavouredIndex() const { return m_favouredIndex; }
    void SetFavouredIndex(qint16 index) { m_favouredIndex = index; }

    // The element alone, favoured.
    void SelectOne(const std::shared_ptr<Element>& element);
    // Appended when not selected yet; the first one selected is favoured.
    void SelectAdd(const std::shared_ptr<Element>& element);
    // Taken out; the favoured position follows the elements after it.
    void Deselect(const std::shared_ptr<Element>& element);
    void SelectNone();
    bool IsSelected(const std::shared_ptr<Element>& element) const;
    // The element at the position in selection order, from 1.
    std::shared_ptr<Element> Selected(int position) const;
    bool AnyLocked() const;
    ShapeRList Shapes() const;

    RList& GrabPoints() { return m_grabPoints; }
    const RList& GrabPoints() const { return m_grabPoints; }
    // The grab point under the pixel, or nothing.
    std::shared_ptr<GrabPoint> GrabPointAt(qint16 x, qint16 y) const;

private:
    Layout& Design() const;
    std::shared_ptr<Element> Shown(int position) const;

    BrlMainModel& m_window;
    qint16 m_favouredIndex = -1;
    RList m_grabPoints;
};
