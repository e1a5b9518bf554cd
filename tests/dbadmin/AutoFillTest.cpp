// The remembered where conditions: which stored values the list is read from and in what order,
// how an added entry moves to the top, and what is written and deleted when the list is saved.
#include "SettingsFolders.h"
#include "TextPrinting.h"

#include "dbadmin/AutoFill.h"
#include "foundation/RList.h"
#include "foundation/Registry.h"

#include <gtest/gtest.h>

namespace {

// Checks which entries an AutoFill lists and what it leaves in the settings store. The
// table-driven test writes raw values, starts a list on them, adds entries and then starts a
// second list, which can know of the changes only through the store. The tests after it cover
// stale values, needless writes, the place of the values and the bound box. Each test holds a
// SettingsFolders before it touches the store.
const QString Section = QStringLiteral("Where");
// Value names are made from this key: where-1, where-2 and so on for the entries, whereDefault for
// the default text.
const QString Key = QStringLiteral("where");

struct Stored
{
    QString name;
    QString value;
};

// The values of the section as name=value, in the store's order.
QStringList StoredValues()
{
    RList names;
    RList values;
    Registry::EnumSectionValues(Section, names, values);
    QStringList stored;
    // RList items are numbered from 1, so the loop includes Count().
    for (int i = 1; i <= names.Count(); ++i)
        stored.append(names.Items(i).ToText() + u'=' + values.Items(i).ToText());
    // Sorting makes the result independent of the store's order. It goes by text, not number:
    // where-10=c9 comes before where-1=new, as 0 sorts before the equals sign, so expected lists
    // need the same sort.
    stored.sort(Qt::CaseInsensitive);
    return stored;
}

struct Case
{
    // Becomes the test's name, so it must be unique and hold only characters that a test name
    // allows.
    const char* what;
    QList<Stored> stored;
    qint16 most;
    QStringList added;            // each added with saving
    QStringList listed;           // the box's list afterwards
    QStringList storedAfter = {}; // the section's values afterwards (sorted), when checked
    // A switch of its own, because an empty storedAfter could also mean that the section should be
    // empty.
    bool checkStored = false;
};

QStringList Numbered(int from, int to)
{
    QStringList entries;
    for (int i = from; i <= to; ++i)
        entries.append(QStringLiteral("c%1").arg(i));
    return entries;
}

QList<Stored> StoredAsNumbered(const QStringList& entries)
{
    QList<Stored> stored;
    for (int i = 0; i < entries.size(); ++i)
        stored.append({QStringLiteral("where-%1").arg(i + 1), entries.at(i)});
    return stored;
}

QStringList SortedStored(const QStringList& entries)
{
    QStringList stored;
    for (int i = 0; i < entries.size(); ++i)
        stored.append(QStringLiteral("where-%1=%2").arg(i + 1).arg(entries.at(i)));
    stored.sort(Qt::CaseInsensitive);
    return stored;
}

class AutoFillTest : public testing::TestWithParam<Case>
{
protected:
    SettingsFolders m_folders;
};

TEST_P(AutoFillTest, ListsAndStoresTheRememberedEntries)
{
    const Case& c = GetParam();
    for (const Stored& value : c.stored)
        ASSERT_TRUE(Registry::SaveString(Section, value.name, value.value));
    AutoFill history;
    history.Init(nullptr, Section, Key, c.most);
    for (const QString& entry : c.added)
        history.Add(entry, true);
    EXPECT_EQ(history.Entries(), c.listed);
    if (c.checkStored) {
        EXPECT_EQ(StoredValues(), c.storedAfter);
    }

    AutoFill nextStart;
    nextStart.Init(nullptr, Section, Key, c.most);
    EXPECT_EQ(nextStart.Entries(), c.listed) << "after the next start";
}

// A stored name counts by its number: where-7 comes third after where-1 and where-2, while where-x
// and whereabouts are ignored. Of two stored texts that differ only in letter case, the one at the
// lower position stays, but an added C replaces the stored c. With ten entries and a maximum of
// ten, adding one stores eleven: c10 goes to where-11 and is not listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoFillTest,
    testing::Values(
        Case{"PositionsNotListOrder",
             {{"where-2", "b"}, {"where-1", "a"}, {"where-7", "c"}, {"where-x", "x"}, {"whereabouts", "y"}},
             10,
             {},
             {"a", "b", "c"}},
        Case{"SameTextInOtherCaseOnce", {{"where-3", "ID > 5"}, {"where-1", "id > 5"}}, 10, {}, {"id > 5"}},
        Case{"ZeroIsFirstAndNinetyNineIsFiftieth",
             {{"where-99", "last"}, {"where-0", "first"}, {"where-2", "second"}},
             10,
             {},
             {"first", "second", "last"}},
        // 2.5 is position 2, listed after "where-2", so it replaces that value.
        Case{"HalfRoundsToEven", {{"where-2", "y"}, {"where-2.5", "x"}, {"where-1", "one"}}, 10, {}, {"one", "x"}},
        Case{"HugeNumberKeptWithinTheTable", {{"where-99999", "far"}, {"where-1", "near"}}, 10, {}, {"near", "far"}},
        Case{"ThirdMovesToTheTop",
             StoredAsNumbered({"a", "b", "c", "d"}),
             10,
             {"C"},
             {"C", "a", "b", "d"},
             SortedStored({"C", "a", "b", "d"}),
             true},
        Case{"EleventhStoresElevenListsTen",
             StoredAsNumbered(Numbered(1, 10)),
             10,
             {"new"},
             QStringList{"new"} + Numbered(1, 9),
             SortedStored(QStringList{"new"} + Numbered(1, 10)),
             true},
        Case{"EmptyEntryIgnored", StoredAsNumbered({"a"}), 10, {""}, {"a"}},
        Case{"NoMaximumKeepsNothing", StoredAsNumbered({"a", "b"}), 0, {}, {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(AutoFillSaving, FewerEntriesDeleteTheStaleValuesUpToTwenty)
{
    SettingsFolders folders;
    for (const int i : {1, 2, 3, 4, 5, 21})
        Registry::SaveString(Section, QStringLiteral("where-%1").arg(i), QStringLiteral("old%1").arg(i));
    AutoFill history;
    // With a maximum of 3 the list holds old1 to old3. Saving it deletes where-4 and where-5, but
    // where-21 lies past the positions it clears and stays.
    history.Init(nullptr, Section, Key, 3);
    history.SaveMRU();
    QStringList kept{"where-1=old1", "where-2=old2", "where-3=old3", "where-21=old21"};
    kept.sort(Qt::CaseInsensitive); // as StoredValues() sorts
    EXPECT_EQ(StoredValues(), kept);
}

TEST(AutoFillSaving, AddingTheFirstEntryAgainWritesNothing)
{
    SettingsFolders folders;
    AutoFill history;
    history.Init(nullptr, Section, Key, 10);
    history.Add(QStringLiteral("ID > 5"), true);
    // Were anything saved now, the value removed behind the list's back would come back.
    ASSERT_TRUE(Registry::DeleteValue(Section, QStringLiteral("where-1")));
    // Differs from the first entry only in letter case, so it counts as the same and the older
    // spelling stays.
    history.Add(QStringLiteral("id > 5"), true);
    EXPECT_EQ(history.Entries(), QStringList{QStringLiteral("ID > 5")});
    EXPECT_TRUE(StoredValues().isEmpty());
}

TEST(AutoFillSaving, TheListLivesInTheUserHiveKeyWhere)
{
    SettingsFolders folders;
    AutoFill history;
    history.Init(nullptr, Section, Key, 10);
    history.Add(QStringLiteral("ID > 5"), true);
    // Names the root and the full key, which shows that the section lies directly under the user
    // hive with no program key before it.
    EXPECT_EQ(Registry::GetStringFromRoot(Registry::RootKey::HKEY_CURRENT_USER, QStringLiteral("Where"),
                                          QStringLiteral("where-1"), QString()),
              QStringLiteral("ID > 5"));
}

// A box that records what the list did to it.
class RecordingBox : public TextListControl
{
public:
    QString Text() const override { return text; }
    void SetText(const QString& value) override { text = value; }
    void Clear() override { items.clear(); }
    void AddItem(const QString& item, const QVariant&) override { items.append(item); }

    QString text;
    QStringList items;
};

TEST(AutoFillControl, TheBoundBoxListsTheEntriesAndKeepsItsText)
{
    SettingsFolders folders;
    Registry::SaveString(Section, QStringLiteral("where-1"), QStringLiteral("a"));
    Registry::SaveString(Section, QStringLiteral("where-2"), QStringLiteral("b"));
    RecordingBox box;
    box.text = QStringLiteral("typed");
    box.items = {QStringLiteral("stale")};
    AutoFill history;
    history.Init(&box, Section, Key, 2);
    EXPECT_EQ(box.items, (QStringList{"a", "b"}));
    EXPECT_EQ(box.text, QStringLiteral("typed"));

    // The box's text, complete, becomes the most recent entry; the list in the box is cut to two.
    box.text = QStringLiteral("c");
    // The new c goes above a and b, and with a maximum of 2 the box drops b. The entry is saved at
    // once, but no default is stored.
    history.EditsComplete();
    EXPECT_EQ(box.items, (QStringList{"c", "a"}));
    EXPECT_EQ(Registry::GetString(Section, QStringLiteral("where-1"), QString()), QStringLiteral("c"));
    EXPECT_EQ(Registry::GetString(Section, QStringLiteral("whereDefault"), QStringLiteral("none")),
              QStringLiteral("none"));

    // The default: none shows an empty text; one stored as default shows again.
    history.ShowAnyDefault();
    EXPECT_EQ(box.text, QString());
    box.text = QStringLiteral("a");
    // The argument true also stores the text as the default. The entry a, second until now, moves
    // to the top.
    history.EditsComplete(true);
    EXPECT_EQ(box.items, (QStringList{"a", "c"}));
    EXPECT_EQ(Registry::GetString(Section, QStringLiteral("whereDefault"), QString()), QStringLiteral("a"));
    // This text is never completed, so it is not remembered, and showing the default overwrites
    // it.
    box.text = QStringLiteral("other");
    history.ShowAnyDefault();
    EXPECT_EQ(box.text, QStringLiteral("a"));
}

} // namespace
