// The visitor picture strip's model on both engines: where the photos go between the arrows and
// when the arrows are enabled, what a reload loads, and the clicks on a photo.
#include "FrontDeskFixture.h"

#include "visitors/RVisitorList.h"
#include "visitors/VisitorImgStripModel.h"

namespace {

class VisitorImgStripTest : public FrontDeskTest
{
protected:
    // A list of that many visitors, each with its position as CustomInfo.
    RVisitorList Visitors(int count)
    {
        RVisitorList list;
        for (int i = 1; i <= count; ++i)
            list.AddVisitorWithData(AddVisitor(QStringLiteral("Visitor!%1").arg(i)),
                                    Variant(QStringLiteral("%1").arg(i)));
        return list;
    }
    static QList<int> Shown(const VisitorImgStripModel& strip)
    {
        QList<int> shown;
        for (int i = 1; i <= strip.PhotosLoaded(); ++i)
            if (strip.PhotoAt(i).visible)
                shown << i;
        return shown;
    }
    static QList<int> Lefts(const VisitorImgStripModel& strip)
    {
        QList<int> lefts;
        for (int i = 1; i <= strip.PhotosLoaded(); ++i)
            if (strip.PhotoAt(i).visible)
                lefts << strip.PhotoAt(i).left;
        return lefts;
    }
};

TEST_P(VisitorImgStripTest, PhotosFillTheRoomBetweenTheArrowsFromTheFirstShown)
{
    // Arrows 200 wide; a strip 2800 wide and 1000 high has room for three 800-wide photos.
    const struct
    {
        int visitors;
        int height;
        int rightClicks;
        int leftClicks;
        QList<int> shown;
        QList<int> lefts;
        bool navLeft;
        bool navRight;
    } cases[] = {
        // The two photos after the room reach under the right arrow.
        {6, 1000, 0, 0, {1, 2, 3, 4, 5}, {200, 1000, 1800, 2600, 3400}, false, true},
        {6, 1000, 2, 0, {3, 4, 5, 6}, {200, 1000, 1800, 2600}, true, true},
        // The right arrow is off once the last visitor is within the room, but still moves on.
        {6, 1000, 3, 0, {4, 5, 6}, {200, 1000, 1800}, true, false},
        {6, 1000, 9, 0, {6}, {200}, true, false},
        {6, 1000, 3, 5, {1, 2, 3, 4, 5}, {200, 1000, 1800, 2600, 3400}, false, true},
        {2, 1000, 0, 0, {1, 2}, {200, 1000}, false, false},
        {0, 1000, 1, 0, {}, {}, false, false},
        // A lower strip: photos 4 wide to 5 high.
        {6, 500, 0, 0, {1, 2, 3, 4, 5, 6}, {200, 600, 1000, 1400, 1800, 2200}, false, false},
    };
    for (const auto& c : cases) {
        VisitorImgStripModel strip;
        strip.Resize(2800, c.height, 200, 200);
        strip.SetVisitors(Visitors(c.visitors));
        for (int i = 0; i < c.rightClicks; ++i)
            strip.NavRightClick();
        for (int i = 0; i < c.leftClicks; ++i)
            strip.NavLeftClick();
        const std::string what = std::to_string(c.visitors) + " visitors, height " + std::to_string(c.height) + ", " +
                                 std::to_string(c.rightClicks) + " right, " + std::to_string(c.leftClicks) + " left";
        EXPECT_EQ(strip.ThumbnailWidth(), c.height * 4 / 5) << what;
        EXPECT_EQ(strip.ThumbnailHeight(), c.height) << what;
        EXPECT_EQ(Shown(strip), c.shown) << what;
        EXPECT_EQ(Lefts(strip), c.lefts) << what;
        EXPECT_EQ(strip.NavLeftEnabled(), c.navLeft) << what;
        EXPECT_EQ(strip.NavRightEnabled(), c.navRight) << what;
        for (int i : c.shown)
            EXPECT_EQ(strip.PhotoAt(i).width, c.height * 4 / 5) << what << " photo " << i;
    }
}

TEST_P(VisitorImgStripTest, AStripWithoutHeightKeepsItsPhotosWhereTheyWere)
{
    VisitorImgStripModel strip;
    strip.Resize(2800, 1000, 200, 200);
    strip.SetVisitors(Visitors(4));
    // Minimised: the photos have no width, so nothing is arranged (no division by it either).
    strip.Resize(2800, 0, 200, 200);
    EXPECT_EQ(strip.ThumbnailWidth(), 0);
    strip.NavRightClick();
    EXPECT_EQ(strip.FirstIndex(), 2);
    EXPECT_EQ(Shown(strip), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(Lefts(strip), QList<int>({200, 1000, 1800, 2600}));
    // A strip too low for a photo size of more than 30 moves the photos at the size they have.
    strip.Resize(2800, 30, 200, 200);
    EXPECT_EQ(Shown(strip), QList<int>({2, 3, 4}));
    EXPECT_EQ(Lefts(strip), QList<int>({200, 1000, 1800}));
    strip.Resize(2800, 1000, 200, 200);
    EXPECT_EQ(Lefts(strip), QList<int>({200, 1000, 1800}));
    EXPECT_TRUE(strip.NavLeftEnabled());
}

TEST_P(VisitorImgStripTest, AReloadLoadsPhotosAndTooltipsAndStartsAtTheFirstVisitor)
{
    VisitorImgStripModel strip;
    EXPECT_EQ(strip.PhotosLoaded(), 1);
    strip.Resize(2800, 1000, 200, 200);
    const QByteArray photo(3000, 'p');
    RVisitorList list = Visitors(5);
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Image = ? WHERE Id = ?"),
                             {photo, list.Items(2)->VisitorId});
    list.Items(3)->CustomInfo = Variant::Null();
    list.Items(4)->CustomInfo = Variant();
    int told = 0;
    strip.Changed = [&told](bool photosChanged) { told += photosChanged ? 1 : 0; };
    strip.SetVisitors(list);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(strip.PhotosLoaded(), 5);
    EXPECT_FALSE(strip.PhotoAt(1).image.has_value());
    EXPECT_EQ(strip.PhotoAt(2).image, photo);
    EXPECT_EQ(strip.PhotoAt(1).toolTip, QStringLiteral("1"));
    EXPECT_EQ(strip.PhotoAt(3).toolTip, QString());
    EXPECT_EQ(strip.PhotoAt(4).toolTip, QString());
    EXPECT_EQ(strip.PhotoAt(5).toolTip, QStringLiteral("5"));
    // The strip keeps a list of its own: the owner's list may change.
    list.Clear();
    EXPECT_EQ(strip.Visitors().Count(), 5);

    // Clicks name the visitor at that position.
    QList<qint32> selected;
    QList<qint32> doubleClicked;
    strip.VisitorSelected = [&selected](VisitorData& visitor) { selected << visitor.VisitorId; };
    strip.VisitorDblClick = [&doubleClicked](VisitorData& visitor) { doubleClicked << visitor.VisitorId; };
    strip.PhotoClick(4);
    strip.PhotoDblClick(2);
    EXPECT_EQ(selected, QList<qint32>{strip.Visitors().Items(4)->VisitorId});
    EXPECT_EQ(doubleClicked, QList<qint32>{strip.Visitors().Items(2)->VisitorId});

    // A shorter list drops the photos beyond it and starts again at the first; an empty one keeps
    // photo 1, hidden.
    strip.NavRightClick();
    strip.SetVisitors(Visitors(2));
    EXPECT_EQ(strip.PhotosLoaded(), 2);
    EXPECT_EQ(strip.FirstIndex(), 1);
    EXPECT_EQ(Shown(strip), QList<int>({1, 2}));
    strip.SetVisitors(RVisitorList());
    EXPECT_EQ(strip.PhotosLoaded(), 1);
    EXPECT_EQ(Shown(strip), QList<int>());
    EXPECT_FALSE(strip.NavLeftEnabled());
    EXPECT_FALSE(strip.NavRightEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitorImgStripTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
