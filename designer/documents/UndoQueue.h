// A design window's undo history: recorded steps, oldest first, and the position, the number of
// steps now applied. The window counts as changed exactly while the position is above 0. No
// depth limit: steps go only when a new change follows an undo, or when the queue is cleared.
#pragma once

#include "designer/documents/UndoStep.h"

#include <QString>
#include <memory>
#include <vector>

class UndoQueue
{
public:
    int Position() const { return m_position; }
    int Count() const { return static_cast<int>(m_steps.size()); }
    // Step 1 to Count.
    const UndoStep& Step(int number) const { return *m_steps.at(number - 1); }

    // A step that is not useful changes nothing; any other drops the steps above the position,
    // is appended and becomes the position.
    void Add(std::unique_ptr<UndoStep> step);
    void Clear();

    // The step whose Before text undoing count steps restores (the earliest of them), with the
    // position lowered by count; nullptr when nothing is applied. Asking for more steps than are
    // applied says "Not enough undo info" and undoes them all; count is changed to match.
    const UndoStep* Undo(int& count);
    // The step whose After text redoing count steps restores (the last of them), with the
    // position raised; nullptr when nothing is left. Asking for more than remain says "Not
    // enough redo info" and redoes the next one.
    const UndoStep* Redo(int& count);

    // "Undo <caption>" / "Redo <caption>", or "Can't Undo" / "Can't Redo".
    QString UndoCaption() const;
    QString RedoCaption() const;
    bool CanUndo() const { return m_position >= 1; }
    bool CanRedo() const { return m_position < Count(); }

    // The steps' memory, in bytes.
    qint64 SizeInBytes() const;

    // A listing of the queue for looking into it, in a plain message box: each step's number,
    // ". " and caption on a line, then "Ptr=" and the position.
    void ShowUndoQueue() const;

private:
    std::vector<std::unique_ptr<UndoStep>> m_steps;
    int m_position = 0;
};
