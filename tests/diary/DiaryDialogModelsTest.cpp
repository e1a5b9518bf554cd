// The entry dialog's and the theme editor's decisions against both engines: proposed times, the
// checks of "Save and Close", what is stored and what the caller's entry holds afterwards; the
// editor's default theme, new themes and saving.
#include "DiaryFixture.h"

#include "../foundation/SettingsSandbox.h"
#include "../shell/ScriptedInputBox.h"
#include "diary/DiaryAddItemModel.h"
#include "diary/DiaryThemeEditorModel.h"
#include "foundation/Registry.h"

namespace {

using DiaryAddItemTest = DiaryTest;

// The day comes from the caller's entry, 20 March, not from the fixture's clock, which stands at
// 14 March, 09:40. With that clock the proposal is 09:00 to 09:30, and saving it with just a title
// typed must store it unchanged.
TEST_P(DiaryAddItemTest, ANewEntryProposesTheCurrentHalfHour)
{
    DiaryItemDetails entry;
    entry.Period = QDateTime(QDate(2007, 3, 20), QTime(0, 0));
    DiaryAddItemModel dialog;
    ASSERT_TRUE(dialog.Open(entry, DiaryAddItemModel::New));
    // The three choices are positions in lists. value() gives an empty string for a position
    // outside the list, so a wrong one fails the comparison instead of ending the run.
    EXPECT_EQ(DiaryAddItemModel::Times().value(dialog.TimeFrom), QStringLiteral("09:00"));
    EXPECT_EQ(DiaryAddItemModel::Times().value(dialog.TimeUntil), QStringLiteral("09:30"));
    EXPECT_EQ(DiaryAddItemModel::Priorities().value(dialog.Priority), QStringLiteral("Low"));
    EXPECT_EQ(dialog.Day, QDate(2007, 3, 20));
    EXPECT_FALSE(dialog.CanDelete());
    // Two half hours for each of 24 hours make 48. A time's position is twice its hour, plus one
    // for the half: 10:00 is 20.
    EXPECT_EQ(DiaryAddItemModel::Times().size(), 48);
    EXPECT_EQ(DiaryAddItemModel::Times().last(), QStringLiteral("23:30"));

    dialog.Title = QStringLiteral("Visit");
    EXPECT_EQ(dialog.SaveAndClose(), DiaryAddItemModel::Outcome::Close);
    EXPECT_TRUE(dialog.Result());
    // The caller's entry starts with id -1 and must carry the database's id after the save. A
    // second record then reads the row by that id, so the row is checked and not the object.
    EXPECT_GE(entry.Id(), 1);
    DiaryItemDetails stored;
    ASSERT_TRUE(stored.Init(entry.Id()));
    EXPECT_EQ(stored.Title, QStringLiteral("Visit"));
    EXPECT_EQ(stored.TimeFrom, QStringLiteral("09:00"));
}

TEST_P(DiaryAddItemTest, InvalidInputIsListedAndKeepsTheDialogOpen)
{
    struct Case
    {
        QString title;
        QString from;
        QString until;
        QStringList problems;
    };
    const QString late = QStringLiteral("- Please enter an end appointment time after 10:00");
    const QString untitled = QStringLiteral("- Please enter a valid title");
    // The lists are compared in order, so the problem with the times must come before the one with
    // the title. A title of blanks counts as missing, and an end equal to the start, 10:00 to
    // 10:00, passes.
    const Case cases[] = {
        {QStringLiteral("Audit"), QStringLiteral("10:00"), QStringLiteral("09:30"), {late}},
        {QStringLiteral("   "), QStringLiteral("10:00"), QStringLiteral("09:30"), {late, untitled}},
        {QStringLiteral("Audit"), QStringLiteral("10:00"), QStringLiteral("10:00"), {}},
    };
    for (const Case& c : cases) {
        DiaryItemDetails entry;
        DiaryAddItemModel dialog;
        ASSERT_TRUE(dialog.Open(entry, DiaryAddItemModel::New));
        dialog.Title = c.title;
        dialog.TimeFrom = DiaryAddItemModel::Times().indexOf(c.from);
        dialog.TimeUntil = DiaryAddItemModel::Times().indexOf(c.until);
        EXPECT_EQ(dialog.Problems(), c.problems);
    }
    DiaryItemDetails entry;
    DiaryAddItemModel dialog;
    dialog.Open(entry, DiaryAddItemModel::New);
    dialog.Title = QStringLiteral("Audit");
    // Positions 20 and 19 are 10:00 and 09:30, as in the first case, so the message must carry the
    // same line.
    dialog.TimeFrom = 20;
    dialog.TimeUntil = 19;
    m_notifier.Clear();
    EXPECT_EQ(dialog.SaveAndClose(), DiaryAddItemModel::Outcome::StayOpen);
    EXPECT_FALSE(dialog.Result());
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].title, QStringLiteral("Data Error"));
    EXPECT_TRUE(m_notifier.Messages()[0].text.startsWith(QStringLiteral("Invalid Data: \r\n\r\n") + late));
    EXPECT_EQ(Count(QStringLiteral("DiaryItems")), 0);
}

