// A list of shared element references numbered from 1, with the combined bounds of its elements
// and a look-up by identifier: the element list of a layout and the designer's selection. The
// list neither creates nor destroys elements; the same element may appear more than once.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class Element;

class ShapeRList
{
public:
    ShapeRList();

    // Appends the element; throws LbxError (object required) for nullptr and LbxError
    // (overflow) when the list is full (32,757 elements), leaving the list as it was.
    void AddReference(std::shared_ptr<Element> element);
    // Grows the storage to slots 0 to n + 10 when its upper slot is below n, keeping the
    // elements; throws LbxError (overflow) when that passes 32,767.
    void EnsureCanHold(int n);
    qint16 Count() const { return m_count; }
    // Releases all elements; the storage keeps its size.
    void Clear();
    // Appends the other list's elements; the elements already here stay.
    void Copy(const ShapeRList& other);
    // The element in slot index: nullptr for slot 0 and for slots beyond Count; an index outside
    // the storage throws LbxError (subscript out of range).
    std::shared_ptr<Element> ItemsReference(int index) const;
    // Hands each element, from 1 to Count, to the control's add-item call.
    void AddToListControl(const std::function<void(const std::shared_ptr<Element>&)>& addItem) const;
    // Whether that very element (compared by identity) is in the list.
    bool IsPresent(const std::shared_ptr<Element>& element) const { return Find(element) != -1; }
    // The first number of that very element, -1 when absent.
    qint16 Find(const std::shared_ptr<Element>& element) const;
    // Removes the element at 1 to Count, the later ones moving up; any other number throws
    // LbxError (subscript out of range) and the list stays as it was.
    void RemoveReference(int index);
    // The smallest X and Y and the largest Right and Bottom over all elements; all 0 for an
    // empty list.
    void GetBounds(double& minX, double& minY, double& maxX, double& maxY) const;
    // The first element whose identifier equals id exactly (letter case counts) and which lies
    // on the side; nullptr when none does.
    std::shared_ptr<Element> FindId(const QString& id, qint16 side) const;

private:
    std::vector<std::shared_ptr<Element>> m_items;
    qint16 m_count = 0;
};
