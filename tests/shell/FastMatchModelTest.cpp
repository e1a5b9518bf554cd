// The main screen's find-as-you-type on both engines: how a text splits, the completion and its
// selection, Backspace over a completion, "+" and a click on "New Visitor", the 21-row limit and
// the digit keys, the beep, and the staff list that ends at the first surname that no longer
// fits. Searches run the database's own FindVisitor and FindStaff.
#include "FrontDeskTest.h"

#include "shell/FastMatchModel.h"

#include <vector>

namespace {

using Kind = FastMatchModel::Kind;
using KeyAnswer = FastMatchModel::KeyAnswer;

class FastMatchModelTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        if (HasFatalFailure())
            return;
        m_finder.Chosen = [this](Kind kind, qint32 id) { chosen.push_back({kind, id}); };
        m_finder.AddVisitor = [this](const QString& name) { added.push_back(name); };
        m_finder.Beep = [this] { ++beeps; };
    }

    qint32 Visitor(const QString& surname, const QString& forename, const QString& company = QString())
    {
        return Connection()
            .ExecuteText(QStringLiteral("INSERT INTO Visitor (Name, Surname, Forename, Company) VALUES (?, ?, ?, ?) "
                                        "RETURNING Id"),
                         {surname + u'!' + forename, surname, forename, company})
            ->Field(0)
            .ToLong();
    }
    // Types the text as the operator would, one character after another.
    void Type(Kind box, const QString& text)
    {
        for (QChar c : text) {
            FastMatchModel::BoxState state = m_finder.Box(box);
            if (m_finder.KeyPress(box, c.unicode(), state) == KeyAnswer::Drop)
                continue;
            const QString typed = state.text.left(state.selectionStart) + c +
                                  state.text.mid(state.selectionStart + state.selectionLength);
            m_finder.TextChanged(box, {typed, int(state.selectionStart + 1), 0});
        }
    }
    KeyAnswer Key(Kind box, int code) { return m_finder.KeyPress(box, code, m_finder.Box(box)); }

    FastMatchModel m_finder;
    std::vector<std::pair<Kind, qint32>> chosen;
    std::vector<QString> added;
    int beeps = 0;
};

