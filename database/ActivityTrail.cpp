/*
 * Keeps the steps in a one-based list used as a stack, with the newest step last, and joins them
 * into one text for reading.
 */
#include "database/ActivityTrail.h"

#include "foundation/TextHelpers.h"

ActivityTrail& ActivityTrail::Program()
{
    static ActivityTrail trail;
    return trail;
}

void ActivityTrail::Push(const QString& step)
{
    m_steps.Add(step);
}

void ActivityTrail::Pop()
{
    // Items count from 1, so Count() is the newest item's index and the guard keeps index 0 out.
    if (m_steps.Count() > 0)
        m_steps.Remove(m_steps.Count());
}

void ActivityTrail::Reset(const QString& step)
{
    Clear();
    Push(step);
}

void ActivityTrail::Replace(const QString& step)
{
    if (m_steps.Count() > 0)
        m_steps.SetItems(m_steps.Count(), step);
}

void ActivityTrail::Clear()
{
    m_steps.Clear();
}

QString ActivityTrail::Text() const
{
    QString text;
    for (int i = 1; i <= m_steps.Count(); ++i)
        RUtils::AppendWithComma(text, m_steps.Items(i));
    return text;
}