TEST_P(DiaryAddItemTest, AFailedSaveKeepsTheDialogOpenAndTheCallersEntry)
{
    DiaryItemDetails entry;
    entry.Title = QStringLiteral("Before");
    // This procedure takes an entry's values but inserts nothing and answers 0, which is no id.
    // The save has to take that answer as a failure although the database reports no error.
    RunScript(
        QStringLiteral("CREATE PROCEDURE SaveDiaryItem @Id int, @GroupId int, @Title nvarchar(30), @Priority int, "
                       "@Description nvarchar(1024), @Period datetime, @TimeFrom nvarchar(10), "
                       "@TimeTo nvarchar(10) AS\nSELECT 0\nGO"));
    DiaryAddItemModel dialog;
    dialog.Open(entry, DiaryAddItemModel::New);
    dialog.Title = QStringLiteral("After");
    m_notifier.Clear();
    EXPECT_EQ(dialog.SaveAndClose(), DiaryAddItemModel::Outcome::StayOpen);
    EXPECT_FALSE(dialog.Result());
    EXPECT_EQ(m_notifier.Messages().size(), 1u);
    // The caller's entry stays as it was before the dialog, while the dialog keeps the typed title
    // for another try.
    EXPECT_EQ(entry.Title, QStringLiteral("Before"));
    EXPECT_EQ(entry.Id(), -1);
    EXPECT_EQ(dialog.Title, QStringLiteral("After"));
}

// One model is opened again and again on the same entry, to save, to cancel and to delete.
// Result() is true after the save and must be false after the cancel, so nothing may be left over
// from the opening before.
TEST_P(DiaryAddItemTest, AStoredEntryIsSavedAgainOrDeleted)
{
    const qint32 id = AddEntry(QDate(2007, 3, 20), QStringLiteral("Audit"), QStringLiteral("10:00"),
                               QStringLiteral("11:00"), DiaryItemDetails::High);
    DiaryItemDetails entry;
    ASSERT_TRUE(entry.Init(id));
    DiaryAddItemModel dialog;
    ASSERT_TRUE(dialog.Open(entry, DiaryAddItemModel::Stored));
    EXPECT_TRUE(dialog.CanDelete());
    // The choice is a position in Priorities() but is compared with the stored constant itself, so
    // the order of that list and the constants' values must stay in step.
    EXPECT_EQ(dialog.Priority, DiaryItemDetails::High);
    EXPECT_EQ(dialog.SaveAndClose(), DiaryAddItemModel::Outcome::Close);
    EXPECT_TRUE(dialog.Result());
    EXPECT_EQ(entry.Id(), id);

    dialog.Open(entry, DiaryAddItemModel::Stored);
    dialog.Title = QStringLiteral("Changed");
    EXPECT_EQ(dialog.Cancel(), DiaryAddItemModel::Outcome::Close);
    EXPECT_FALSE(dialog.Result());
    EXPECT_EQ(entry.Title, QStringLiteral("Audit"));

    dialog.Open(entry, DiaryAddItemModel::Stored);
    EXPECT_EQ(dialog.DeleteEntry(), DiaryAddItemModel::Outcome::Close);
    // A deletion answers true just as a save does: the result says that the stored entries have
    // changed, not that the entry still exists.
    EXPECT_TRUE(dialog.Result());
    EXPECT_EQ(Count(QStringLiteral("DiaryItems")), 0);

    // A time that is not a half hour cannot be shown.
    entry.TimeFrom = QStringLiteral("10:15");
    EXPECT_FALSE(dialog.Open(entry, DiaryAddItemModel::Stored));
}

