// The diary's windows offscreen: the tile's hover notices and rounded region, the day list's
// dialogs, the month window's paging, the ticker's turning and the editor's wiring. Dialogs
// answer through scripted DiaryDialogs; the ticker is turned by calling its tick.
#include "DiaryFixture.h"

#include "../foundation/SettingsSandbox.h"
#include "../shell/ScriptedInputBox.h"
#include "diary/DiaryAddItem.h"
#include "diary/DiaryDialogs.h"
#include "diary/DiaryGraphics.h"
#include "diary/DiaryItemList.h"
#include "diary/DiaryItemMonth.h"
#include "diary/DiaryItemPanel.h"
#include "diary/DiaryItemPanelControlBox.h"
#include "diary/DiaryItemScroller.h"
#include "diary/DiaryThemeEditor.h"
#include "diary/OverviewDiary.h"
#include "foundation/Registry.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Answers the entry dialog by giving the entry a title and storing it, as far as told to.
class ScriptedDiaryDialogs : public DiaryDialogs
{
public:
    // The mode is recorded before store is looked at, so modes also counts a dialog that was
    // turned down. With store false the entry stays untouched and the caller gets false, as from a
    // cancelled dialog; otherwise the result is that of Save.
    bool EditEntry(DiaryItemDetails& entry, int mode) override
    {
        modes.append(mode);
        if (!store)
            return false;
        entry.Title = title;
        return entry.Save();
    }
    bool PickColour(qint32& colour) override
    {
        colour = pickedColour;
        return true;
    }
    QString PickPicture() override { return picture; }
    InputBox& Input() override { return input; }

    bool store = true;
    QString title = QStringLiteral("Added");
    QList<int> modes;
    // The editor test looks for this same value under ColorBackground, first in the theme being
    // edited and then in the stored one.
    qint32 pickedColour = 0x0000FF;
    QString picture;
    ScriptedInputBox input;
};

class DiaryWindowsTest : public DiaryTest
{
protected:
    SettingsSandbox m_settings;
    ScriptedDiaryDialogs m_dialogs;
    // Declared after m_dialogs, because it takes a reference to it. Members are destroyed in
    // reverse order, so this scope ends while the scripted dialogs still exist.
    ScopedDiaryDialogs m_useDialogs{m_dialogs};
};

TEST(DiaryTile, PicturesFollowThePriorityAndThePrefixes)
{
    struct Case
    {
        qint32 priority;
        QString prefix;
        QString normal;
        QString hover;
    };
    // The picture name is the prefix, then the priority with its sign, then .bmp. Without a prefix
    // the tile uses p and ph, so priority -1 gives p-1.bmp and ph-1.bmp.
    const Case cases[] = {
        {3, QString(), QStringLiteral("p3.bmp"), QStringLiteral("ph3.bmp")},
        {-1, QString(), QStringLiteral("p-1.bmp"), QStringLiteral("ph-1.bmp")},
        {2, QStringLiteral("phs"), QStringLiteral("phs2.bmp"), QStringLiteral("phhs2.bmp")},
    };
    RecordingNotifier notifier;
    ScopedNotifier use(notifier);
    // The message count at the end depends on a fresh start: a picture reported by an earlier test
    // in the same process would not be reported again.
    DiaryGraphics::Forget();
    for (const Case& c : cases) {
        DiaryItemDetails entry;
        entry.Priority = c.priority;
        DiaryItemPanel tile;
        tile.Init(entry, c.prefix, c.prefix.isEmpty() ? QString() : QStringLiteral("phhs"));
        EXPECT_EQ(tile.PictureName(1), c.normal);
        EXPECT_EQ(tile.PictureName(2), c.hover);
        EXPECT_EQ(tile.State(), 1);
    }
    // p3.bmp is missing: said once, and its hover picture is not looked for.
    DiaryItemPanel again;
    DiaryItemDetails entry;
    entry.Priority = 3;
    again.Init(entry);
    // Two messages in all, one for priority 3 and one for priority -1. The case with the phs
    // prefix and the second tile with priority 3 add none.
    ASSERT_EQ(notifier.Messages().size(), 2u) << notifier.Shown().toStdString();
    EXPECT_EQ(notifier.Messages()[0].title, QStringLiteral("Img not found"));
    EXPECT_TRUE(notifier.Messages()[1].text.contains(QStringLiteral("p-1.bmp")));
}

