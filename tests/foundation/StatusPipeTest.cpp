// Forwarding of status texts and percentages to an attached status window, and the silence of a
// pipe without one.
#include "foundation/StatusPipe.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records the calls as texts in one list, so a single comparison checks their arguments and their
// order.
class FakeStatusWindow : public StatusSink
{
public:
    void SetStatus(const QString& text) override { calls.append(QStringLiteral("status:") + text); }
    void SetStatusPercent(double percent) override { calls.append(QStringLiteral("percent:%1").arg(percent)); }
    void SetVisible(bool visible) override { calls.append(visible ? QStringLiteral("show") : QStringLiteral("hide")); }
    void Unload() override { calls.append(QStringLiteral("unload")); }

    QStringList calls;
};

void Drive(StatusPipe& pipe)
{
    pipe.ShowStatusWindow();
    pipe.SetStatus(QStringLiteral("Printing front"));
    pipe.SetStatusPercent(37.5);
}

TEST(StatusPipe, ForwardsToTheAttachedWindowUntilItIsHidden)
{
    FakeStatusWindow window;
    StatusPipe pipe;
    // The window lives on the test's stack and is passed by address, so the pipe must not delete
    // it. Being declared first, it also outlives the pipe.
    pipe.Init(&window);
    Drive(pipe);
    // Hiding unloads the window and detaches it. The second round of calls and the second hide
    // therefore add nothing, and the expected list holds a single "unload".
    pipe.HideStatusWindow();
    Drive(pipe);
    pipe.HideStatusWindow();
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("show"), QStringLiteral("status:Printing front"),
                                         QStringLiteral("percent:37.5"), QStringLiteral("unload")}));
}

TEST(StatusPipe, WithoutAWindowIgnoresEveryCall)
{
    StatusPipe pipe;
    // Nothing is left to compare without a window; the test passes if these calls return without
    // failing.
    Drive(pipe);
    pipe.HideStatusWindow();
}

TEST(StatusPipe, InitReplacesTheEarlierWindow)
{
    FakeStatusWindow first;
    FakeStatusWindow second;
    StatusPipe pipe;
    pipe.Init(&first);
    pipe.Init(&second);
    pipe.SetStatus(QStringLiteral("x"));
    // The replaced window gets no call at all, not even an unload.
    EXPECT_TRUE(first.calls.isEmpty());
    EXPECT_EQ(second.calls, QStringList{QStringLiteral("status:x")});

    // Hiding does not end the pipe's use: a later Init attaches a window again, here the one
    // replaced earlier.
    pipe.HideStatusWindow();
    pipe.Init(&first);
    pipe.SetStatus(QStringLiteral("again"));
    EXPECT_EQ(first.calls, QStringList{QStringLiteral("status:again")});
}

} // namespace
