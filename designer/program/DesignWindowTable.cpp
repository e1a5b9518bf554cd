/*
 * Numbers open windows by their place in a fixed array, so a number holds until its window is
 * released and can then be reused.
 */
#include "designer/program/DesignWindowTable.h"

int DesignWindowTable::Claim(QObject* window)
{
    for (int slot = 0; slot < Slots; ++slot) {
        if (m_slots.at(slot) == nullptr) {
            m_slots.at(slot) = window;
            ++m_count;
            return slot + 1;
        }
    }
    return 0;
}

int DesignWindowTable::Release(QObject* window)
{
    // Pass no null here: it would match the empty slots and lower the count for each.
    for (QObject*& slot : m_slots) {
        if (slot == window) {
            slot = nullptr;
            --m_count;
        }
    }
    return m_count;
}

QList<QObject*> DesignWindowTable::Windows() const
{
    QList<QObject*> windows;
    for (QObject* slot : m_slots) {
        if (slot != nullptr) {
            windows.append(slot);
        }
    }
    return windows;
}