TEST_P(FastMatchModelTest, TheTextSplitsIntoSurnameAndForename)
{
    struct Case
    {
        const char* text;
        const char* surname;
        const char* forename;
    };
    const Case cases[] = {
        {"smith, jo", "smith", "jo"},
        {"jo smith", "smith", "jo"},
        {"smith", "smith", ""},
        {", jo", "", "jo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_finder.TextChanged(Kind::Visitors, {QString::fromLatin1(c.text), 0, 0});
        EXPECT_EQ(m_finder.LastSearch().surname, QString::fromLatin1(c.surname));
        EXPECT_EQ(m_finder.LastSearch().forename, QString::fromLatin1(c.forename));
    }
}

TEST_P(FastMatchModelTest, CompletesWithTheFirstMatchAndBackspaceTakesItBack)
{
    const qint32 ann = Visitor(QStringLiteral("Smithers"), QStringLiteral("Ann"), QStringLiteral("Acme"));
    Type(Kind::Visitors, QStringLiteral("smi"));
    const FastMatchModel::BoxState& box = m_finder.Box(Kind::Visitors);
    EXPECT_EQ(box.text, QStringLiteral("Smithers, Ann"));
    EXPECT_EQ(box.selectionStart, 3);
    EXPECT_EQ(box.text.mid(box.selectionStart, box.selectionLength), QStringLiteral("thers, Ann"));
    EXPECT_TRUE(m_finder.Visible());
    EXPECT_EQ(m_finder.Holds(), Kind::Visitors);

    // Typing on replaces the completed part.
    Type(Kind::Visitors, QStringLiteral("t"));
    EXPECT_EQ(m_finder.LastSearch().surname, QStringLiteral("Smit"));
    // Backspace over the completion searches for the typed text less its last character.
    EXPECT_EQ(Key(Kind::Visitors, 8), KeyAnswer::Type);
    EXPECT_EQ(m_finder.LastSearch().surname, QStringLiteral("Smi"));
    Key(Kind::Visitors, 8);
    EXPECT_EQ(m_finder.LastSearch().surname, QStringLiteral("Sm"));

    // "+" passes the typed part; a click on "New Visitor" the whole completed text.
    m_finder.TextChanged(Kind::Visitors, {QStringLiteral("smi"), 3, 0});
    EXPECT_EQ(Key(Kind::Visitors, '+'), KeyAnswer::Drop);
    m_finder.TextChanged(Kind::Visitors, {QStringLiteral("smi"), 3, 0});
    m_finder.MouseUp(m_finder.NewVisitorLineTop() + 1);
    EXPECT_EQ(added, (std::vector<QString>{QStringLiteral("Smi"), QStringLiteral("Smithers, Ann")}));
    EXPECT_EQ(m_finder.Box(Kind::Visitors).text, QString());
    EXPECT_FALSE(m_finder.Visible());

    // A click on a row chooses it; Esc empties the box and hides the list.
    m_finder.TextChanged(Kind::Visitors, {QStringLiteral("smi"), 3, 0});
    m_finder.MouseUp(m_finder.RowHeight() / 2);
    EXPECT_EQ(chosen, (std::vector<std::pair<Kind, qint32>>{{Kind::Visitors, ann}}));
    m_finder.TextChanged(Kind::Visitors, {QStringLiteral("smi"), 3, 0});
    EXPECT_EQ(Key(Kind::Visitors, 27), KeyAnswer::Drop);
    EXPECT_FALSE(m_finder.Visible());
    EXPECT_EQ(m_finder.Holds(), Kind::None);
}

TEST_P(FastMatchModelTest, ThirtyMatchesDrawTwentyOneRowsAndDigitsPick)
{
    std::vector<qint32> ids;
    for (int i = 0; i < 30; ++i)
        ids.push_back(Visitor(QStringLiteral("Jones"), QStringLiteral("A%1").arg(i, 2, 10, QChar(u'0'))));
    // Digits and Enter before any search: nothing happens and nothing is typed.
    EXPECT_EQ(Key(Kind::Visitors, 13), KeyAnswer::Drop);
    EXPECT_EQ(Key(Kind::Visitors, '1'), KeyAnswer::Drop);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(beeps, 0);

    Type(Kind::Visitors, QStringLiteral("jones"));
    EXPECT_EQ(m_finder.Matches().size(), 21);
    EXPECT_EQ(Key(Kind::Visitors, '0'), KeyAnswer::Drop);
    Type(Kind::Visitors, QStringLiteral("jones"));
    Key(Kind::Visitors, '5');
    EXPECT_EQ(chosen, (std::vector<std::pair<Kind, qint32>>{{Kind::Visitors, ids.at(9)}, {Kind::Visitors, ids.at(4)}}));
    // The staff box's digits do nothing to the visitors' rows, but are still swallowed.
    Type(Kind::Visitors, QStringLiteral("jones"));
    EXPECT_EQ(Key(Kind::Staff, '1'), KeyAnswer::Drop);
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_P(FastMatchModelTest, MissingRowsBeep)
{
    Visitor(QStringLiteral("Brown"), QStringLiteral("Ann"));
    Visitor(QStringLiteral("Brown"), QStringLiteral("Bob"));
    Type(Kind::Visitors, QStringLiteral("brown"));
    Key(Kind::Visitors, '3');
    EXPECT_EQ(beeps, 1);
    // No match at all: only "New Visitor", Enter beeps, a click on it adds the typed text.
    m_finder.TextChanged(Kind::Visitors, {QStringLiteral("zzz"), 3, 0});
    EXPECT_TRUE(m_finder.Matches().isEmpty());
    EXPECT_EQ(m_finder.NewVisitorLineTop(), m_finder.RowHeight() / 2);
    Key(Kind::Visitors, 13);
    EXPECT_EQ(beeps, 2);
    m_finder.MouseUp(m_finder.NewVisitorLineTop() + 2);
    EXPECT_EQ(added, std::vector<QString>{QStringLiteral("zzz")});
    // No staff match: a strip half a row high, and Enter beeps.
    Type(Kind::Staff, QStringLiteral("zzz"));
    EXPECT_EQ(m_finder.ListHeight(), m_finder.RowHeight() / 2);
    Key(Kind::Staff, 13);
    EXPECT_EQ(beeps, 3);
    EXPECT_TRUE(chosen.empty());
}

TEST_P(FastMatchModelTest, StaffRowsEndAtTheFirstSurnameThatNoLongerFits)
{
    // Procedures that return every person in id order, so only the staff list itself stops.
    const QString engine = IsPostgres() ? QStringLiteral("POSTGRESQL") : QStringLiteral("SQLITE");
    for (const char* select : {"FindStaff FOR %1 @Surname nvarchar(50), @Forename nvarchar(50) AS\n"
                               "SELECT Id, Name, Tel, '' AS ImgLen FROM Staff ORDER BY Id",
                               "FindVisitor FOR %1 @Surname nvarchar(50), @Forename nvarchar(50) AS\n"
                               "SELECT Id, Name, Company, '' AS ImgLen FROM Visitor ORDER BY Id"})
        RunScript(QStringLiteral("CREATE PROCEDURE ") + QString::fromLatin1(select).arg(engine) +
                  QStringLiteral("\nGO\n"));
    for (const char* surname : {"Jones", "Jonas", "Kemp"})
        Visitor(QString::fromLatin1(surname), QStringLiteral("Al"));
    Type(Kind::Visitors, QStringLiteral("jon"));
    EXPECT_EQ(m_finder.Matches().size(), 3);

    const qint32 jones = AddStaff(QStringLiteral("Jones!Mary"));
    const qint32 jonas = AddStaff(QStringLiteral("Jonas!Pete"));
    AddStaff(QStringLiteral("Kemp!Sue"));
    AddStaff(QStringLiteral("Jonson!Al"));
    Type(Kind::Staff, QStringLiteral("jon"));
    ASSERT_EQ(m_finder.Matches().size(), 2);
    EXPECT_EQ(m_finder.Matches().at(0).id, jones);
    EXPECT_EQ(m_finder.Matches().at(1).id, jonas);
    EXPECT_EQ(m_finder.Holds(), Kind::Staff);
    Key(Kind::Staff, 13);
    EXPECT_EQ(chosen, (std::vector<std::pair<Kind, qint32>>{{Kind::Staff, jones}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, FastMatchModelTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