TEST(DiaryTile, OneMouseOverAndOneMouseOutAndARoundedRegion)
{
    DiaryItemDetails entry;
    entry.Priority = 0;
    entry.Title = QStringLiteral("Audit");
    DiaryItemPanel tile;
    tile.ItemDisplay = 1;
    tile.resize(200, 40);
    tile.Init(entry);
    EXPECT_EQ(tile.ItemHeight(), 280);
    EXPECT_FALSE(tile.HeightHasChanged());
    QSignalSpy over(&tile, &DiaryItemPanel::MouseOver);
    QSignalSpy out(&tile, &DiaryItemPanel::MouseOut);
    QEnterEvent enter(QPointF(20, 10), QPointF(20, 10), QPointF(20, 10));
    // Each event is sent twice on purpose. Only the change of state may give a notice, so a
    // repeated enter or leave must not be signalled again.
    QApplication::sendEvent(&tile, &enter);
    QApplication::sendEvent(&tile, &enter);
    EXPECT_EQ(tile.State(), 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &leave);
    QApplication::sendEvent(&tile, &leave);
    EXPECT_EQ(over.count(), 1);
    EXPECT_EQ(out.count(), 1);
    EXPECT_EQ(tile.State(), 1);

    const QImage shot = tile.grab().toImage();
    // The background runs top to bottom, so a row below the title is one colour where it shows.
    const QColor picture = shot.pixelColor(100, 35);
    // The row is sampled once in the middle, at x = 100, and every other point of that row is
    // compared with it. This works without knowing the colour itself.
    const auto paints = [&](int x) { return shot.pixelColor(x, 35) == picture; };
    // Nothing in the outer 10 pixels on either side.
    for (int x : {0, 5, 8, 191, 195, 199})
        EXPECT_FALSE(paints(x)) << x;
    // At a width of 200 the free margins are x 0 to 9 and 190 to 199, so 11 and 188 lie just
    // inside the painted part.
    for (int x : {11, 50, 150, 188})
        EXPECT_TRUE(paints(x)) << x;
}

