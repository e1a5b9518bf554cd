// The staff search on both engines: how typed text is split, what FindStaff finds and in which
// order, the fast-match list's rows and labels, the completion of the search box, and picking by
// key, mouse and buttons.
#include "StaffFixture.h"

#include "staff/StaffSearchModel.h"

namespace {

using Box = StaffSearchModel::BoxState;

// Each test drives one StaffSearchModel directly, with no window around it. Type passes the box's
// new state to TextChanged, which refills Matches, Box and the list fields. KeyPress, MouseUp and
// Cancel then act on that state, so the order of steps within a test matters.
class StaffSearchTest : public StaffTest
{
protected:
    // Types the text as the operator would, one change of the box.
    void Type(const QString& text) { m_search.TextChanged({text, int(text.size()), 0}); }
    // Gives the stored names in match order, so one comparison checks both who was found and the
    // sorting.
    QStringList Names() const
    {
        QStringList names;
        for (const StaffSearchModel::Match& match : m_search.Matches())
            names << match.storedName;
        return names;
    }

    // GoogleTest builds a new fixture object for each test, so matches and callbacks do not carry
    // over from one test to the next.
    StaffSearchModel m_search;
};

// A comma decides first: the surname is before it, the forename after it, both trimmed. Without
// one, the first space splits the trimmed text into forename and surname, so "Mary Ann Jones"
// gives "Mary" and "Ann Jones".
TEST(StaffSearchText, TheTypedTextIsSplitIntoSurnameAndForename)
{
    const struct
    {
        const char* typed;
        const char* surname;
        const char* forename;
    } cases[] = {
        {"Smith, Jo", "Smith", "Jo"},
        {"Jo Smith", "Smith", "Jo"},
        {" smith ", "smith", ""},
        {"smith", "smith", ""},
        {"Smith ,  Jo Ann", "Smith", "Jo Ann"},
        {"Mary Ann Jones", "Ann Jones", "Mary"},
    };
    for (const auto& c : cases) {
        const StaffSearchModel::SearchParts parts = StaffSearchModel::SplitSearchText(QString::fromUtf8(c.typed));
        EXPECT_EQ(parts.surname, QString::fromUtf8(c.surname)) << c.typed;
        EXPECT_EQ(parts.forename, QString::fromUtf8(c.forename)) << c.typed;
    }
}

TEST_P(StaffSearchTest, FindStaffFindsNameBeginningsInNameOrderAndTypedCharactersAsThemselves)
{
    // Pe%ter, Pe_ter and Peter differ only where % and _ would be wildcards in a LIKE pattern.
    // Unescaped, "pe%" and "pe_" would find all three.
    for (const char* name : {"Smith!John", "smithson!Al", "Smith!Anne", "Smyth!Jo", "Pe%ter!Ann", "Pe_ter!Ann",
                             "Peter!Ann", "Smith!Jonas"})
        AddStaff(QString::fromLatin1(name));
    // Joanna fits "Smith, Jo" by name, so her absence from the results below shows that members
    // who have left are skipped.
    const qint32 left = AddStaff(QStringLiteral("Smith!Joanna"));
    StaffData().MarkAsLeft(left);
    // Upper and lower case count as equal for sorting too: "smithson!Al" comes before "Smyth!Jo",
    // although a plain byte order would put the small s last.
    const struct
    {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"smith", {"Smith!Anne", "Smith!John", "Smith!Jonas", "smithson!Al"}},
        {"Smith, Jo", {"Smith!John", "Smith!Jonas"}},
        {"Jo Smith", {"Smith!John", "Smith!Jonas"}},
        {"SM", {"Smith!Anne", "Smith!John", "Smith!Jonas", "smithson!Al", "Smyth!Jo"}},
        {"pe%", {"Pe%ter!Ann"}},
        {"pe_", {"Pe_ter!Ann"}},
        {"Smith, Z", {}},
    };
    for (const auto& c : cases) {
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(Names(), c.found) << c.typed << Messages().toStdString();
        // This holds for "Smith, Z" as well: a search without matches leaves the list open and
        // empty.
        EXPECT_EQ(m_search.ListState, 2) << c.typed;
        EXPECT_TRUE(m_search.ListVisible) << c.typed;
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(StaffSearchTest, TwentyFiveMatchesDrawTwentyOneRowsOfWhichTenAreLabelled)
{
    for (int i = 0; i < 25; ++i)
        AddStaff(QStringLiteral("Brown!%1").arg(QChar(u'A' + i)));
    // The 26th member is added last but sorts directly after "Brown!A", so the photo lands at
    // index 1 and survives the cut to 21 rows.
    StorePhoto(AddStaff(QStringLiteral("Brown!AA")));
    Type(QStringLiteral("brown"));
    ASSERT_EQ(m_search.Matches().size(), StaffSearchModel::MaximumMatches);
    EXPECT_EQ(m_search.Matches().at(0).storedName, QStringLiteral("Brown!A"));
    EXPECT_EQ(m_search.Matches().at(1).storedName, QStringLiteral("Brown!AA"));
    // The photo mark goes only before the member with a stored photo.
    for (int i = 0; i < m_search.Matches().size(); ++i)
        EXPECT_EQ(m_search.Matches().at(i).hasPhoto, i == 1) << i;

    QStringList labels;
    for (int i = 0; i < StaffSearchModel::MaximumMatches; ++i)
        labels << StaffSearchModel::RowLabel(i);
    // The labels are the digit keys that pick the rows, with 0 for the tenth. Rows 10 to 20 have
    // no digit left, which makes the 11 empty labels.
    EXPECT_EQ(labels.mid(0, 10), QStringList({" 1.", " 2.", " 3.", " 4.", " 5.", " 6.", " 7.", " 8.", " 9.", " 0."}));
    EXPECT_EQ(labels.mid(10), QStringList(11, QString()));

    // The drawn list: as high as its rows and a half, and the mark painted in the second row only.
    const QFont font = StaffSearchModel::ListFont(QFont());
    const int row = StaffSearchModel::RowHeight(font);
    EXPECT_GE(row, 18);
    const int height = StaffSearchModel::ListHeight(font, int(m_search.Matches().size()));
    // The half row is an integer division: a row height of 19 gives 21 * 19 + 9 = 408.
    EXPECT_EQ(height, 21 * row + row / 2);
    // A new QImage has undefined pixels, so the zero counts below rely on Draw painting the
    // background as well.
    QImage list(300, height, QImage::Format_RGB32);
    QPainter painter(&list);
    StaffSearchModel::Draw(painter, font, list.width(), m_search.Matches());
    painter.end();
    // Counts the coloured pixels in the 16 leftmost columns of a row. Black, white and grey have
    // saturation 0, so plain text on a plain ground adds nothing.
    const auto markPixels = [&](int rowIndex) {
        int coloured = 0;
        for (int y = rowIndex * row; y < (rowIndex + 1) * row; ++y)
            for (int x = 0; x < 16; ++x)
                coloured += QColor(list.pixel(x, y)).saturation() > 60 ? 1 : 0;
        return coloured;
    };
    EXPECT_GT(markPixels(1), 10);
    EXPECT_EQ(markPixels(0), 0);
    EXPECT_EQ(markPixels(2), 0);
}

TEST_P(StaffSearchTest, TheFirstMatchCompletesTheSearchBox)
{
    AddStaff(QStringLiteral("Smith!John"));
    // The completion is selected from the end of the typed part: "smi" is 3 characters and "Smith,
    // John" 11, so 8 are selected. "Jo " completes nothing and leaves the cursor at its end.
    const struct
    {
        bool upperCase;
        const char* typed;
        Box shown;
    } cases[] = {
        {false, "smi", {"Smith, John", 3, 8}},      {true, "smi", {"SMITH, JOHN", 3, 8}},
        {false, "Smith, J", {"Smith, John", 8, 3}}, {false, "Jo ", {"Jo ", 3, 0}},
        {false, "jo", {"Jones, Mary", 2, 9}},
    };
    for (const auto& c : cases) {
        // UppercaseNames is shared program state and is reset after the loop. An ASSERT inside the
        // loop would return early and leave it set for later tests.
        LobbrixState::Program().UppercaseNames = c.upperCase;
        m_search.TextChanged({});
        const QString typed = QString::fromUtf8(c.typed);
        Type(typed);
        EXPECT_EQ(m_search.Box().text, c.shown.text) << c.typed;
        EXPECT_EQ(m_search.Box().selectionStart, c.shown.selectionStart) << c.typed;
        EXPECT_EQ(m_search.Box().selectionLength, c.shown.selectionLength) << c.typed;
    }
    LobbrixState::Program().UppercaseNames = false;

    // Backspace over a completion takes the typed part's last character and completes again.
    Type(QStringLiteral("smit"));
    ASSERT_EQ(m_search.Box().selectionStart, 4);
    // Removing only the selection would leave "smit", which completes to the same name again. The
    // model therefore shortens the typed part to "smi", and the selection starts at 3.
    EXPECT_EQ(m_search.KeyPress(8, m_search.Box()), StaffSearchModel::KeyAnswer::Type);
    EXPECT_EQ(m_search.Box().text, QStringLiteral("Smith, John"));
    EXPECT_EQ(m_search.Box().selectionStart, 3);
}

TEST_P(StaffSearchTest, KeysPickMatchesAndDigitsAreNeverTyped)
{
    const qint32 john = AddStaff(QStringLiteral("Smith!John"));
    const qint32 anne = AddStaff(QStringLiteral("Smith!Anne"));
    QList<qint32> shown;
    int beeps = 0;
    // Both callbacks refer to locals of this test, while m_search lives until the fixture is
    // destroyed, so nothing may trigger them after the test body.
    m_search.StaffShown = [&](qint32 id) { shown << id; };
    m_search.Beep = [&] { ++beeps; };
    m_search.Open(m_host);
    EXPECT_EQ(m_search.SelectedId, m_host);

    // No list: a digit is dropped and picks nothing.
    EXPECT_EQ(m_search.KeyPress('1', {}), StaffSearchModel::KeyAnswer::Drop);
    EXPECT_EQ(m_search.SelectedId, m_host);
    // Without a list the digit is dropped silently. With a list open, a digit beyond the last row
    // beeps, as '3' does below.
    EXPECT_EQ(beeps, 0);

    Type(QStringLiteral("smith"));
    ASSERT_EQ(m_search.Matches().size(), 2);
    EXPECT_EQ(m_search.KeyPress('3', m_search.Box()), StaffSearchModel::KeyAnswer::Drop);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(m_search.SelectedId, m_host);
    // Anne sorts before John, so '2' is John although he was added first. A pick also empties the
    // box and closes the list, so the text is typed again before the next one.
    EXPECT_EQ(m_search.KeyPress('2', m_search.Box()), StaffSearchModel::KeyAnswer::Drop);
    EXPECT_EQ(m_search.SelectedId, john);
    EXPECT_TRUE(m_search.Box().text.isEmpty());
    EXPECT_FALSE(m_search.ListVisible);
    EXPECT_EQ(m_search.ListState, 0);

    // Enter picks the first match; the mouse picks by row, not below the last.
    Type(QStringLiteral("smith"));
    EXPECT_EQ(m_search.KeyPress(13, m_search.Box()), StaffSearchModel::KeyAnswer::Drop);
    EXPECT_EQ(m_search.SelectedId, anne);
    Type(QStringLiteral("smith"));
    const int row = StaffSearchModel::RowHeight(StaffSearchModel::ListFont(QFont()));
    // This point lies just under the second row, in the spare half row of the list's height. It
    // picks nothing and leaves the list open for the next click.
    m_search.MouseUp(2 * row + 1);
    EXPECT_EQ(m_search.SelectedId, anne);
    m_search.MouseUp(row + 1);
    EXPECT_EQ(m_search.SelectedId, john);
    // The first entry comes from Open. Dropped digits and the click below the last row add none.
    EXPECT_EQ(shown, QList<qint32>({m_host, john, anne, john}));

    // Escape empties the box; Cancel gives -1.
    Type(QStringLiteral("smith"));
    EXPECT_EQ(m_search.KeyPress(27, m_search.Box()), StaffSearchModel::KeyAnswer::Drop);
    EXPECT_TRUE(m_search.Box().text.isEmpty());
    EXPECT_FALSE(m_search.ListVisible);
    EXPECT_EQ(m_search.KeyPress('a', m_search.Box()), StaffSearchModel::KeyAnswer::Type);
    m_search.Cancel();
    EXPECT_EQ(m_search.SelectedId, -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffSearchTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
