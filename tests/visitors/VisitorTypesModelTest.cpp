// The visitor-type administration window's model: the 64-type limit, what Apply saves, deleting
// types still in use, the layout file's stored name and the preview, on both engines.
#include "visitors/VisitorTypesModel.h"
#include "database/DatabaseFixture.h"
#include "database/LbxAdminDatabase.h"
#include "layout/Layout.h"
#include "rendering/RenderingElementKinds.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"
#include "visitors/PreviewExpressionAdapter.h"
#include "visitors/VisitorTypeTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A pass folder of its own with one readable layout, "pass.bnl".
class PassFolderScope
{
public:
    // Points the program's pass folder at a temporary folder for as long as the object lives. The
    // folder and its layout are written here, so a test can choose "pass.bnl" without touching the
    // real pass folder.
    PassFolderScope()
    {
        RenderingElementKinds::Install();
        // Creates "passes" and "below" in one call, since mkpath makes the missing parents too.
        QDir(m_folder.path()).mkpath(QStringLiteral("passes/below"));
        QDir(m_folder.path()).mkpath(QStringLiteral("elsewhere"));
        // The pass folder is program-wide state, so the old value has to be taken before it is
        // overwritten.
        m_oldPassFolder = LobbrixState::Program().PassFolder;
        LobbrixState::Program().PassFolder = Path(QStringLiteral("passes/"));
        Layout().SaveTo(Path(QStringLiteral("passes/pass.bnl")));
    }
    // The body runs before the members are destroyed, so the program stops using the folder before
    // QTemporaryDir deletes it.
    ~PassFolderScope() { LobbrixState::Program().PassFolder = m_oldPassFolder; }

    QString Path(const QString& relative) const { return m_folder.filePath(relative); }
    void WriteLayout(const QString& relative) const { Layout().SaveTo(Path(relative)); }

private:
    QTemporaryDir m_folder;
    QString m_oldPassFolder;
};

TEST(VisitorTypesLayoutChoice, BareNameOnlyDirectlyInThePassFolder)
{
    PassFolderScope folders;
    folders.WriteLayout(QStringLiteral("passes/below/deep.bnl"));
    folders.WriteLayout(QStringLiteral("elsewhere/other.bnl"));
    // Differs from "passes" only in its first letter, and so is a second folder only where the
    // file system tells case apart.
    QDir(folders.Path(QString())).mkpath(QStringLiteral("Passes"));
    folders.WriteLayout(QStringLiteral("Passes/pass.bnl"));
    // The existing folder comes first and the new link second. It is fatal on failure, because the
    // link case below would otherwise test nothing.
    ASSERT_TRUE(QFile::link(folders.Path(QStringLiteral("passes")), folders.Path(QStringLiteral("linked"))));
    struct Case
    {
        QString chosen;
        QString stored;
    };
    // The stored name is bare only if the chosen file's folder, once links and ".." are resolved,
    // is the pass folder itself. "passes/below" lies inside it but is not the same folder, so that
    // choice keeps its full path.
    const Case cases[] = {
        {folders.Path(QStringLiteral("passes/pass.bnl")), QStringLiteral("pass.bnl")},
        // The same folder reached through a link or "..".
        {folders.Path(QStringLiteral("linked/pass.bnl")), QStringLiteral("pass.bnl")},
        {folders.Path(QStringLiteral("passes/below/../pass.bnl")), QStringLiteral("pass.bnl")},
        {folders.Path(QStringLiteral("passes/below/deep.bnl")), folders.Path(QStringLiteral("passes/below/deep.bnl"))},
        {folders.Path(QStringLiteral("elsewhere/other.bnl")), folders.Path(QStringLiteral("elsewhere/other.bnl"))},
        // File names are case-sensitive: another folder, whatever its letters.
        {folders.Path(QStringLiteral("Passes/pass.bnl")), folders.Path(QStringLiteral("Passes/pass.bnl"))},
    };
    for (const Case& c : cases) {
        VisitorTypesModel model;
        ASSERT_TRUE(model.AddType(QStringLiteral("Contractor")));
        // ChooseLayout works on the selected type, and adding a type does not select it.
        model.Select(0);
        model.ChooseLayout(c.chosen);
        EXPECT_EQ(model.Type(0).Filename(), c.stored) << c.chosen.toStdString();
        EXPECT_FALSE(model.PreviewProblemVisible()) << c.chosen.toStdString();
        EXPECT_FALSE(model.Preview().isNull()) << c.chosen.toStdString();
        EXPECT_EQ(model.ChangedIds(), QList<qint16>{-1}) << "a new type is recorded once";
    }
}

