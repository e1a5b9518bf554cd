/*
 * Keeps a linear history with a movable position: Add cuts off what was undone, while Undo and
 * Redo only move the position and hand back a borrowed step for the caller to apply.
 */
#include "designer/documents/UndoQueue.h"

#include "foundation/Notifier.h"

void UndoQueue::Add(std::unique_ptr<UndoStep> step)
{
    if (!step || !step->Useful()) {
        return;
    }
    // With 5 steps and position 3, steps 4 and 5 are destroyed before the new one becomes step 4,
    // so pointers returned for them end here.
    m_steps.resize(static_cast<size_t>(m_position));
    m_steps.push_back(std::move(step));
    m_position = Count();
}

void UndoQueue::Clear()
{
    m_steps.clear();
    m_position = 0;
}

const UndoStep* UndoQueue::Undo(int& count)
{
    if (count > m_position) {
        Notifier::Current().Show(Notifier::Kind::Plain, QString(), QStringLiteral("Not enough undo info"));
        count = m_position;
    }
    if (count <= 0) {
        return nullptr;
    }
    // Read before the position moves: at position 5 with count 2 this is step 4, and the position
    // becomes 3.
    const UndoStep* step = &Step(m_position - count + 1);
    m_position -= count;
    return step;
}

const UndoStep* UndoQueue::Redo(int& count)
{
    if (m_position + count > Count()) {
        Notifier::Current().Show(Notifier::Kind::Plain, QString(), QStringLiteral("Not enough redo info"));
        // The second test is still needed, since at the end of the queue even one step is too
        // many.
        count = 1;
    }
    if (count <= 0 || m_position + count > Count()) {
        return nullptr;
    }
    m_position += count;
    return &Step(m_position);
}

QString UndoQueue::UndoCaption() const
{
    return CanUndo() ? QStringLiteral("Undo ") + Step(m_position).Caption() : QStringLiteral("Can't Undo");
}

QString UndoQueue::RedoCaption() const
{
    return CanRedo() ? QStringLiteral("Redo ") + Step(m_position + 1).Caption() : QStringLiteral("Can't Redo");
}

qint64 UndoQueue::SizeInBytes() const
{
    qint64 bytes = 0;
    for (const auto& step : m_steps) {
        bytes += step->SizeInBytes();
    }
    return bytes;
}

void UndoQueue::ShowUndoQueue() const
{
    QString text;
    for (int number = 1; number <= Count(); ++number)
        text += QString::number(number) + QStringLiteral(". ") + Step(number).Caption() + u'\n';
    text += QStringLiteral("Ptr=") + QString::number(m_position);
    Notifier::Current().Show(Notifier::Kind::Plain, QString(), text);
}
