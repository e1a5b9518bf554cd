// The visitor list control's model and the growable visitor list on both engines: tile reuse,
// the rows in view beside the scroll bar, selection events, look-up, and the list's room.
#include "FrontDeskFixture.h"

#include "visitors/RVisitorList.h"
#include "visitors/VisitorListModel.h"

namespace {

// Runs the visitor list model and the growable visitor list against real visitor rows, with each
// test run once on SQLite and once on PostgreSQL. SetUp adds two visitors after the base fixture
// has run, so the tests have m_visitor, m_others[0] and m_others[1] as distinct ids to add, find
// and remove. The tests change rows directly through the connection to see when a list reads a
// visitor again and when it keeps what it holds. VisitorListModel counts its tiles from 0 and
// RVisitorList counts its items from 1, so an index from one must not be used on the other.
class VisitorListTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be checked
        // here before visitors are added to a database that may not be open.
        if (HasFatalFailure())
            return;
        // Names are stored as surname, "!", first name; a tile shows "Smith!John" as "Smith,
        // John". The order of these two matters to the record set test, which expects m_others[0]
        // before m_others[1] when sorted by id.
        m_others = {AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Initech")),
                    AddVisitor(QStringLiteral("Green!Bob"), QStringLiteral("Hooli"))};
    }

    std::vector<qint32> m_others;
};

TEST_P(VisitorListTest, TheFirstAddReusesTileZeroAlsoAfterClear)
{
    VisitorListModel list;
    // An empty list already owns one tile, so TileCount() is 1 while Count() is 0.
    EXPECT_EQ(list.TileCount(), 1);
    // The address is kept because the captions alone could not tell a reused tile from a new one
    // with the same content.
    const VisitorSmallPanelModel* first = &list.Tile(0);
    list.AddById(m_visitor, false);
    EXPECT_EQ(&list.Tile(0), first);
    EXPECT_EQ(list.Tile(0).NameCaption(), QStringLiteral("Smith, John"));
    EXPECT_FALSE(list.CheckedVisitor(0));
    list.AddById(m_others.at(0));
    EXPECT_TRUE(list.CheckedVisitor(1)) << "AddById ticks the new tile by default";
    list.SetSelectedIndex(1);

    // Clear drops the visitors and the selection but keeps tile 0, so the next add has to land at
    // the same address with the new visitor's captions.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TileCount(), 1);
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(list.SelectedVisitor(), nullptr);
    list.AddById(m_others.at(1));
    EXPECT_EQ(&list.Tile(0), first);
    EXPECT_EQ(list.Visitor(0)->VisitorId, m_others.at(1));
    EXPECT_EQ(list.Tile(0).CompanyCaption(), QStringLiteral("Hooli"));
}