TEST(VisitorTypesLayoutChoice, AMissingLayoutShowsTheProblemUntilAReadableOneIsSelected)
{
    PassFolderScope folders;
    VisitorTypesModel model;
    ASSERT_TRUE(model.AddType(QStringLiteral("Missing")));
    ASSERT_TRUE(model.AddType(QStringLiteral("Readable")));
    model.Select(1);
    model.ChooseLayout(folders.Path(QStringLiteral("passes/pass.bnl")));
    // This type never had a layout chosen, so there is no file to preview.
    model.Select(0);
    EXPECT_TRUE(model.PreviewProblemVisible());
    // The problem belongs to the selection, not to the model: going back to the type with a layout
    // clears it and brings the preview back.
    model.Select(1);
    EXPECT_FALSE(model.PreviewProblemVisible());
    EXPECT_FALSE(model.Preview().isNull());
}

class VisitorTypesModelTest : public DatabaseTest
{
protected:
    // The tests count only the types they make: the built-in one is taken away first.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (!HasFatalFailure())
            Connection().ExecuteText(QStringLiteral("DELETE FROM VisitorTypes"));
    }
    // Writes straight to the database, past the model, so a model shows the type only after its
    // next Load. The layout is the one PassFolderScope wrote, and 2 is the starting validity that
    // the tests on saving compare with.
    qint16 StoredType(const QString& name)
    {
        VisitorType type;
        type.Name = name;
        type.SetFilename(QStringLiteral("pass.bnl"));
        type.ValidFor = 2;
        EXPECT_TRUE(type.Save()) << Messages().toStdString();
        return type.Id;
    }
    // Gives -1 for a name not in the list. Tests look the index up afresh, because Apply reads the
    // list again and positions may change.
    int IndexOf(const VisitorTypesModel& model, const QString& name) const
    {
        return static_cast<int>(model.Names().indexOf(name));
    }
    // Counts rows rather than looking for one, so a type saved twice shows up as 2.
    qint64 TypesNamed(const QString& name)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM VisitorTypes WHERE Name = ?"), {name}).ToLong();
    }

    // Built with the fixture, before SetUp runs, so each test has its own pass folder from the
    // start.
    PassFolderScope m_folders;
};

using BuiltInVisitorTypeTest = DatabaseTest;

// Runs on the plain database fixture, because SetUp in VisitorTypesModelTest deletes the very type
// this test is about.
TEST_P(BuiltInVisitorTypeTest, ANewDatabaseListsTheBuiltInTypeWhichSavesAndStaysWhileVisitorsHaveIt)
{
    PassFolderScope folders;
    VisitorTypesModel model;
    model.Load();
    ASSERT_EQ(model.Names(), QStringList{QStringLiteral("Visitor")});
    EXPECT_EQ(model.Type(0).Id, VisitorTypeTable::BuiltInId);
    EXPECT_EQ(model.Type(0).Filename(), QStringLiteral("lbx.bnl"));

    // Edited and saved like any other type.
    VisitorType edited = model.Type(0);
    edited.ValidFor = 6;
    // Saves a copy directly and not through Apply, so the model has to Load before it shows the 6.
    ASSERT_TRUE(edited.Save()) << Messages().toStdString();
    model.Load();
    EXPECT_EQ(model.Type(0).ValidFor, 6);

    // The visitors made before the site had types keep it.
    AddVisitor(QStringLiteral("Smith!John"));
    model.Select(0);
    // The visitor was added without naming a type and still counts as a user of the built-in one,
    // so the delete is refused. The Load that follows shows that the row is still stored.
    EXPECT_EQ(model.DeleteSelected(), VisitorTypesModel::DeleteOutcome::InUse);
    model.Load();
    EXPECT_EQ(model.Names(), QStringList{QStringLiteral("Visitor")});
}

