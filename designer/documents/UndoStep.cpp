/*
 * Fills an undo step and estimates its memory; a second call to either setter replaces the text
 * but adds to the selection.
 */
#include "designer/documents/UndoStep.h"

void UndoStep::SetBeforeState(const QString& layoutText, const QList<int>& selection)
{
    Before = layoutText;
    SelectedObjects.append(selection);
}

void UndoStep::SetAfterState(const QString& layoutText, const QList<int>& selection)
{
    After = layoutText;
    AfterSelectedObjects.append(selection);
}

qint64 UndoStep::SizeInBytes() const
{
    // Sizes count characters, so they are scaled by the size of a QChar; spare capacity is left
    // out, making this an estimate.
    const qint64 texts = (Before.size() + After.size() + m_caption.size()) * qint64(sizeof(QChar));
    const qint64 selections = (SelectedObjects.size() + AfterSelectedObjects.size()) * qint64(sizeof(int));
    return qint64(sizeof(UndoStep)) + texts + selections;
}
