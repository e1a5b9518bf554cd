// The table of a designer process's open design windows: 30 numbered slots, each empty or
// holding one window. The windows are plain objects here, so that the rules can be tried
// without any.
#pragma once

#include <QList>
#include <QObject>
#include <array>

class DesignWindowTable
{
public:
    static constexpr int Slots = 30;

    // Puts the window into the first empty slot and returns its number (1 to 30); 0 when every
    // slot is filled.
    int Claim(QObject* window);
    // Empties every slot that holds the window; returns the number of filled slots left.
    int Release(QObject* window);
    // The windows of the filled slots, slot 1 first.
    QList<QObject*> Windows() const;
    int Count() const { return m_count; }

private:
    std::array<QObject*, Slots> m_slots{};
    int m_count = 0;
};