TEST_P(VisitorListTest, TheRowsThatFitAndOneMoreAreShownBesideTheScrollBar)
{
    struct Case
    {
        int visitors;
        bool scrollBar;
        int shown;
    };
    // Tiles of 600 in a list of 2000: three rows fit, and a fourth is cut off at the bottom.
    const Case cases[] = {{5, true, 4}, {3, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visitors);
        VisitorListModel list;
        for (int added = 0; added < c.visitors; ++added)
            list.AddById(m_visitor, false);
        // The arguments are list height, list width, tile height and scroll bar width. Five tiles
        // need 3000 of the 2000 available, so the bar takes 255 and the tiles get 3000 - 255 =
        // 2745; three need only 1800 and keep the full 3000.
        const VisitorListModel::Arrangement arrangement = list.Arrange(2000, 3000, 600, 255);
        EXPECT_EQ(arrangement.scrollBarVisible, c.scrollBar);
        const int tileWidth = c.scrollBar ? 3000 - 255 : 3000;
        EXPECT_EQ(arrangement.scrollBarLeft, tileWidth);
        // The bar's range ends at the last tile's index, 4 for five visitors. Its maximum is
        // checked only when the bar is shown.
        if (c.scrollBar)
            EXPECT_EQ(arrangement.scrollBarMaximum, c.visitors - 1);
        // Hidden tiles have an entry too, so the size is the number of visitors and not the number
        // shown. It is fatal on failure because the loop below indexes up to it.
        ASSERT_EQ(arrangement.tiles.size(), std::size_t(c.visitors));
        for (int index = 0; index < c.visitors; ++index) {
            SCOPED_TRACE(index);
            const VisitorListModel::TilePlace& place = arrangement.tiles.at(index);
            // Tile 3 starts at 3 * 600 = 1800, still above the bottom edge at 2000, and so counts
            // as visible; tile 4 would start at 2400.
            EXPECT_EQ(place.visible, index < c.shown);
            if (place.visible) {
                EXPECT_EQ(place.top, 600 * index);
                EXPECT_EQ(place.width, tileWidth);
            }
        }
    }

    // Scrolled down by two, tile 2 is at the top and tiles 0 and 1 are hidden.
    VisitorListModel list;
    for (int added = 0; added < 5; ++added)
        list.AddById(m_visitor, false);
    // From tile 2 on, the tops are 0, 600 and 1200, so tiles 2 to 4 all fit.
    list.SetTopIndex(2);
    const VisitorListModel::Arrangement scrolled = list.Arrange(2000, 3000, 600, 255);
    EXPECT_FALSE(scrolled.tiles.at(1).visible);
    EXPECT_TRUE(scrolled.tiles.at(2).visible);
    EXPECT_EQ(scrolled.tiles.at(2).top, 0);
    EXPECT_TRUE(scrolled.tiles.at(4).visible);
}

TEST_P(VisitorListTest, SelectionRaisesTheVisitorAndRereadsIt)
{
    VisitorListModel list;
    list.AddById(m_visitor);
    list.AddById(m_others.at(0));
    std::vector<qint32> selected;
    // Deselecting raises the event with a null visitor, which is recorded here as 0.
    list.VisitorSelected = [&selected](VisitorData* visitor) { selected.push_back(visitor ? visitor->VisitorId : 0); };

    // Changes the row after its tile was filled, so the tile can show "Initrode" only if selecting
    // reads the visitor again.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Company = ? WHERE Id = ?"),
                             {QStringLiteral("Initrode"), m_others.at(0)});
    list.SetSelectedIndex(1);
    EXPECT_TRUE(list.Tile(1).Selected());
    EXPECT_FALSE(list.Tile(0).Selected());
    EXPECT_EQ(list.Tile(1).CompanyCaption(), QStringLiteral("Initrode"));
    EXPECT_EQ(list.SelectedVisitor()->VisitorId, m_others.at(0));

    list.SetSelectedIndex(-1);
    EXPECT_FALSE(list.Tile(0).Selected());
    EXPECT_FALSE(list.Tile(1).Selected());
    // One event for each of the two SetSelectedIndex calls, in order: the visitor, then none.
    EXPECT_EQ(selected, (std::vector<qint32>{m_others.at(0), 0}));

    // A double-click selects, raises the list's event and shows what its handler changed.
    list.VisitorDblClick = [this](VisitorData& visitor) {
        Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Company = ? WHERE Id = ?"),
                                 {QStringLiteral("Edited"), visitor.VisitorId});
    };
    // The handler writes "Edited" while the event is being raised, so the tile has to be refreshed
    // after the handler returns; a read made only on selection would be too early.
    list.DoubleClicked(0);
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(list.Tile(0).CompanyCaption(), QStringLiteral("Edited"));
}

