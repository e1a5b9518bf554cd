// The storage that the grid's column and row lists share: shared objects at 1-based positions
// with a 16-bit count, so that more than 32767 entries are refused with an overflow error.
// Positions passed to Items and Remove must lie between 1 and Count; they are not checked.
#pragma once

#include "dbadmin/TabulonBAS.h"
#include "foundation/LbxError.h"

#include <QList>
#include <QtGlobal>
#include <limits>
#include <memory>

template <typename Object> class GridObjectList
{
public:
    using Pointer = std::shared_ptr<Object>;

    GridObjectList() : m_tracked(this) {}

    qint16 Count() const { return static_cast<qint16>(m_items.size()); }
    const Pointer& Items(int index) const { return m_items.at(index - 1); }
    void Clear() { m_items.clear(); }
    void EnsureCanHold(int count)
    {
        if (count > m_items.capacity())
            m_items.reserve(count + 10);
    }
    // The position of this very object, or -1.
    int IndexOf(const Object* object) const
    {
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items.at(i).get() == object)
                return i + 1;
        }
        return -1;
    }

protected:
    void Append(Pointer object)
    {
        if (m_items.size() >= std::numeric_limits<qint16>::max())
            throw LbxError(LbxError::Overflow);
        EnsureCanHold(m_items.size() + 1);
        m_items.append(std::move(object));
    }

    QList<Pointer> m_items;

private:
    TabulonBAS::TrackedObject m_tracked;
};