TEST_P(DiaryWindowsTest, TheDayListOpensTheDialogForNewAndStoredEntries)
{
    const qint32 id = AddEntry(QDate(2007, 3, 20), QStringLiteral("Audit"));
    DiaryItemList day;
    day.resize(200, 300);
    auto theme = std::make_shared<DiaryTheme>();
    ASSERT_TRUE(theme->InitByName(DiaryTheme::DefaultName));
    day.ApplyTheme(theme, false);
    day.LoadByDate(QDateTime(QDate(2007, 3, 20), QTime(0, 0)), 3);
    day.Redraw();
    ASSERT_EQ(day.Model().Count(), 1);
    QSignalSpy changed(&day, &DiaryItemList::DataHasChanged);

    // A double click on a tile edits the stored entry, which the dialog sees as mode 0. The tile
    // is fetched again afterwards and shows the new title, while the id stays the same: the entry
    // was updated, not added a second time.
    QTest::mouseDClick(day.Tile(0), Qt::LeftButton);
    EXPECT_EQ(m_dialogs.modes, (QList<int>{0}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(day.Tile(0)->Title(), QStringLiteral("Added"));
    EXPECT_EQ(day.Model().Entry(0).Id(), id);

    // The list is 300 pixels high and y = 290 lies below its single tile, so the click hits the
    // list itself and asks for a new entry, mode 1.
    QTest::mouseDClick(&day, Qt::LeftButton, {}, QPoint(5, 290));
    EXPECT_EQ(m_dialogs.modes, (QList<int>{0, 1}));
    EXPECT_EQ(day.Model().Count(), 2);
    EXPECT_EQ(Count(QStringLiteral("DiaryItems")), 2);

    // The scripted dialog records each call, so an unchanged size of modes shows that a read-only
    // list does not even open it.
    day.Model().ReadOnly = true;
    QTest::mouseDClick(&day, Qt::LeftButton, {}, QPoint(5, 290));
    EXPECT_EQ(m_dialogs.modes.size(), 2);
}

TEST_P(DiaryWindowsTest, TheWindowPagesByArrowsBarAndKeys)
{
    OverviewDiary window;
    window.resize(900, 700);
    window.LoadByDate(QDateTime(QDate(2007, 12, 10), QTime(0, 0)), true);
    EXPECT_EQ(window.Model().Caption(), QStringLiteral("December 2007"));
    EXPECT_EQ(window.Scroller().value(), 12);

    // The click is sent to the window at the centre of the arrow's rectangle, not to the arrow.
    // Paging from December must carry into the next year and keep the day: 10 December 2007
    // becomes 10 January 2008, and the bar goes from 12 to 1.
    QTest::mouseClick(&window, Qt::LeftButton, {}, window.MoveNext().geometry().center());
    EXPECT_EQ(window.Model().Date().date(), QDate(2008, 1, 10));
    EXPECT_EQ(window.Scroller().value(), 1);
    // 1 January 2008 is a Tuesday and the grid's weeks start on Sunday, so the first cell holds 30
    // December 2007.
    EXPECT_EQ(window.DiaryMonthList().Model().Cell(0).GetDate().date(), QDate(2007, 12, 30));

    // The left arrow on the grid's first cell goes back a month and selects the last cell.
    DiaryItemList* first = window.DiaryMonthList().Cell(0);
    QTest::keyClick(first, Qt::Key_Left);
    EXPECT_EQ(window.Model().Date().date(), QDate(2007, 12, 10));
    EXPECT_EQ(window.Scroller().value(), 12);
    // The grid has 42 cells, so 41 is the last one. The selection moves there because a step left
    // from the first cell continues at the end of the grid before it.
    EXPECT_TRUE(window.DiaryMonthList().Model().Cell(41).IsSelected);

    // Setting the bar's value is enough to load the month. The year stays 2007, since the bar
    // holds only the month number.
    window.Scroller().setValue(7);
    EXPECT_EQ(window.Model().Caption(), QStringLiteral("July 2007"));
    // The request must leave the variable it is handed as it was.
    qint32 command = 18;
    window.MenuRequest(command);
    EXPECT_EQ(command, 18);
}

// The tool tip of an entry shows every line of its text: the dashed rule and long words wrapped
// as the box wraps them, nothing left below its bottom edge.
TEST_P(DiaryWindowsTest, TheToolTipShowsItsLastLine)
{
    const struct
    {
        const char* what;
        QString description;
    } cases[] = {
        {"one line", QStringLiteral("Bring the badges")},
        {"lines", QStringLiteral("First\nSecond\nThird\nFourth\nFifth\nLast")},
        {"long words", QString(70, u'x') + QStringLiteral(" and ") + QString(90, u'y') + QStringLiteral(" last")},
        {"wrapped text", QStringLiteral("The auditors arrive at nine and want a room with a projector, "
                                        "coffee for six and the visitor book of the last quarter. End")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DiaryItemDetails entry;
        entry.Period = QDateTime(QDate(2007, 3, 20), QTime(12, 0));
        entry.Title = QStringLiteral("Audit");
        entry.TimeFrom = QStringLiteral("09:00");
        entry.TimeUntil = QStringLiteral("09:30");
        entry.Description = c.description;
        ASSERT_TRUE(entry.Save()) << Messages().toStdString();

        OverviewDiary window;
        window.resize(900, 700);
        // Qt reports a child widget as visible only while its parents are shown, so the window is
        // shown before the tool tip's visibility is asked for.
        window.show();
        window.LoadByDate(QDateTime(QDate(2007, 3, 20), QTime(0, 0)), true);
        DiaryItemMonth& month = window.DiaryMonthList();
        DiaryItemList* day = nullptr;
        // The cell of a date depends on the weekday on which the month starts, so it is searched
        // by date instead of being a fixed index. The loop ends at the first match, and day stays
        // null if there is none.
        for (int cell = 0; cell < DiaryItemMonthModel::Cells && !day; ++cell) {
            if (month.Model().Cell(cell).GetDate().date() == QDate(2007, 3, 20))
                day = month.Cell(cell);
        }
        ASSERT_NE(day, nullptr);
        ASSERT_GT(day->Model().Count(), 0);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // The tool tip belongs to the month, not to the tile: entering the tile is what makes the
        // month fill and show it.
        QApplication::sendEvent(day->Tile(0), &enter);
        QPlainTextEdit* tip = month.ToolTip();
        ASSERT_TRUE(tip->isVisible());
        EXPECT_TRUE(tip->toPlainText().endsWith(c.description));
        // Pending layout and resize events have to run first, or the scroll bar's range could
        // still be that of an earlier size.
        QApplication::processEvents();
        // A maximum of 0 means that there is nothing to scroll to, so the whole text fits in the
        // box.
        EXPECT_EQ(tip->verticalScrollBar()->maximum(), 0)
            << "lines " << tip->document()->lineCount() << " in " << tip->height() << " pixels";
        // All cases use the same date and look at the first tile. Without the deletion the next
        // case could meet the entry of this one.
        ASSERT_TRUE(entry.Delete()) << Messages().toStdString();
    }
}

TEST_P(DiaryWindowsTest, TheDefaultThemeSettingChoosesTheTheme)
{
    DiaryTheme blue;
    blue.Name = QStringLiteral("Blue");
    blue.TFontSize = 12;
    ASSERT_TRUE(blue.Save());
    {
        // No theme setting has been written yet, so the window takes the default, even though a
        // second theme is stored. The theme is chosen on construction, which is why a new window
        // is built after the setting is saved.
        OverviewDiary window;
        EXPECT_EQ(window.Theme()->Name, DiaryTheme::DefaultName);
    }
    Registry::SaveString(QStringLiteral("Settings"), QStringLiteral("ThemeDefault"), QStringLiteral("Blue"));
    OverviewDiary window;
    EXPECT_EQ(window.Theme()->Name, QStringLiteral("Blue"));
    // The month's cells hold the window's own theme object, not an equal copy.
    EXPECT_EQ(window.DiaryMonthList().Model().Cell(0).SharedTheme(), window.Theme());
}

TEST_P(DiaryWindowsTest, TheTickerTurnsThroughTheDaysEntries)
{
    for (const char* title : {"One", "Two", "Three"})
        AddEntry(QDate(2007, 3, 3), QString::fromLatin1(title));
    DiaryItemScroller ticker;
    ticker.SetDisplayHeader(1);
    ticker.resize(300, 120);
    auto theme = std::make_shared<DiaryTheme>();
    theme->InitByName(DiaryTheme::DefaultName);
    ticker.LoadByDate(QDateTime(QDate(2007, 3, 3), QTime(0, 0)), 3);
    ticker.ApplyTheme(theme);
    EXPECT_EQ(ticker.Model().HeadingText(), QStringLiteral("There are 3 diary entries for the 3rd"));
    EXPECT_TRUE(ticker.Timer().isActive());
    QStringList shown;
    // Four rounds over three entries show that the ticker starts again at the first. The exact
    // list also proves that one tile is visible at a time, as a second one would add a title.
    for (int i = 0; i < 4; ++i) {
        for (int t = 0; t < ticker.Count(); ++t) {
            // The ticker is never shown here, so isVisible would be false for every tile.
            // isVisibleTo tells whether the tile would appear if the ticker did.
            if (ticker.Tile(t)->isVisibleTo(&ticker))
                shown.append(ticker.Tile(t)->Title());
        }
        ticker.Tick();
    }
    EXPECT_EQ(shown, (QStringList{"One", "Two", "Three", "One"}));

    // The ticker pauses while the mouse is over it and goes on once the mouse has left.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&ticker, &move);
    EXPECT_FALSE(ticker.Timer().isActive());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&ticker, &leave);
    EXPECT_TRUE(ticker.Timer().isActive());

    // The day is loaded empty first, then again after the entry is stored, so the ticker also
    // passes through a day without entries. With a single entry there is nothing to turn to and
    // the timer stays off.
    ticker.LoadByDate(QDateTime(QDate(2007, 3, 4), QTime(0, 0)), 3);
    AddEntry(QDate(2007, 3, 4), QStringLiteral("Alone"));
    ticker.LoadByDate(QDateTime(QDate(2007, 3, 4), QTime(0, 0)), 3);
    ticker.Redraw();
    EXPECT_EQ(ticker.Model().HeadingText(), QStringLiteral("There is 1 diary entry for the 4th"));
    EXPECT_FALSE(ticker.Timer().isActive());

    // A double click adds an entry for the ticker's date.
    QSignalSpy changed(&ticker, &DiaryItemScroller::DataHasChanged);
    QTest::mouseDClick(&ticker, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ticker.Count(), 2);
    ticker.SetReadOnly(true);
    QTest::mouseDClick(&ticker, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(changed.count(), 1);
}

TEST_P(DiaryWindowsTest, TheEditorSavesOnOkAndChangesTheChosenColour)
{
    DiaryThemeEditor editor;
    editor.Model().Fill();
    editor.Fill();
    auto* themes = editor.findChild<QComboBox*>(QStringLiteral("SelectedTheme"));
    ASSERT_TRUE(themes);
    EXPECT_EQ(themes->count(), 1);
    EXPECT_EQ(editor.Preview().Model().SideHeaderText, QStringLiteral("Weekly Text"));
    EXPECT_EQ(editor.Preview().Model().SharedTheme(), editor.Model().Current());
    // No colour is selected beforehand, so the click changes the one the editor starts with,
    // ColorBackground.
    editor.findChild<QPushButton*>(QStringLiteral("ChangeColour"))->click();
    EXPECT_EQ(editor.Model().Current()->TColorByKey(QStringLiteral("ColorBackground")), 0x0000FF);
    editor.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // A new theme object is read from the store, so the colour found in it comes from the save and
    // not from the editor's memory.
    DiaryTheme stored;
    stored.InitByName(DiaryTheme::DefaultName);
    EXPECT_EQ(stored.TColorByKey(QStringLiteral("ColorBackground")), 0x0000FF);
}

// Every TEST_P above runs once per engine. The two DiaryTile tests are plain TESTs and run once.
INSTANTIATE_TEST_SUITE_P(Engines, DiaryWindowsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
