// Finding a visitor by name or company, the shortcut digits, adding a new one, the duplicates
// choice and the two parts of a stored name.
#include "FrontDeskFixture.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "database/VisitorData.h"
#include "visitors/FindOrAddVisitorModel.h"

#include <QStringList>

namespace {

// Searches the fixture's visitors and some added ones through the model behind the find window,
// without showing it. Setting a box runs the search at once, and a digit, the plus key or Cancel
// then settles the result. Listed turns each match into one line of text, so order, shortcut and
// content are compared together. The duplicates model and the splitting of stored names are tested
// here too; the latter needs no database.
class FindOrAddVisitorTest : public FrontDeskTest
{
protected:
    static QStringList Listed(const FindOrAddVisitorModel& model)
    {
        // A match reads like "1.Smith/John/Acme"; one without a shortcut starts with the surname.
        QStringList listed;
        for (const FindOrAddVisitorModel::Match& match : model.Matches())
            listed << match.shortcut + match.surname + u'/' + match.forename + u'/' + match.company;
        return listed;
    }
};

TEST_P(FindOrAddVisitorTest, TheBoxesSearchByNameAndCompanyWithTypedTextBound)
{
    AddVisitor(QStringLiteral("Smithson!Jane"), QStringLiteral("Beta Ltd"));
    AddVisitor(QStringLiteral("Brown!Ann"), QStringLiteral("Acme Holdings"));
    AddVisitor(QStringLiteral("50%_Off!Sam"), QStringLiteral("A_me"));
    const qint32 deleted = AddVisitor(QStringLiteral("Smith!Joan"), QStringLiteral("Acme"));
    // Joan Smith of Acme would fit several of the searches below, but with this mark she must not
    // be listed in any of them.
    RunScript(QStringLiteral("UPDATE Visitor SET Deleted = CURRENT_TIMESTAMP WHERE Id = %1\nGO\n").arg(deleted));

    FindOrAddVisitorModel model(nullptr);
    model.Open(QString());
    EXPECT_TRUE(model.Matches().isEmpty());
    const struct
    {
        const char* name;
        const char* company;
        bool byCompany;
        QStringList listed;
    } cases[] = {
        {"smi", "", false, {"1.Smith/John/Acme", "2.Smithson/Jane/Beta Ltd"}},
        {"Smith, J", "", false, {"1.Smith/John/Acme", "2.Smithson/Jane/Beta Ltd"}},
        {"Jane Smith", "", false, {"1.Smithson/Jane/Beta Ltd"}},
        {"smith", "beta", false, {"1.Smithson/Jane/Beta Ltd"}},
        {"", "acme", true, {"1.Smith/John/Acme", "2.Brown/Ann/Acme Holdings"}},
        {"b", "acme", true, {"1.Brown/Ann/Acme Holdings"}},
        {"", "a_", true, {"1.50%_Off/Sam/A_me"}},
        {"%", "", false, {}},
        {"50%_", "", false, {"1.50%_Off/Sam/A_me"}},
    };
    // "Smith, J" also finds Jane Smithson, as both parts match from their beginning. "Jane Smith"
    // has no comma and is read with the forename first. "%" finds nothing and "a_" finds A_me but
    // not Acme, because both signs are taken as plain characters and not as wildcards.
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.name) + " / " + test.company);
        // The box set last decides which search makes the final list, so the order of the two
        // calls matters. By company, Smith of Acme comes before Brown of Acme Holdings, as the
        // company sorts ahead of the surname.
        if (test.byCompany) {
            model.SetName(QString::fromUtf8(test.name));
            model.SetCompany(QString::fromUtf8(test.company));
        } else {
            model.SetCompany(QString::fromUtf8(test.company));
            model.SetName(QString::fromUtf8(test.name));
        }
        EXPECT_EQ(Listed(model), test.listed) << Messages().toStdString();
    }
}

TEST_P(FindOrAddVisitorTest, ACompanyGivenSearchesAtOnceAndPhotosOfMoreThanTenBytesAreMarked)
{
    const qint32 small = AddVisitor(QStringLiteral("Adams!Tom"), QStringLiteral("Acme"));
    // Ten bytes still count as no photo and eleven as one, so the two visitors lie on either side
    // of the limit.
    VisitorData().SaveVisitorImage(QByteArray(10, 'x'), small);
    VisitorData().SaveVisitorImage(QByteArray(11, 'x'), m_visitor);
    FindOrAddVisitorModel model(nullptr);
    model.Open(QStringLiteral("Acme"));
    ASSERT_EQ(Listed(model), QStringList({"1.Adams/Tom/Acme", "2.Smith/John/Acme"})) << Messages().toStdString();
    EXPECT_FALSE(model.Matches()[0].photo);
    EXPECT_TRUE(model.Matches()[1].photo);
    EXPECT_EQ(model.Matches()[1].id, m_visitor);
}