INSTANTIATE_TEST_SUITE_P(Engines, BuiltInVisitorTypeTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);

TEST_P(VisitorTypesModelTest, SixtyFourTypesAreTheLimit)
{
    // Stops one short of the limit, so that a single further type reaches it.
    for (int i = 1; i <= 63; ++i)
        StoredType(QStringLiteral("Type %1").arg(i));
    VisitorTypesModel model;
    model.Load();
    // The model lists stored rows only. It does not supply the built-in type as the program-wide
    // table does, or this would be 64.
    ASSERT_EQ(model.Count(), 63);
    EXPECT_TRUE(model.CanAdd());
    EXPECT_FALSE(model.CanApply());
    EXPECT_FALSE(model.TypeControlsEnabled());

    EXPECT_TRUE(model.AddType(QStringLiteral("Sixty-four")));
    EXPECT_FALSE(model.CanAdd());
    // A refused add leaves the list at 64.
    EXPECT_FALSE(model.AddType(QStringLiteral("Sixty-five")));
    EXPECT_EQ(model.Count(), 64);
    EXPECT_EQ(model.Selected(), -1) << "the new type is not selected";

    // Deleting the new, unsaved type only takes it off the list, and Apply is as it was before
    // the type was added.
    EXPECT_TRUE(model.CanApply());
    // New types go to the end, so the 64th is at index 63.
    model.Select(63);
    EXPECT_TRUE(model.TypeControlsEnabled());
    EXPECT_EQ(model.DeleteSelected(), VisitorTypesModel::DeleteOutcome::Removed);
    EXPECT_FALSE(model.CanApply());
    EXPECT_TRUE(model.CanAdd());
    EXPECT_EQ(model.Selected(), -1);
    // The added type lived only in the model, so the database still holds the 63 stored at the
    // start.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM VisitorTypes")).ToLong(), 63);
}

TEST_P(VisitorTypesModelTest, ApplySavesOnlyNewAndTouchedTypes)
{
    const qint16 touched = StoredType(QStringLiteral("Touched"));
    const qint16 untouched = StoredType(QStringLiteral("Untouched"));
    VisitorTypesModel model;
    model.Load();
    // Changed behind the window's back: saving the untouched type would undo this.
    Connection().ExecuteText(QStringLiteral("UPDATE VisitorTypes SET DefaultPeriod = 9 WHERE Type = ?"),
                             {qint32(untouched)});

    // A name of blanks only is refused, while blanks around a real name are trimmed: the type is
    // stored as "Courier" below.
    EXPECT_FALSE(model.AddType(QStringLiteral("   ")));
    EXPECT_TRUE(model.AddType(QStringLiteral("  Courier  ")));
    model.Select(IndexOf(model, QStringLiteral("Touched")));
    model.SetFlag(VisitorTypesModel::PeriodCanVary, true);
    model.SetFlag(VisitorTypesModel::PeriodCanVary, false);
    model.SetFlag(VisitorTypesModel::SilentLoginAny, true);
    // The index counts from 0 and the codes from 1, so index 5 stores code 6.
    model.SetValidForIndex(5);
    // Four edits to the touched type leave one entry. The -1 is the new type's id until it is
    // saved, and it comes first because the type was added before the edits.
    EXPECT_EQ(model.ChangedIds(), (QList<qint16>{-1, touched})) << "each id once";
    EXPECT_TRUE(model.CanApply());
    // A second new type, deleted before it is saved, takes back only its own change.
    EXPECT_TRUE(model.AddType(QStringLiteral("Gone")));
    model.Select(IndexOf(model, QStringLiteral("Gone")));
    EXPECT_EQ(model.DeleteSelected(), VisitorTypesModel::DeleteOutcome::Removed);
    // Both new types had the id -1, so removing one must not take away the -1 that still stands
    // for "Courier".
    EXPECT_EQ(model.ChangedIds(), (QList<qint16>{-1, touched}));
    // The delete cleared the selection. Selecting again gives Apply a selection to clear, which is
    // checked after it.
    model.Select(IndexOf(model, QStringLiteral("Touched")));

    // Apply saves the pending types, empties the pending list, reads the types again and drops the
    // selection.
    ASSERT_TRUE(model.Apply()) << Messages().toStdString();
    EXPECT_TRUE(model.ChangedIds().isEmpty());
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_EQ(model.Names(),
              (QStringList{QStringLiteral("Touched"), QStringLiteral("Untouched"), QStringLiteral("Courier")}));

    VisitorType stored;
    stored.InitFromId(touched);
    EXPECT_EQ(stored.ValidFor, 6);
    EXPECT_TRUE(stored.CanAutoLoginAnyTime);
    EXPECT_FALSE(stored.PeriodCanVary);
    stored.InitFromId(untouched);
    EXPECT_EQ(stored.ValidFor, 9) << "the untouched type was saved";

    // The new type, never selected, is stored with its defaults.
    stored.InitFromId(model.Type(2).Id);
    EXPECT_EQ(stored.Name, QStringLiteral("Courier"));
    EXPECT_EQ(stored.Filename(), QString());
    // A type made in the window starts at 0 and is stored that way; the default of 1 applies only
    // when the column is NULL.
    EXPECT_EQ(stored.ValidFor, 0);
    EXPECT_FALSE(stored.PeriodCanVary || stored.DontAutoPrint || stored.CanAutoLogout || stored.CanAutoLogin ||
                 stored.CanAutoLoginAnyTime || stored.ExcludeHolidays);

    // The program-wide table was read again; it holds the built-in type besides.
    ASSERT_NE(LbxBAS::FindVisitorType(model.Type(2).Id), nullptr);
    // Three stored types and the built-in one, which the table adds because its row was deleted in
    // SetUp.
    EXPECT_EQ(VisitorTypeTable::Program().Count(), 4);
}