TEST_P(VisitorListTest, FindGivesTheFirstTileOfAVisitorListedTwice)
{
    VisitorListModel list;
    list.AddById(m_others.at(0));
    list.AddById(m_visitor);
    list.AddById(m_visitor);
    // The visitor sits at 1 and 2 and the lower index wins; a visitor not in the list gives -1.
    EXPECT_EQ(list.Find(m_visitor), 1);
    EXPECT_EQ(list.Find(m_others.at(1)), -1);

    // Turning the check boxes on reaches tiles that were added before the call.
    list.SetShowCheckboxes(true);
    list.SetCheckedVisitor(2, false);
    EXPECT_TRUE(list.Tile(2).ShowCheck());
    EXPECT_FALSE(list.CheckedVisitor(2));
}

TEST_P(VisitorListTest, AGrowableListKeepsSharedRecordsInOrder)
{
    RVisitorList list;
    for (int added = 0; added < 10; ++added)
        list.AddVisitor(m_visitor);
    // The same visitor added ten times takes ten places: duplicates are kept, and they exactly
    // fill the room.
    EXPECT_EQ(list.Room(), 10);
    list.AddVisitorWithData(m_others.at(0), Variant(qint32(77)));
    // The eleventh visitor does not fit in 10, and the list grows to 21 rather than by one place.
    EXPECT_EQ(list.Room(), 21);
    EXPECT_EQ(list.Count(), 11);
    EXPECT_EQ(list.Items(11)->CustomInfo.ToLong(), 77);
    EXPECT_EQ(list.FindId(m_others.at(0)), 11);
    EXPECT_EQ(list.FindId(m_visitor), 1);
    EXPECT_EQ(list.FindId(m_others.at(1)), -1);
    EXPECT_TRUE(list.IsPresent(*list.Items(11)));
    EXPECT_FALSE(list.IsPresentId(m_others.at(1)));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear empties the list without giving back its room.
    EXPECT_EQ(list.Room(), 21);

    RVisitorList three;
    for (qint32 id : {m_visitor, m_others.at(0), m_others.at(1)})
        three.AddVisitor(id);
    // Removing item 1 moves the later ones down by one, so the old items 2 and 3 become 1 and 2.
    three.Remove(1);
    ASSERT_EQ(three.Count(), 2);
    EXPECT_EQ(three.Items(1)->VisitorId, m_others.at(0));
    EXPECT_EQ(three.Items(2)->VisitorId, m_others.at(1));

    RVisitorList one;
    one.AddVisitor(m_visitor);
    // Copy appends: the record already in the list stays first, giving 1 + 2 = 3 items, and item 1
    // of the source becomes item 2 here.
    one.Copy(three);
    ASSERT_EQ(one.Count(), 3);
    EXPECT_EQ(one.Items(2), three.Items(1)) << "the records are shared, not duplicated";
    QStringList names;
    one.AddToListControl([&names](const QString& name) { names << name; });
    // The names are handed over as stored, with the "!", and not in the form a tile shows.
    EXPECT_EQ(names, (QStringList{"Smith!John", "Brown!Ann", "Green!Bob"}));
}

TEST_P(VisitorListTest, ARecordSetAddsOneVisitorPerRemainingRow)
{
    const std::shared_ptr<RecordSet> rs = Connection().ExecuteText(
        QStringLiteral("SELECT Id, Name, Company, Excluded, Type, Id * 10 AS Extra FROM Visitor ORDER BY Id"));
    ASSERT_TRUE(rs);
    // Steps past the first of the three rows. Adding starts at the current row without going back,
    // so only the other two visitors may appear.
    rs->MoveNext();
    RVisitorList list;
    list.AddFromOpenRs(*rs, QStringLiteral("Extra"));
    EXPECT_TRUE(rs->AtEnd());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1)->VisitorId, m_others.at(0));
    // The named column, here a computed one, ends up in CustomInfo, so each record carries its own
    // row's value.
    EXPECT_EQ(list.Items(1)->CustomInfo.ToLong(), m_others.at(0) * 10);
    EXPECT_EQ(list.Items(2)->Company, QStringLiteral("Hooli"));
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitorListTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