TEST_P(FindOrAddVisitorTest, ShortcutDigitsPickOnlyListedMatches)
{
    // Makes Yak01 to Yak06 and Zed07 to Zed11. The two-digit numbers keep the order of the text
    // the same as the order of counting.
    for (int i = 1; i <= 11; ++i)
        AddVisitor(QStringLiteral("%1%2!A").arg(i <= 6 ? "Yak" : "Zed").arg(i, 2, 10, QLatin1Char('0')),
                   QStringLiteral("Zco"));
    FindOrAddVisitorModel model(nullptr);
    model.Open(QStringLiteral("Zco"));
    ASSERT_EQ(model.Matches().size(), 11);
    // The tenth match gets the digit 0 and the eleventh none, since the digits have run out.
    EXPECT_EQ(model.Matches()[9].shortcut, QStringLiteral("0."));
    EXPECT_TRUE(model.Matches()[10].shortcut.isEmpty());
    EXPECT_FALSE(model.KeyPressed(u'a'));
    EXPECT_TRUE(model.KeyPressed(u'0'));
    EXPECT_EQ(model.Result(), model.Matches()[9].id);

    // Five matches: "1" to "5" pick, "6" to "9" and "0" are typed.
    model.Open(QString());
    model.SetName(QStringLiteral("Zed"));
    ASSERT_EQ(model.Matches().size(), 5);
    for (const QChar key : QStringLiteral("67890")) {
        EXPECT_FALSE(model.KeyPressed(key)) << key.toLatin1();
    }
    // Opening again has cleared the earlier pick, and the five refused digits have not made a new
    // one.
    EXPECT_FALSE(model.Done());
    EXPECT_TRUE(model.KeyPressed(u'3'));
    EXPECT_TRUE(model.Done());
    EXPECT_EQ(model.Result(), model.Matches()[2].id);
    // The matches are Zed07 to Zed11, so the third is Zed09.
    EXPECT_EQ(model.Matches()[2].surname, QStringLiteral("Zed09"));
}

TEST_P(FindOrAddVisitorTest, PlusOpensTheEditorForANewVisitorAndACancelledOneKeepsTheWindowOpen)
{
    QStringList asked;
    qint32 answer = -1;
    // The answer is captured by reference, so the test can change what the editor returns between
    // two calls.
    FindOrAddVisitorModel model([&](const QString& name, const QString& company) {
        asked << name + u'/' + company;
        return answer;
    });
    model.Open(QStringLiteral("Acme"));
    model.SetName(QStringLiteral("Grey, Al"));
    // True means that the key was used up, not that the window is done: the editor answered -1, so
    // the search stays open.
    EXPECT_TRUE(model.KeyPressed(u'+'));
    EXPECT_FALSE(model.Done());
    EXPECT_EQ(model.Result(), 0);
    answer = 77;
    model.AddNewVisitor();
    EXPECT_TRUE(model.Done());
    EXPECT_EQ(model.Result(), 77);
    EXPECT_EQ(asked, QStringList({"Grey, Al/Acme", "Grey, Al/Acme"}));
    // Cancel also takes back a result that was already set.
    model.Cancel();
    EXPECT_EQ(model.Result(), 0);
}

TEST_P(FindOrAddVisitorTest, DuplicatesAreChosenOnlyAfterASelection)
{
    const qint32 other = AddVisitor(QStringLiteral("Smith!Jon"), QStringLiteral("Acme"));
    // -1 stands for pressing Use without a selection, 1 for choosing the second candidate.
    for (const int pick : {-1, 1}) {
        // Empty search texts match both visitors. The query is opened anew in each round, because
        // the model takes over the record set and leaves the caller's pointer empty.
        DBQuery query = Db().CreateQuery(QStringLiteral("FindVisitorByCompany"));
        for (const char* parameter : {"@Surname", "@Forename", "@Company"})
            query.AddStringParameter(QString::fromLatin1(parameter), QString(), 60);
        std::shared_ptr<RecordSet> candidates = query.OpenQuery();
        ASSERT_TRUE(candidates);
        DuplicateVisitorsModel model;
        model.Open(candidates);
        EXPECT_FALSE(candidates);
        ASSERT_EQ(model.Candidates(), QList<qint32>({m_visitor, other}));
        EXPECT_FALSE(model.UseEnabled());
        model.Use();
        EXPECT_EQ(model.Result(), -1);
        if (pick >= 0) {
            model.Select(pick);
            EXPECT_TRUE(model.UseEnabled());
            model.Use();
        }
        EXPECT_EQ(model.Result(), pick >= 0 ? other : -1);
    }
}

TEST(EditNameModelTest, PartsOfAStoredName)
{
    EXPECT_EQ(EditNameModel::Split(QStringLiteral("Smith")).surname, QStringLiteral("Smith"));
    EXPECT_EQ(EditNameModel::Split(QStringLiteral("Smith")).forename, QString());
    // The separator is written even when there is no forename, so splitting "Smith" and joining it
    // again gives "Smith!".
    EXPECT_EQ(EditNameModel::Join(EditNameModel::Split(QStringLiteral("Smith"))), QStringLiteral("Smith!"));
    EXPECT_EQ(EditNameModel::Split(QStringLiteral("De Vere!Anne Marie")).forename, QStringLiteral("Anne Marie"));
    // Blanks around each part are removed, but the two inside the forename are kept.
    EXPECT_EQ(EditNameModel::Join({QStringLiteral("  De Vere "), QStringLiteral(" Anne  Marie ")}),
              QStringLiteral("De Vere!Anne  Marie"));
}

// Covers only the tests of the fixture; the name test above is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, FindOrAddVisitorTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
