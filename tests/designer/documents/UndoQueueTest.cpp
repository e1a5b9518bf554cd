// The undo queue's mechanics on plain steps: what is kept, what a new change drops, the
// positions and captions, and the messages for counts beyond the queue.
#include "designer/documents/UndoQueue.h"

#include "foundation/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace {

// Drives the queue with steps whose layouts are single letters, so that a result shows which step
// it came from. The position counts the steps in force: after Record it is 3, and Undo and Redo
// move it down and up without removing steps. Both take their count by reference, correct it when
// it is too large, and return the last step they passed, from which the caller restores Before or
// After. Messages go to a recording notifier, where the tests read them.
std::unique_ptr<UndoStep> Step(const QString& before, const QString& after, const QString& caption)
{
    auto step = std::make_unique<UndoStep>();
    step->SetBeforeState(before, {1});
    step->SetAfterState(after, {2});
    step->SetCaption(caption);
    return step;
}

class UndoQueueTest : public ::testing::Test
{
protected:
    // Three steps: "a" to "b" (Move), "b" to "c" (Resize), "c" to "d" (Add Box).
    void Record()
    {
        m_queue.Add(Step(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Move")));
        m_queue.Add(Step(QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("Resize")));
        m_queue.Add(Step(QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("Add Box")));
    }

    // Members are built in this order and destroyed in reverse, so the notifier exists before
    // m_useNotifier takes it and outlives the queue.
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    UndoQueue m_queue;
};

TEST_F(UndoQueueTest, StepsThatChangeNothingAreNotKept)
{
    EXPECT_FALSE(Step(QStringLiteral("x"), QStringLiteral("x"), QString())->Useful());
    EXPECT_TRUE(Step(QStringLiteral("x"), QStringLiteral("y"), QString())->Useful());
    Record();
    int count = 1;
    m_queue.Undo(count);
    // Before and After are equal, so the step is refused before the redo steps are dropped.
    // Otherwise Add Box, undone just above, would be lost.
    m_queue.Add(Step(QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("Fill")));
    EXPECT_EQ(m_queue.Count(), 3) << "an unchanged layout keeps the redo steps";
    EXPECT_EQ(m_queue.Position(), 2);
}

TEST_F(UndoQueueTest, UndoAndRedoMoveThePositionAndGiveTheTextToRestore)
{
    Record();
    EXPECT_EQ(m_queue.UndoCaption(), QStringLiteral("Undo Add Box"));
    EXPECT_EQ(m_queue.RedoCaption(), QStringLiteral("Can't Redo"));

    // Two steps back from position 3 pass Add Box and then Resize. Resize is returned, and its
    // Before, "b", is the layout at position 1.
    int count = 2;
    const UndoStep* undone = m_queue.Undo(count);
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->Before, QStringLiteral("b"));
    EXPECT_EQ(m_queue.Position(), 1);
    EXPECT_EQ(m_queue.UndoCaption(), QStringLiteral("Undo Move"));
    EXPECT_EQ(m_queue.RedoCaption(), QStringLiteral("Redo Resize"));

    // Going forward again passes Resize and Add Box, so the text to restore is the After of Add
    // Box.
    count = 2;
    const UndoStep* redone = m_queue.Redo(count);
    ASSERT_NE(redone, nullptr);
    EXPECT_EQ(redone->After, QStringLiteral("d"));
    EXPECT_EQ(m_queue.Position(), 3);
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_F(UndoQueueTest, ANewChangeAfterUndoDropsTheUndoneSteps)
{
    Record();
    int count = 2;
    m_queue.Undo(count);
    // At position 1 just Move is in force. Resize and Add Box are dropped and Delete becomes step
    // 2.
    m_queue.Add(Step(QStringLiteral("b"), QStringLiteral("e"), QStringLiteral("Delete")));
    EXPECT_EQ(m_queue.Count(), 2);
    EXPECT_EQ(m_queue.Position(), 2);
    EXPECT_FALSE(m_queue.CanRedo());
    EXPECT_EQ(m_queue.UndoCaption(), QStringLiteral("Undo Delete"));
}

TEST_F(UndoQueueTest, CountsBeyondTheQueueAreReportedAndCut)
{
    Record();
    // With three steps in force, 5 is cut to 3, and the caller sees the corrected number.
    int count = 5;
    const UndoStep* undone = m_queue.Undo(count);
    EXPECT_EQ(count, 3);
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->Before, QStringLiteral("a"));
    EXPECT_EQ(m_queue.Position(), 0);
    EXPECT_EQ(m_queue.UndoCaption(), QStringLiteral("Can't Undo"));

    // Redo corrects differently: 7 becomes 1, not the 3 steps that could be redone, so just Move
    // comes back.
    count = 7;
    const UndoStep* redone = m_queue.Redo(count);
    EXPECT_EQ(count, 1);
    ASSERT_NE(redone, nullptr);
    EXPECT_EQ(redone->After, QStringLiteral("b"));
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral(": Not enough undo info\n: Not enough redo info"));

    m_queue.Clear();
    count = 1;
    // An empty queue returns a null step and sets the count to 0, so callers must test the
    // pointer.
    EXPECT_EQ(m_queue.Undo(count), nullptr);
    EXPECT_EQ(count, 0);
    count = 1;
    EXPECT_EQ(m_queue.Redo(count), nullptr);
}

TEST_F(UndoQueueTest, TheListingNamesEveryStepAndThePosition)
{
    m_queue.ShowUndoQueue();
    Record();
    int count = 1;
    m_queue.Undo(count);
    m_queue.ShowUndoQueue();
    ASSERT_EQ(m_notifier.Messages().size(), 2u);
    EXPECT_EQ(m_notifier.Messages().at(0).text, QStringLiteral("Ptr=0"));
    // The undone step stays in the listing; Ptr is the position, here 2 of 3.
    EXPECT_EQ(m_notifier.Messages().at(1).text, QStringLiteral("1. Move\n2. Resize\n3. Add Box\nPtr=2"));
    EXPECT_EQ(m_notifier.Messages().at(1).kind, Notifier::Kind::Plain);
}

TEST_F(UndoQueueTest, SelectionsAreAppended)
{
    const auto step = Step(QStringLiteral("a"), QStringLiteral("b"), QString());
    QList<int> list{7};
    // The 7 must survive: both calls add to the caller's list, first the selection from before the
    // step, then the one from after it.
    step->AddSelectedObjects(list);
    step->AddAfterSelectedObjects(list);
    EXPECT_EQ(list, QList<int>({7, 1, 2}));
}

} // namespace
