// The please-wait window: its caption, the message with dots that grow while the message loop
// runs, and hiding it.
#include "consumables/WebDownload.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WebDownloadTest, TheDotsGrowWhileTheLoopRunsAndStopWhenHidden)
{
    Consumables::WebDownload window;
    window.ShowModeless(QStringLiteral("Loading"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Please wait ..."));
    auto* text = window.findChild<QLabel*>(QStringLiteral("Txt"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(window.findChild<QLabel*>(QStringLiteral("WebImg")), nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Loading."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->text() == QStringLiteral("Loading..."); }, 2000));

    window.HideWindow();
    EXPECT_FALSE(window.isVisible());
    const QString shown = text->text();
    QTest::qWait(600);
    EXPECT_EQ(text->text(), shown);
}

} // namespace