TEST_P(VisitorTypesModelTest, ATypeSavedAtAnotherDeskIsToldAndKeepsTheValuesChosen)
{
    struct Case
    {
        const char* name;
        bool writeMine;
        qint16 validFor;
        bool silentLogin;
    };
    // Desk B loaded a validity of 2 and switches silent login on. Keeping theirs leaves desk A's 4
    // and drops the login; writing mine puts back the 2 along with the login.
    const Case cases[] = {{"theirs kept", false, 4, false}, {"mine written over theirs", true, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case names its type after itself, so the second run gets a row of its own beside
        // the first one's.
        const qint16 id = StoredType(QString::fromLatin1(c.name));
        VisitorTypesModel deskA;
        VisitorTypesModel deskB;
        deskA.Load();
        // Both desks load before either saves, so desk B still holds 2 when desk A stores 4.
        deskB.Load();
        deskA.Select(IndexOf(deskA, QString::fromLatin1(c.name)));
        // Index 3 is code 4, the "4" in the question that desk B gets.
        deskA.SetValidForIndex(3);
        ASSERT_TRUE(deskA.Apply()) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

        deskB.Select(IndexOf(deskB, QString::fromLatin1(c.name)));
        deskB.SetFlag(VisitorTypesModel::SilentLogin, true);
        m_notifier.SetAnswer(c.writeMine);
        // Apply returns true under both answers: keeping the other desk's values is a finished
        // save here, whereas the visitor editor's SaveData returns false for it.
        ASSERT_TRUE(deskB.Apply()) << Messages().toStdString();
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().front().text.contains(QStringLiteral("Valid for: \"4\" (was \"2\")")))
            << Messages().toStdString();
        VisitorType stored;
        stored.InitFromId(id);
        EXPECT_EQ(stored.ValidFor, c.validFor);
        EXPECT_EQ(stored.CanAutoLogin, c.silentLogin);
        // Looked up after Apply, so it is the type as the model holds it now and not the copy that
        // was edited.
        const VisitorType& shown = deskB.Type(IndexOf(deskB, QString::fromLatin1(c.name)));
        EXPECT_EQ(shown.ValidFor, c.validFor) << "desk B shows what is stored";
        EXPECT_EQ(shown.CanAutoLogin, c.silentLogin);
        m_notifier.Clear();
    }
}