// Two records and two dialogs on one row play the two desks. Desk A saves without a question; desk
// B's save then meets a title other than the one it loaded and has to ask. The answer decides
// whose values end up in the row and in desk B's dialog.
TEST_P(DiaryAddItemTest, AnEntrySavedAtAnotherDeskIsToldAndKeepsTheValuesChosen)
{
    struct Case
    {
        const char* name;
        bool writeMine;
        const char* title;
        const char* description;
        DiaryAddItemModel::Outcome outcome;
    };
    // Desk A changes the title, desk B the description. With "theirs kept" B's description is
    // dropped. With "mine written" B stores its whole entry, so the title it did not touch goes
    // back from "Audit moved" to "Audit".
    const Case cases[] = {
        {"theirs kept", false, "Audit moved", "", DiaryAddItemModel::Outcome::StayOpen},
        {"mine written over theirs", true, "Audit", "Bring the files", DiaryAddItemModel::Outcome::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 id = AddEntry(QDate(2007, 3, 20), QStringLiteral("Audit"));
        // Both records must be read before desk A saves. Read later, desk B's would already hold
        // "Audit moved" and there would be nothing to ask.
        DiaryItemDetails entryA;
        DiaryItemDetails entryB;
        ASSERT_TRUE(entryA.Init(id));
        ASSERT_TRUE(entryB.Init(id));
        DiaryAddItemModel deskA;
        DiaryAddItemModel deskB;
        ASSERT_TRUE(deskA.Open(entryA, DiaryAddItemModel::Stored));
        ASSERT_TRUE(deskB.Open(entryB, DiaryAddItemModel::Stored));
        deskA.Title = QStringLiteral("Audit moved");
        ASSERT_EQ(deskA.SaveAndClose(), DiaryAddItemModel::Outcome::Close) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

        deskB.Description = QStringLiteral("Bring the files");
        // The question comes up inside SaveAndClose(), so its answer has to be set before the
        // call.
        m_notifier.SetAnswer(c.writeMine);
        EXPECT_EQ(deskB.SaveAndClose(), c.outcome);
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        EXPECT_TRUE(
            m_notifier.Messages().front().text.contains(QStringLiteral("Title: \"Audit moved\" (was \"Audit\")")))
            << Messages().toStdString();
        DiaryItemDetails stored;
        ASSERT_TRUE(stored.Init(id));
        EXPECT_EQ(stored.Title, QLatin1String(c.title));
        EXPECT_EQ(stored.Description, QLatin1String(c.description));
        EXPECT_EQ(deskB.Title, QLatin1String(c.title)) << "desk B shows what is stored";
        EXPECT_EQ(deskB.Description, QLatin1String(c.description));
        // A message left over would fail the next round's check that desk A's save says nothing.
        m_notifier.Clear();
    }
}

// Saving an entry whose row is gone must not insert it again. The dialog closes with a false
// result, unlike the refused overwrite above, which leaves it open.
TEST_P(DiaryAddItemTest, AnEntryDeletedAtAnotherDeskIsNotMadeAgain)
{
    const qint32 id = AddEntry(QDate(2007, 3, 20), QStringLiteral("Audit"));
    DiaryItemDetails entry;
    ASSERT_TRUE(entry.Init(id));
    DiaryAddItemModel dialog;
    ASSERT_TRUE(dialog.Open(entry, DiaryAddItemModel::Stored));
    DiaryItemDetails other;
    ASSERT_TRUE(other.Init(id));
    other.Delete();
    dialog.Title = QStringLiteral("Audit moved");
    EXPECT_EQ(dialog.SaveAndClose(), DiaryAddItemModel::Outcome::Close);
    EXPECT_FALSE(dialog.Result());
    // The message names the entry by the title typed in the dialog, not by the "Audit" that was
    // stored.
    EXPECT_EQ(Messages(), QStringLiteral("Saved at Another Desk: Audit moved has been deleted at another desk. Your "
                                         "changes have not been saved."));
    EXPECT_EQ(Count(QStringLiteral("DiaryItems")), 0);
}

// TEST_P registers tests under the suite name written in it, so the alias keeps these apart from
// other suites on DiaryTest. This line supplies the engines; without it the tests would have no
// parameter to run with.
INSTANTIATE_TEST_SUITE_P(Engines, DiaryAddItemTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// Adds Blue and Green to the stored Default theme, both with their own copy of its elements. The
// editor then lists Default at 0, Blue at 1 and Green at 2, and the tests select themes by these
// positions.
class DiaryThemeEditorTest : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        // A failed ASSERT in the base SetUp() leaves just that function, so without this check the
        // code below would go on with a database that may not be there.
        if (HasFatalFailure())
            return;
        for (const char* name : {"Blue", "Green"}) {
            DiaryTheme theme;
            ASSERT_TRUE(theme.InitByName(DiaryTheme::DefaultName));
            // A copy of the default's elements under a new theme.
            DiaryTheme copy;
            copy.Name = QString::fromLatin1(name);
            ASSERT_TRUE(copy.Save());
            // A theme saved with no more than a name has no elements, so they are copied by
            // statement. The first parameter is the new owner, the second the theme copied from.
            Connection().ExecuteText(
                QStringLiteral("INSERT INTO DiaryThemeItems (DiaryThemeId, LongValue, DiaryThemeTypeId) "
                               "SELECT ?, LongValue, DiaryThemeTypeId FROM DiaryThemeItems WHERE DiaryThemeId = ?"),
                {copy.Id(), theme.Id()});
        }
    }
    // The editor's Save() writes the default theme's name to the settings. As a member, the
    // sandbox is made before SetUp() runs and lives until the test is over.
    SettingsSandbox m_settings;
};

