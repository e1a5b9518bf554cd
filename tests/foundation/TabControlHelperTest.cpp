/*
 * Checks how the helper turns tagged child widgets of a window into the pages of its tab widget.
 * The first test builds a window by hand, runs Init once and then drives the tabs with mouse
 * clicks that reach OnClick through the tab widget's currentChanged signal. The second runs Init
 * on a window that has no tab widget at all.
 */
#include "foundation/TabControlHelper.h"

#include <QFrame>
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window owns the frame. A null tag leaves the property unset, which is how a widget that
// belongs to no tab is made.
QFrame* TaggedFrame(QWidget* window, const char* tag)
{
    auto* frame = new QFrame(window);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(0, 0, 50, 50);
    if (tag != nullptr) {
        frame->setProperty("tag", QString::fromUtf8(tag));
    }
    return frame;
}

// A real mouse event makes the tab widget change its index and emit currentChanged, just as it
// does for a user.
void ClickTab(QTabWidget& tabs, int index)
{
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, Qt::NoModifier, tabs.tabBar()->tabRect(index).center());
}

} // namespace

TEST(TabControlHelper, TaggedFramesBecomeThePagesOfTheirTabs)
{
    QWidget window;
    window.resize(420, 320);
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(10, 10, 400, 300);
    tabs->addTab(new QWidget, QStringLiteral("Alpha"));
    tabs->addTab(new QWidget, QStringLiteral("Beta"));
    QFrame* alpha = TaggedFrame(&window, "Alpha");
    auto* beta = new QGroupBox(QStringLiteral("Beta settings"), &window);
    beta->setProperty("tag", QStringLiteral("Beta"));
    QFrame* secondBeta = TaggedFrame(&window, "Beta");
    QFrame* lowerCase = TaggedFrame(&window, "alpha");
    QFrame* untagged = TaggedFrame(&window, nullptr);
    untagged->setGeometry(5, 5, 20, 20);

    TabControlHelper helper;
    helper.Init(&window);
    // Connected after Init, so the page shown at the start must come from Init itself and not from
    // a signal.
    QObject::connect(tabs, &QTabWidget::currentChanged, [&helper] { helper.OnClick(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(alpha->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(beta->title().isEmpty());
    EXPECT_TRUE(beta->isFlat());
    EXPECT_EQ(untagged->frameShape(), QFrame::Box);
    EXPECT_EQ(untagged->geometry(), QRect(5, 5, 20, 20));

    // Every page lies over the tab strip's page area, below its tabs.
    const QRect page = alpha->geometry();
    EXPECT_EQ(beta->geometry(), page);
    EXPECT_EQ(lowerCase->geometry(), page);
    EXPECT_TRUE(tabs->geometry().contains(page));
    EXPECT_GE(page.top(), tabs->geometry().top() + tabs->tabBar()->height());
    EXPECT_GT(page.width(), 300);

    const auto shown = [&] {
        return std::vector<bool>{alpha->isVisible(), beta->isVisible(), secondBeta->isVisible(), lowerCase->isVisible(),
                                 untagged->isVisible()};
    };
    // "alpha" differs from the tab "Alpha" in case, so that frame stays hidden throughout.
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, true}));
    ClickTab(*tabs, 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false, true}));
    ClickTab(*tabs, 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, true}));
}

TEST(TabControlHelper, AWindowWithoutATabStripHidesItsPages)
{
    QWidget window;
    QFrame* page = TaggedFrame(&window, "Alpha");
    // Shown before Init, so the page is visible until the helper hides it.
    window.show();
    TabControlHelper helper;
    helper.Init(&window);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(page->geometry(), QRect(0, 0, 50, 50));
}