TEST_P(VisitorTypesModelTest, ATypeDeletedAtAnotherDeskIsNotMadeAgain)
{
    const qint16 id = StoredType(QStringLiteral("Courier"));
    VisitorTypesModel deskA;
    VisitorTypesModel deskB;
    deskA.Load();
    deskB.Load();
    deskA.Select(IndexOf(deskA, QStringLiteral("Courier")));
    // Deleting a stored type removes its row at once, without an Apply, so desk B's copy is out of
    // date from here on.
    ASSERT_EQ(deskA.DeleteSelected(), VisitorTypesModel::DeleteOutcome::Removed);
    deskB.Select(IndexOf(deskB, QStringLiteral("Courier")));
    deskB.SetValidForIndex(3);
    // Nothing is written, yet Apply counts as done: the operator has been told and the type leaves
    // desk B's list.
    ASSERT_TRUE(deskB.Apply()) << Messages().toStdString();
    EXPECT_EQ(Messages(), QStringLiteral("Saved at Another Desk: Courier has been deleted at another desk. Your "
                                         "changes have not been saved."));
    // Looks for the old id, as a save that simply wrote its record could have brought the row back
    // under it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM VisitorTypes WHERE Type = ?"), {qint32(id)}).ToLong(), 0);
    EXPECT_EQ(IndexOf(deskB, QStringLiteral("Courier")), -1);
}