TEST_P(DiaryThemeEditorTest, TheStoredDefaultIsKeptUntilCurrentIsCleared)
{
    Registry::SaveString(QStringLiteral("Settings"), QStringLiteral("ThemeDefault"), QStringLiteral("Blue"));
    DiaryThemeEditorModel editor;
    editor.Fill();
    EXPECT_EQ(editor.ThemeNames(), (QStringList{"Default", "Blue", "Green"}));
    EXPECT_FALSE(editor.IsDefaultTheme());
    // Looking at a theme must not make it the default. The walk ends on Default, so the save
    // happens while a theme other than the stored Blue is shown.
    for (int i : {1, 2, 0})
        editor.SelectTheme(i);
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(DiaryThemeEditorModel::DefaultThemeSetting(), QStringLiteral("Blue"));

    editor.SelectTheme(1);
    EXPECT_TRUE(editor.IsDefaultTheme());
    // Clearing the mark on the theme that has it names no other one, so the setting falls back to
    // "Default".
    editor.SetIsDefaultTheme(false);
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(DiaryThemeEditorModel::DefaultThemeSetting(), QStringLiteral("Default"));
}

TEST_P(DiaryThemeEditorTest, ColourChangesAreStoredByOkOnly)
{
    DiaryThemeEditorModel editor;
    editor.Fill();
    // A theme has eight elements, but the header's is a picture and is not listed among the
    // colours.
    EXPECT_EQ(editor.ColourNames().size(), 7);
    EXPECT_EQ(editor.SelectedColour(), 0);
    editor.SelectColour(editor.ColourNames().indexOf(QStringLiteral("Day Heading")));
    editor.SetColour(0x00FF00);
    EXPECT_EQ(editor.Current()->TColorByKey(QStringLiteral("ColorDay")), 0x00FF00);
    // A second record reads the database, which tells the editor's unsaved colour from the stored
    // one.
    DiaryTheme stored;
    stored.InitByName(DiaryTheme::DefaultName);
    EXPECT_NE(stored.TColorByKey(QStringLiteral("ColorDay")), 0x00FF00);
    editor.SetFontSize(12);
    ASSERT_TRUE(editor.Save());
    stored.InitByName(DiaryTheme::DefaultName);
    EXPECT_EQ(stored.TColorByKey(QStringLiteral("ColorDay")), 0x00FF00);
    EXPECT_EQ(stored.TFontSize, 12);
    // Three themes of eight elements make 24, so the save wrote over the rows and added none.
    EXPECT_EQ(Count(QStringLiteral("DiaryThemeItems")), 24);
}

