// The progress windows of a database script: the "Creating Database" window and a label that
// shows the count of batches, each driven as the script runner drives it, through StatusSink.
#include "controls/CreatingDatabase.h"
#include "controls/LabelStatus.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

TEST(CreatingDatabase, ShowsThePercentageOnTheBarAndBesideIt)
{
    CreatingDatabase window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Creating Database"));
    window.FloodPercent(57);
    EXPECT_EQ(window.Percent()->value(), 57);
    EXPECT_EQ(window.PercentLabel()->text(), QStringLiteral("57%"));

    StatusSink& status = window;
    status.SetVisible(true);
    EXPECT_TRUE(window.isVisible());
    status.SetStatusPercent(33);
    EXPECT_EQ(window.Percent()->value(), 33);
    EXPECT_EQ(window.PercentLabel()->text(), QStringLiteral("33%"));
    status.Unload();
    EXPECT_FALSE(window.isVisible());
}

TEST(LabelStatus, ShowsTheTextsInTheLabelAndHidesIt)
{
    QLabel itemsDone(QStringLiteral("Executing Queries"));
    LabelStatus status(&itemsDone);
    itemsDone.show();
    status.SetVisible(true);
    status.SetStatus(QStringLiteral("Queries: 3"));
    EXPECT_EQ(itemsDone.text(), QStringLiteral("Queries: 3"));
    EXPECT_TRUE(itemsDone.isVisible());
    status.SetVisible(false);
    EXPECT_FALSE(itemsDone.isVisible());
    status.Unload();
    EXPECT_FALSE(itemsDone.isVisible());
}