TEST_P(VisitorTypesModelTest, ApplyAgainAfterAFailedSaveMakesNoTypeTwice)
{
    // The database refuses one of the names.
    if (IsPostgres())
        Connection().ExecuteText(
            QStringLiteral("ALTER TABLE VisitorTypes ADD CONSTRAINT NoBroken CHECK (Name <> 'Broken')"));
    else
        Connection().ExecuteText(QStringLiteral("CREATE TRIGGER NoBroken BEFORE INSERT ON VisitorTypes WHEN NEW.Name = "
                                                "'Broken' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    VisitorTypesModel model;
    model.Load();
    // Types are saved in list order, so this one is stored, the next is refused and the third is
    // never reached.
    ASSERT_TRUE(model.AddType(QStringLiteral("First")));
    ASSERT_TRUE(model.AddType(QStringLiteral("Broken")));
    ASSERT_TRUE(model.AddType(QStringLiteral("Last")));
    EXPECT_FALSE(model.Apply());
    EXPECT_EQ(model.Count(), 3) << "the list is not read again";
    EXPECT_GT(model.Type(0).Id, 0) << "the saved type took its id";
    EXPECT_EQ(TypesNamed(QStringLiteral("Last")), 0) << "the types after the failure are not saved";

    if (IsPostgres())
        Connection().ExecuteText(QStringLiteral("ALTER TABLE VisitorTypes DROP CONSTRAINT NoBroken"));
    else
        Connection().ExecuteText(QStringLiteral("DROP TRIGGER NoBroken"));
    // "First" took its own id in the failed run, so this Apply does not add it again. "Broken" and
    // "Last" are still new and are stored now.
    ASSERT_TRUE(model.Apply()) << Messages().toStdString();
    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Broken"), QStringLiteral("Last")})
        EXPECT_EQ(TypesNamed(name), 1) << name.toStdString();
    EXPECT_EQ(model.Count(), 3);
}

TEST_P(VisitorTypesModelTest, ATypeInUseIsNotDeleted)
{
    struct Case
    {
        int visitors;
        VisitorTypesModel::DeleteOutcome outcome;
        qint64 typesLeft;
    };
    // The case in use runs first and leaves its type behind, so it has to clean up before the
    // second case starts.
    const Case cases[] = {
        {2, VisitorTypesModel::DeleteOutcome::InUse, 1},
        {0, VisitorTypesModel::DeleteOutcome::Removed, 0},
    };
    for (const Case& c : cases) {
        const qint16 id = StoredType(QStringLiteral("Contractor"));
        for (int i = 0; i < c.visitors; ++i) {
            const qint32 visitor = AddVisitor(QStringLiteral("Visitor %1").arg(i));
            // AddVisitor takes no type here, so the visitor is moved to the new one by hand.
            Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"), {qint32(id), visitor});
        }
        VisitorTypesModel model;
        model.Load();
        // Index 0 is the right type only because it is the single row in the table.
        model.Select(0);
        // Leaves a change pending, so that the checks below can tell whether the delete kept it or
        // dropped it.
        model.SetFlag(VisitorTypesModel::DontAutoPrint, true);
        EXPECT_EQ(model.DeleteSelected(), c.outcome) << c.visitors;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM VisitorTypes WHERE Type = ?"), {qint32(id)}).ToLong(),
                  c.typesLeft)
            << c.visitors;
        EXPECT_EQ(model.Count(), int(c.typesLeft)) << c.visitors;
        if (c.outcome == VisitorTypesModel::DeleteOutcome::InUse) {
            EXPECT_EQ(model.InUseCount(), c.visitors);
            EXPECT_EQ(model.Selected(), 0) << "the type stays selected";
            // A refused delete must not lose the edit: the type is still there to be saved.
            EXPECT_EQ(model.ChangedIds(), QList<qint16>{id});
            // Clears visitors and types, so that the second case finds its own type at index 0 and
            // counts only its own rows.
            Connection().ExecuteText(QStringLiteral("DELETE FROM Visitor"));
            Connection().ExecuteText(QStringLiteral("DELETE FROM VisitorTypes"));
        } else {
            EXPECT_EQ(model.Selected(), -1);
            EXPECT_TRUE(model.ChangedIds().isEmpty()) << "a deleted type is no longer pending";
        }
    }
}

TEST_P(VisitorTypesModelTest, PreviewFieldsWithoutAVisitor)
{
    struct Case
    {
        QString field;
        QString value;
    };
    // Field names are matched whatever their case, as "staffswipe" shows. "SWIPE" gives a sample
    // number and the three longer swipe fields a fixed text. "0" gives its own number in brackets,
    // while "1" and the ordinary visitor fields are empty.
    const Case cases[] = {
        {QStringLiteral("SWIPE"), QStringLiteral("9900000001")},
        {QStringLiteral("staffswipe"), QStringLiteral("Not Supported")},
        {QStringLiteral("VisitorSwipe"), QStringLiteral("Not Supported")},
        {QStringLiteral("TRANSACTIONSWIPE"), QStringLiteral("Not Supported")},
        {QStringLiteral("0"), QStringLiteral("[0]")},
        {QStringLiteral("NAME"), QString()},
        {QStringLiteral("COMPANY"), QString()},
        {QStringLiteral("1"), QString()},
    };
    PreviewExpressionAdapter adapter;
    for (const Case& c : cases) {
        // A field counts as existing even when the preview has no value for it, so an empty value
        // and an unknown field are different things.
        EXPECT_TRUE(adapter.ExpressionAdapter_DoesVariableExist(c.field));
        EXPECT_EQ(adapter.ExpressionAdapter_GetVariableValue(c.field).ToText(), c.value) << c.field.toStdString();
    }

    // The location: nothing before start-up has finished, then the company name or "Unknown".
    const bool started = LobbrixState::Program().StartupComplete;
    // This flag is program-wide. It is saved above and put back at the end, and the checks in
    // between do not stop the test on failure, so the last line is reached.
    LobbrixState::Program().StartupComplete = false;
    EXPECT_TRUE(adapter.ExpressionAdapter_GetVariableValue(QStringLiteral("LOCATION")).IsEmpty());
    LobbrixState::Program().StartupComplete = true;
    // Start-up is complete but no company name has been stored yet, which gives the fallback.
    EXPECT_EQ(adapter.ExpressionAdapter_GetVariableValue(QStringLiteral("LOCATION")).ToText(),
              QStringLiteral("Unknown"));
    LbxAdminDatabase admin;
    admin.Init(Db());
    // The same adapter gives the new name on its next call, so the "Unknown" it gave before was
    // not kept.
    admin.SetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Acme Widgets"));
    EXPECT_EQ(adapter.ExpressionAdapter_GetVariableValue(QStringLiteral("location")).ToText(),
              QStringLiteral("Acme Widgets"));
    LobbrixState::Program().StartupComplete = started;
}

// Applies to the tests on the database fixture only; the VisitorTypesLayoutChoice tests are plain
// ones and run once, without an engine.
INSTANTIATE_TEST_SUITE_P(Engines, VisitorTypesModelTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