TEST_P(DiaryThemeEditorTest, AThemeSavedAtAnotherDeskIsToldAndKeepsTheValuesChosen)
{
    struct Case
    {
        const char* name;
        int themeOfB; // the theme desk B edits after desk A changed Blue's font size
        bool writeMine;
        bool asked;
        int blueSize;
        const char* blueFont;
    };
    // Desk A stores size 14 for Blue. In the first case desk B saves Green while it still holds
    // Blue with size 8, and the 14 must survive: an unchanged theme is not written back. In the
    // last case B writes the whole of Blue, so the size returns to 8 along with the new font.
    const Case cases[] = {
        {"another theme edited: nothing to ask", 2, false, false, 14, "Arial"},
        {"theirs kept", 1, false, true, 14, "Arial"},
        {"mine written over theirs", 1, true, true, 8, "Courier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the values the round before left are set back first.
        Connection().ExecuteText(QStringLiteral("UPDATE DiaryThemes SET FontSize = 8, FontName = 'Arial'"));
        DiaryThemeEditorModel deskA;
        DiaryThemeEditorModel deskB;
        deskA.Fill();
        deskB.Fill();
        deskA.SelectTheme(1);
        deskA.SetFontSize(14);
        ASSERT_TRUE(deskA.Save()) << Messages().toStdString();
        EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
        deskB.SelectTheme(c.themeOfB);
        deskB.SetFontName(QStringLiteral("Courier"));
        m_notifier.SetAnswer(c.writeMine);
        // Save() succeeds when nothing had to be asked or when the answer was to write: true,
        // false and true for the three cases.
        EXPECT_EQ(deskB.Save(), c.writeMine || !c.asked);
        ASSERT_EQ(m_notifier.Messages().size(), c.asked ? 1u : 0u) << Messages().toStdString();
        if (c.asked) {
            EXPECT_TRUE(m_notifier.Messages().front().text.contains(QStringLiteral("Font size: \"14\" (was \"8\")")))
                << Messages().toStdString();
        }
        DiaryTheme blue;
        DiaryTheme green;
        ASSERT_TRUE(blue.InitByName(QStringLiteral("Blue")));
        ASSERT_TRUE(green.InitByName(QStringLiteral("Green")));
        EXPECT_EQ(blue.TFontSize, c.blueSize);
        EXPECT_EQ(blue.TFontName, QLatin1String(c.blueFont));
        EXPECT_EQ(green.TFontName, c.themeOfB == 2 ? QStringLiteral("Courier") : QStringLiteral("Arial"));
        m_notifier.Clear();
    }
}

TEST_P(DiaryThemeEditorTest, AThemeDeletedAtAnotherDeskIsNotMadeAgain)
{
    DiaryThemeEditorModel editor;
    editor.Fill();
    editor.SelectTheme(2);
    editor.SetFontSize(12);
    DiaryTheme green;
    ASSERT_TRUE(green.InitByName(QStringLiteral("Green")));
    green.Delete();
    // Here the editor stays open and reloads its list, where the entry dialog closes, since other
    // themes are left to edit.
    EXPECT_FALSE(editor.Save()) << "the dialog stays and shows the themes as stored";
    EXPECT_EQ(Messages(), QStringLiteral("Saved at Another Desk: Green has been deleted at another desk. Your "
                                         "changes have not been saved."));
    EXPECT_EQ(editor.ThemeNames(), (QStringList{"Default", "Blue"}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM DiaryThemes WHERE Name = 'Green'")).ToLong(), 0);
}

TEST_P(DiaryThemeEditorTest, ANewThemeNeedsANameNotListed)
{
    DiaryThemeEditorModel editor;
    editor.Fill();
    editor.SetColour(0x0000FF);
    // The answers are used up one for each NewTheme() call. "blue" is refused because names are
    // compared without regard to case, the empty answer makes no theme, and "Red" is accepted.
    ScriptedInputBox input({QStringLiteral("blue"), QString(), QStringLiteral("Red")});
    m_notifier.Clear();
    EXPECT_FALSE(editor.NewTheme(input));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].text,
              QStringLiteral("This Theme already exists.  Please enter a different name"));
    EXPECT_EQ(m_notifier.Messages()[0].title, QStringLiteral("New Theme"));
    EXPECT_FALSE(editor.NewTheme(input));
    EXPECT_TRUE(editor.NewTheme(input));
    EXPECT_EQ(editor.ThemeNames(), (QStringList{"Default", "Blue", "Green", "Red"}));
    EXPECT_EQ(editor.SelectedTheme(), 0);
    // The unsaved colour went with the reload.
    EXPECT_NE(editor.PreviewColour(), 0x0000FF);
}

// A name of blanks is no name; a new theme starts with the Default theme's font and colours as
// elements of its own, so it lists colours to change and paints as Default does.
TEST_P(DiaryThemeEditorTest, ANewThemeStartsAsACopyOfTheDefaultLook)
{
    DiaryThemeEditorModel editor;
    editor.Fill();
    const qint64 items = Count(QStringLiteral("DiaryThemeItems"));
    // The first answer is blank and must store nothing. The second is stored without its outer
    // blanks, as the look-ups of "Night" below show.
    ScriptedInputBox input({QStringLiteral("   "), QStringLiteral("  Night  ")});
    m_notifier.Clear();
    EXPECT_FALSE(editor.NewTheme(input));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].text, QStringLiteral("A theme name cannot be blank.  Please enter a name"));
    EXPECT_EQ(Count(QStringLiteral("DiaryThemeItems")), items);

    EXPECT_TRUE(editor.NewTheme(input));
    EXPECT_TRUE(editor.ThemeNames().contains(QStringLiteral("Night"))) << editor.ThemeNames().join(u',').toStdString();
    DiaryTheme standard;
    ASSERT_TRUE(standard.InitByName(DiaryTheme::DefaultName));
    DiaryTheme night;
    ASSERT_TRUE(night.InitByName(QStringLiteral("Night")));
    // This has to stop the test on a difference, since the loop reads the same positions from both
    // themes through pointers.
    ASSERT_EQ(night.Count(), standard.Count());
    EXPECT_EQ(Count(QStringLiteral("DiaryThemeItems")), items + standard.Count());
    // Items are counted from 1; Item(0) is null.
    for (int i = 1; i <= night.Count(); ++i) {
        EXPECT_EQ(night.Item(i)->TKey(), standard.Item(i)->TKey());
        EXPECT_EQ(night.Item(i)->TColor, standard.Item(i)->TColor);
        EXPECT_EQ(night.Item(i)->ThemeId(), night.Id());
    }
    editor.SelectTheme(int(editor.ThemeNames().indexOf(QStringLiteral("Night"))));
    EXPECT_EQ(editor.ColourNames().size(), 7);
}

INSTANTIATE_TEST_SUITE_P(Engines, DiaryThemeEditorTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
