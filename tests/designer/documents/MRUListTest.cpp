// The recent-files list on a temporary settings hive.
#include "designer/documents/MRUList.h"

#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

// Checks the list from two sides: through its own methods, and through the numbered values it
// keeps in the settings section, number 1 being the newest. A test either plants values with Store
// before Setup reads them, or lets Add and Chosen reorder the list and then looks at the entries,
// the stored values or a second list set up on the same section. Setup comes first on each list,
// as it names the section and the capacity.
const QString Section = QStringLiteral("Recent Files");

class MRUListTest : public ::testing::Test
{
protected:
    static void Store(int number, const QString& path) { Registry::SaveString(Section, QString::number(number), path); }
    static QString Stored(int number) { return Registry::GetString(Section, QString::number(number), QString()); }
    static QString Path(int number) { return QStringLiteral("/cards/%1.bnl").arg(number); }

    // A list of 8 holding /cards/1.bnl (newest) to /cards/8.bnl.
    MRUList Full()
    {
        // The values have to be there before Setup, which is the call that reads them.
        for (int number = 1; number <= 8; ++number) {
            Store(number, Path(number));
        }
        MRUList list;
        list.Setup(Section, 8);
        return list;
    }

    // GoogleTest builds a new fixture for each test, so the sandbox is in place before anything is
    // stored and goes away with the test.
    SettingsSandbox m_sandbox{QStringLiteral("Brinlay")};
};

TEST_F(MRUListTest, EmptySectionHidesTheSeparator)
{
    MRUList list;
    list.Setup(Section, 8);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.SeparatorVisible());
    EXPECT_TRUE(list.Captions().isEmpty());
}

TEST_F(MRUListTest, GapsCloseUpAndNothingIsLeftBehindThem)
{
    Store(1, QStringLiteral("/a.bnl"));
    // Number 2 is left out on purpose. Setup closes the gap in memory and in the settings: the
    // value of 3 moves to 2, and 3 is emptied.
    Store(3, QStringLiteral("/c.bnl"));
    MRUList list;
    list.Setup(Section, 8);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Entry(2), QStringLiteral("/c.bnl"));
    EXPECT_EQ(Stored(2), QStringLiteral("/c.bnl"));
    EXPECT_TRUE(Stored(3).isEmpty()) << "a value left there would list the file twice";
    EXPECT_TRUE(list.SeparatorVisible());
}

TEST_F(MRUListTest, AddingToAFullListDropsTheOldest)
{
    MRUList list = Full();
    list.Add(QStringLiteral("/cards/new.bnl"));
    ASSERT_EQ(list.Count(), 8);
    EXPECT_EQ(list.Entry(1), QStringLiteral("/cards/new.bnl"));
    // The old entries 1 to 7 now sit at 2 to 8, and the old number 8 has fallen off. The stored
    // values must shift in the same way.
    for (int number = 2; number <= 8; ++number) {
        EXPECT_EQ(list.Entry(number), Path(number - 1));
        EXPECT_EQ(Stored(number), Path(number - 1));
    }
}

TEST_F(MRUListTest, AnEntryMovesToTheTopAndTheRestKeepTheirOrder)
{
    MRUList list = Full();
    list.Add(Path(5));
    // Entry 5 is lifted out and put first, so 1 to 4 move down by one while 6, 7 and 8 stay where
    // they were.
    const int expected[] = {5, 1, 2, 3, 4, 6, 7, 8};
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(list.Entry(index + 1), Path(expected[index]));
    }
    list.Chosen(1);
    EXPECT_EQ(list.Entry(1), Path(5));
    // Chosen takes a position, not a path. Position 1 changed nothing above, so position 2 still
    // holds path 1, which now goes to the top.
    list.Chosen(2);
    EXPECT_EQ(list.Entry(1), Path(1));
}

// Two Brinlays (or two windows) keep their own copies of one stored list: what either adds stays
// in it, and no path is ever listed twice, also when the stored list already holds it twice.
TEST_F(MRUListTest, TwoDesignersWritingTheListNeverListAPathTwice)
{
    Store(1, Path(1));
    Store(2, Path(2));
    Store(3, Path(1));
    MRUList first;
    first.Setup(Section, 8);
    EXPECT_EQ(first.Count(), 2);
    MRUList second;
    second.Setup(Section, 8);
    second.Add(Path(3));
    second.Add(Path(4));
    // The stored list is 4, 3, 1, 2 by now, though this object last saw 1, 2. Add has to start
    // from the stored list: it gives 3, 4, 1, 2, then 2, 3, 4, 1 and at last 5, 2, 3, 4, 1.
    // Working from the old copy would lose path 4.
    first.Add(Path(3));
    second.Add(Path(2));
    first.Add(Path(5));

    MRUList reread;
    reread.Setup(Section, 8);
    const int expected[] = {5, 2, 3, 4, 1};
    ASSERT_EQ(reread.Count(), 5);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(reread.Entry(index + 1), Path(expected[index]));
        EXPECT_EQ(first.Entry(index + 1), Path(expected[index]));
    }
}

TEST_F(MRUListTest, LetterCaseMakesAnotherEntry)
{
    MRUList list;
    list.Setup(Section, 8);
    list.Add(QStringLiteral("/cards/Pass.bnl"));
    list.Add(QStringLiteral("/cards/pass.bnl"));
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(MRUListTest, CaptionsNumberTheEntriesAndShowAmpersands)
{
    MRUList list;
    list.Setup(Section, 8);
    list.Add(QStringLiteral("/cards/Tom & Jerry.bnl"));
    list.Add(QStringLiteral("/cards/pass.bnl"));
    // A single ampersand marks the menu shortcut digit, so one that belongs to the path is doubled
    // to be shown as itself.
    EXPECT_EQ(list.Captions(),
              QStringList({QStringLiteral("&1. /cards/pass.bnl"), QStringLiteral("&2. /cards/Tom && Jerry.bnl")}));
}

} // namespace
