// The grid's editing cycle driven as the window drives it (releases of the mouse over cells, Enter
// and Escape in the text box, the ellipsis button), with the host's events recorded in order.
#include "GridTestRow.h"

#include "dbadmin/QorEditGridModel.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Kind = QorEditGridModel::EditorKind;

// Heights and widths are in twips, 15 to a pixel, so the header band is 17 pixels high.
constexpr qint32 Header = 255;
constexpr qint32 Line = QorEditGridModel::DesignedRowHeight;
// With every column this wide, column n starts at the gutter's width plus (n - 1) * 1400, which is
// what Click reckons with.
constexpr qint32 Width = 1400;
// Fewer than the twelve default rows, so rows 11 and 12 start below the view and the cases about
// scrolling have somewhere to go.
constexpr int Lines = 10;

// Numbered from 1 like the column list, in the order EditingGrid adds its columns; the two must
// change together. 0 stays free for the gutter and for "no current column".
enum ColumnNumber
{
    NameColumn = 1,
    KindColumn,
    DoneColumn,
    PickColumn,
    ShownColumn,
    FileColumn,
};

// Twelve rows, ten lines, and one column of each kind; every event of the host is recorded.
struct EditingGrid
{
    // The handlers connected here capture this, so a grid must stay where it was built; the cases
    // take it by reference. They are connected after the lists are set, so events holds only what
    // a case causes later.
    explicit EditingGrid(int rowCount = 12)
    {
        auto columns = std::make_shared<QorEditGridColumnList>();
        columns->AddColumn(QStringLiteral("Name"), Width, QorEditGridColumn::Text);
        auto kind = columns->AddColumn(QStringLiteral("Kind"), Width, QorEditGridColumn::List);
        // The rows below store 3 in this column, which stands for "c": list cells count their
        // entries from 1.
        for (const char* entry : {"a", "b", "c"})
            kind->Values.Add(QString::fromLatin1(entry));
        columns->AddColumn(QStringLiteral("Done"), Width, QorEditGridColumn::Check);
        // A text column that also has values opens with a choice among them. The rows hold "q",
        // which is neither, so the cell starts with no matching entry.
        auto pick = columns->AddColumn(QStringLiteral("Pick"), Width, QorEditGridColumn::Text);
        pick->Values.Add(QStringLiteral("x"));
        pick->Values.Add(QStringLiteral("y"));
        columns->AddColumn(QStringLiteral("Shown"), Width, QorEditGridColumn::ReadOnly);
        columns->AddColumn(QStringLiteral("File"), Width, QorEditGridColumn::FilePath)->Filter =
            QStringLiteral("Pictures (*.png)");
        auto rows = std::make_shared<QorEditGridRowList>();
        for (int i = 1; i <= rowCount; ++i)
            rows->Add(GridTestRow::Make({Variant(QStringLiteral("Row%1").arg(i)), Variant(qint16(3)), Variant(true),
                                         Variant(QStringLiteral("q")), Variant(QStringLiteral("fixed")),
                                         Variant(QStringLiteral("old.png"))}));
        model.SetHeaderHeight(Header);
        // The 600 twips beyond the sixth column are the empty strip that Click(line, -1) hits, 300
        // twips in. The height holds exactly ten whole lines.
        model.Resize(Gutter() + 6 * Width + 600, Header + Lines * Line);
        model.SetColList(columns);
        model.SetRowList(rows);

        // Turns a row into its position in the list at the moment of the event. A null row and one
        // that is not in the list both read "none", so the recorded number also shows that the row
        // was still listed when the host was told.
        const auto name = [this](const QorEditGridModel::Row& row) {
            const int position = row ? model.RowList().IndexOf(row.get()) : 0;
            return position > 0 ? QString::number(position) : QStringLiteral("none");
        };
        // The host answers through the reference: a row put there is the new row, and leaving it
        // untouched refuses one.
        QObject::connect(&model, &QorEditGridModel::AddRow, [this](QorEditGridModel::Row& row) {
            events.append(QStringLiteral("AddRow"));
            if (hostGivesRows)
                row = GridTestRow::Make();
        });
        QObject::connect(&model, &QorEditGridModel::RowSelected,
                         [this, name](QorEditGridModel::Row& row) { events.append("RowSelected " + name(row)); });
        QObject::connect(&model, &QorEditGridModel::DeleteRow,
                         [this, name](QorEditGridModel::Row& row) { events.append("DeleteRow " + name(row)); });
        QObject::connect(&model, &QorEditGridModel::ColumnChanged,
                         [this, name](QorEditGridModel::Row& row, QorEditGridModel::Column& column) {
                             events.append("ColumnChanged " + name(row) + u' ' + column->Name);
                         });
        // The folder set here comes back as the first argument of BrowseForFile, which is how a
        // case sees that the two events are chained.
        QObject::connect(&model, &QorEditGridModel::GetDirectoryForBrowse,
                         [this](QorEditGridModel::Row&, QorEditGridModel::Column&, QString& folder) {
                             events.append(QStringLiteral("GetDirectoryForBrowse"));
                             folder = QStringLiteral("/pictures");
                         });
        // An empty chosenFile plays the cancelled dialog: the event is recorded, but the file is
        // left as the model passed it in.
        QObject::connect(&model, &QorEditGridModel::BrowseForFile,
                         [this](const QString& folder, const QString& filter, const QString& title, QString& file) {
                             events.append("Browse " + folder + u' ' + filter + u' ' + title);
                             if (!chosenFile.isEmpty())
                                 file = chosenFile;
                         });
    }

    static qint32 Gutter() { return QorEditGridModel::GutterWidth; }

    // A release of the mouse over a line (from 1) and a column (0 the gutter, -1 right of the last).
    void Click(int line, int column)
    {
        // Aims at the middle of the cell. KindColumn gives 300 + 1400 + 700 = 2400, less the
        // horizontal offset, so a column is still hit after scrolling. The gutter does not scroll
        // and needs no offset; the strip on the right is reckoned for an unscrolled grid.
        const double x = column == 0    ? Gutter() / 2.0
                         : column == -1 ? Gutter() + 6 * Width + 300
                                        : Gutter() + (column - 1) * Width + Width / 2.0 - model.HOffset();
        model.MouseUp(x, Header + (line - 1) * Line + Line / 2.0);
    }

    // Reads the row itself, by its position in the list, so text still waiting in the editor does
    // not show here until it is committed.
    Variant Cell(int row, int column) const { return model.RowList().Items(row)->ColumnValue(column); }
    const QorEditGridModel::Editor& Editor() const { return model.CurrentEditor(); }

    QorEditGridModel model;
    QStringList events;
    bool hostGivesRows = true;
    QString chosenFile;
};

// One scenario: act drives the grid, events is the exact record expected from it, and check looks
// at what is left. The row count comes last so that most cases can omit it and get twelve.
struct EditingCase
{
    const char* name;
    std::function<void(EditingGrid&)> act;
    QStringList events;
    std::function<void(EditingGrid&)> check;
    int rows = 12;
};

TEST(QorEditGridEditing, CommitsSelectionsAndEvents)
{
    const EditingCase cases[] = {
        {"another column of the current row commits and opens that column",
         [](EditingGrid& g) {
             g.Click(1, NameColumn);
             // Changes the editor only; the cell gets the text when the next click commits it.
             g.model.SetEditorText(QStringLiteral("Ann"));
             // The row stays the same, so no second RowSelected follows the commit.
             g.Click(1, KindColumn);
         },
         {"RowSelected 1", "ColumnChanged 1 Name"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.Cell(1, NameColumn).ToText(), QStringLiteral("Ann"));
             EXPECT_EQ(g.Editor().kind, Kind::List);
             EXPECT_EQ(g.model.CurrentCol(), KindColumn);
         }},
        {"a cell of another row commits, selects, then opens",
         [](EditingGrid& g) {
             g.Click(1, NameColumn);
             g.model.SetEditorText(QStringLiteral("Bo"));
             // The order matters to a host: the old cell is stored and announced before the new
             // row is selected.
             g.Click(2, NameColumn);
         },
         {"RowSelected 1", "ColumnChanged 1 Name", "RowSelected 2"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.Cell(1, NameColumn).ToText(), QStringLiteral("Bo"));
             EXPECT_EQ(g.Editor().text, QStringLiteral("Row2"));
             // The editor sits one pixel (15 twips) in from the cell's corner: left at 300 + 15 =
             // 315, top one line below the header plus 15.
             EXPECT_EQ(g.Editor().place, QRect(300 + 15, Header + Line + 15, Width, Line));
             EXPECT_EQ(g.model.Mode(), QorEditGridModel::ExistingRow);
         }},
        {"the gutter of another row selects it with no editor",
         [](EditingGrid& g) {
             g.Click(1, NameColumn);
             // Nothing was typed, yet ColumnChanged is still expected: leaving a cell announces it
             // whether or not its text differs.
             g.Click(2, 0);
         },
         {"RowSelected 1", "ColumnChanged 1 Name", "RowSelected 2"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.Editor().kind, Kind::None);
             EXPECT_EQ(g.model.CurrentRowIndex(), 2);
         }},
        {"right of the last column selects the row and leaves the old editor where it was",
         [](EditingGrid& g) {
             g.Click(1, NameColumn);
             // The row changes and its current column becomes 0, but no cell is opened, so the
             // editor keeps its kind and its place.
             g.Click(2, -1);
         },
         {"RowSelected 1", "ColumnChanged 1 Name", "RowSelected 2"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.Editor().kind, Kind::Text);
             // Still the first line's top, although row 2 is now current.
             EXPECT_EQ(g.Editor().place.top(), Header + 15);
             EXPECT_EQ(g.model.CurrentCol(), 0);
         }},
        {"Enter in the last column moves on to the next row, scrolled to the first line",
         [](EditingGrid& g) {
             // Row 10 is on the last line that fits, so the next row has to be scrolled into view.
             g.Click(10, FileColumn);
             // From the last column the step wraps to the first column of row 11. That row becomes
             // the top row, so its editor opens on the first line, at 255 + 15 = 270.
             g.model.NextCell();
         },
         {"RowSelected 10", "ColumnChanged 10 File", "RowSelected 11"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.TopRow(), g.model.RowList().Items(11));
             EXPECT_EQ(g.model.CurrentCol(), NameColumn);
             EXPECT_EQ(g.Editor().place.top(), Header + 15);
         }},
        {"Enter elsewhere opens the next column; a row on screen does not scroll",
         [](EditingGrid& g) {
             g.Click(5, NameColumn);
             g.model.NextCell();
         },
         {"RowSelected 5", "ColumnChanged 5 Name"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.TopRow(), g.model.RowList().Items(1));
             EXPECT_EQ(g.model.CurrentCol(), KindColumn);
         }},
        {"Enter in the last column of the last row commits and stays",
         [](EditingGrid& g) {
             g.model.VerticalScrolled(12);
             g.Click(1, FileColumn);
             // There is no further cell to go to: the value is still committed, but neither row
             // nor column moves.
             g.model.NextCell();
         },
         {"RowSelected 12", "ColumnChanged 12 File"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.CurrentRowIndex(), 12);
             EXPECT_EQ(g.model.CurrentCol(), FileColumn);
         }},
        {"Escape in a new row removes it and tells the host nothing",
         [](EditingGrid& g) {
             // The host's row goes to the end of the list, hence position 13, and is selected at
             // once.
             g.model.AddRowMode(false);
             // A new row is dropped without ColumnChanged or DeleteRow, so a host that prepared
             // something in AddRow hears no more of it.
             g.model.EscapePressed();
         },
         {"AddRow", "RowSelected 13"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.RowList().Count(), 12);
             EXPECT_EQ(g.model.Mode(), QorEditGridModel::NotEditing);
             EXPECT_EQ(g.Editor().kind, Kind::None);
         }},
        {"Escape in an existing row only restores the editor's text",
         [](EditingGrid& g) {
             g.Click(1, NameColumn);
             g.model.SetEditorText(QStringLiteral("zzz"));
             // The typed "zzz" never reaches the row: the editor goes back to "Row1" and stays
             // open, and no event is raised.
             g.model.EscapePressed();
         },
         {"RowSelected 1"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.Editor().text, QStringLiteral("Row1"));
             EXPECT_EQ(g.Editor().kind, Kind::Text);
         }},
        {"an empty new row goes when another row is clicked",
         [](EditingGrid& g) {
             g.model.AddRowMode(false);
             // Leaving the new row first commits its open cell. The record names row 4, so the row
             // is still listed when ColumnChanged is raised; it is removed for being empty, and
             // the list is back to three.
             g.Click(1, NameColumn);
         },
         {"AddRow", "RowSelected 4", "ColumnChanged 4 Name", "RowSelected 1"},
         [](EditingGrid& g) { EXPECT_EQ(g.model.RowList().Count(), 3); },
         3},
        {"a new row with content stays when another row is clicked",
         [](EditingGrid& g) {
             g.model.AddRowMode(false);
             // One filled cell is enough to keep the row.
             g.model.SetEditorText(QStringLiteral("new"));
             g.Click(1, NameColumn);
         },
         {"AddRow", "RowSelected 4", "ColumnChanged 4 Name", "RowSelected 1"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.RowList().Count(), 4);
             EXPECT_EQ(g.Cell(4, NameColumn).ToText(), QStringLiteral("new"));
         },
         3},
        {"an empty new row goes when the grid scrolls",
         [](EditingGrid& g) {
             g.model.AddRowMode(false);
             // Scrolling leaves the new row as a click elsewhere does, committing and then
             // dropping it, but it selects no other row, so RowSelected is not repeated.
             g.model.VerticalScrolled(2);
         },
         {"AddRow", "RowSelected 4", "ColumnChanged 4 Name"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.RowList().Count(), 3);
             EXPECT_EQ(g.model.TopRow(), g.model.RowList().Items(2));
         },
         3},
        {"a list value of 3 opens the third entry, and no choice stores 0",
         [](EditingGrid& g) {
             g.Click(1, KindColumn);
             // The editor counts entries from 0 and the cell from 1, so a stored 3 selects 2.
             EXPECT_EQ(g.Editor().selected, 2);
             EXPECT_EQ(g.Editor().entries, (QStringList{"a", "b", "c"}));
             // -1 is no choice; with the same shift of one it is stored as -1 + 1 = 0.
             g.model.SetListSelection(-1);
             g.Click(1, NameColumn);
         },
         {"RowSelected 1", "ColumnChanged 1 Kind"},
         [](EditingGrid& g) {
             // The type is checked as well as the value, since an empty or text value could also
             // read as 0.
             EXPECT_EQ(g.Cell(1, KindColumn).Type(), VariantType::Integer);
             EXPECT_EQ(g.Cell(1, KindColumn).ToLong(), 0);
         }},
        {"a text not among a text column's values opens none and stores empty text",
         [](EditingGrid& g) {
             g.Click(1, PickColumn);
             EXPECT_EQ(g.Editor().selected, -1);
             // A commit stores the text of the selected entry. With none selected that is empty
             // text, so "q" is replaced although nobody chose anything.
             g.Click(1, NameColumn);
         },
         {"RowSelected 1", "ColumnChanged 1 Pick"},
         [](EditingGrid& g) { EXPECT_EQ(g.Cell(1, PickColumn).ToText(), QString()); }},
        {"a read-only column opens nothing, yet leaving it is announced",
         [](EditingGrid& g) {
             // The column becomes current without an editor. Moving on still raises ColumnChanged
             // for it, while the cell keeps "fixed".
             g.Click(1, ShownColumn);
             EXPECT_EQ(g.Editor().kind, Kind::None);
             g.Click(1, NameColumn);
         },
         {"RowSelected 1", "ColumnChanged 1 Shown"},
         [](EditingGrid& g) { EXPECT_EQ(g.Cell(1, ShownColumn).ToText(), QStringLiteral("fixed")); }},
        {"a check box opens with the cell's state and stores its own",
         [](EditingGrid& g) {
             g.Click(1, DoneColumn);
             EXPECT_TRUE(g.Editor().checked);
             EXPECT_EQ(g.Editor().place.top(), Header + 3 * 15) << "three pixels below the line's top";
             // Only the editor's state; the cell turns false when the click on the next row
             // commits it.
             g.model.SetEditorChecked(false);
             g.Click(2, NameColumn);
         },
         {"RowSelected 1", "ColumnChanged 1 Done", "RowSelected 2"},
         [](EditingGrid& g) { EXPECT_FALSE(g.Cell(1, DoneColumn).ToBoolean()); }},
        {"a file-path cell keeps only the file name of the chosen path",
         [](EditingGrid& g) {
             g.chosenFile = QStringLiteral("/pictures/a/b.png");
             g.Click(1, FileColumn);
             EXPECT_TRUE(g.Editor().ellipsis);
             // The text box gives up room at its right for a button as wide as a line is high: its
             // width is 1400 - 30 - Line.
             EXPECT_EQ(g.Editor().place.width() + 15 + Line, Width - 15);
             g.model.EllipsisPressed();
             // The editor shows the whole path. It is cut to "b.png" only on commit, because
             // AddColumn leaves OnlyKeepFilename on.
             EXPECT_EQ(g.Editor().text, QStringLiteral("/pictures/a/b.png"));
             g.Click(1, NameColumn);
         },
         {"RowSelected 1", "GetDirectoryForBrowse", "Browse /pictures Pictures (*.png) File", "ColumnChanged 1 File"},
         [](EditingGrid& g) { EXPECT_EQ(g.Cell(1, FileColumn).ToText(), QStringLiteral("b.png")); }},
        {"a cancelled file dialog leaves the file it held before",
         [](EditingGrid& g) {
             // Turned off so that the commit stores the text uncut and the check sees exactly what
             // the dialog left.
             g.model.ColList().Items(FileColumn)->OnlyKeepFilename = false;
             g.Click(1, FileColumn);
             // chosenFile is empty here, so the handler records the request and writes no file;
             // the text committed afterwards is expected to be empty, not "old.png".
             g.model.EllipsisPressed();
             g.Click(1, NameColumn);
         },
         {"RowSelected 1", "GetDirectoryForBrowse", "Browse /pictures Pictures (*.png) File", "ColumnChanged 1 File"},
         [](EditingGrid& g) { EXPECT_EQ(g.Cell(1, FileColumn).ToText(), QString()); }},
        {"a host that refuses a new row leaves the row that was current",
         [](EditingGrid& g) {
             // The AddRow handler now leaves its row null, and AddRowMode passes that on as its
             // result.
             g.hostGivesRows = false;
             g.Click(1, NameColumn);
             EXPECT_EQ(g.model.AddRowMode(false), nullptr);
             // The editor of row 1 is still open after the refusal. ColumnChanged comes once,
             // after AddRow, so the refused request has not committed the cell either.
             g.model.SetEditorText(QStringLiteral("kept"));
             g.model.CommitAnyChanges();
         },
         {"RowSelected 1", "AddRow", "ColumnChanged 1 Name"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.RowList().Count(), 12);
             EXPECT_EQ(g.Cell(1, NameColumn).ToText(), QStringLiteral("kept"));
         }},
        {"a horizontal scroll commits and opens the same column where it now is",
         [](EditingGrid& g) {
             // At its first size the grid holds all six columns and has nothing to scroll. At 3000
             // twips the 8400 of the columns no longer fit, and SetWidths works out the bar for
             // the new size.
             g.model.Resize(3000, Header + Lines * Line);
             g.model.SetWidths();
             g.Click(1, KindColumn);
             g.model.HScr().InnerMoved(700);
         },
         {"RowSelected 1", "ColumnChanged 1 Kind"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.CurrentCol(), KindColumn);
             // The column's own place less the offset: 300 + 15 + 1400 - 700 = 1015.
             EXPECT_EQ(g.Editor().place.left(), 300 + 15 + Width - 700);
         }},
        {"deleting the current row tells the host first and starts afresh",
         [](EditingGrid& g) {
             g.Click(2, NameColumn);
             // DeleteRow names row 2, so the host is told while the row is still listed. No
             // ColumnChanged is expected: the open cell is not committed first. The closing
             // RowSelected carries no listed row, which is how the host learns that none is
             // current.
             g.model.DeleteCurrentRow();
         },
         {"RowSelected 2", "DeleteRow 2", "RowSelected none"},
         [](EditingGrid& g) {
             EXPECT_EQ(g.model.RowList().Count(), 11);
             EXPECT_EQ(g.model.Mode(), QorEditGridModel::NotEditing);
             EXPECT_EQ(g.model.TopRow(), g.model.RowList().Items(1));
         }},
    };
    for (const EditingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own grid, so no scroll position, editor or event carries over.
        EditingGrid grid(c.rows);
        c.act(grid);
        // Compared whole and in order, so a surplus event fails as surely as a missing one; this
        // happens before check runs, so events that check might cause do not count.
        EXPECT_EQ(grid.events, c.events);
        c.check(grid);
    }
}

TEST(QorEditGridEditing, ADiscardedNewTopRowStaysTopAndNothingIsDrawn)
{
    // With no rows the first line is the place for a new row, so a plain click there asks the host
    // for one without AddRowMode.
    EditingGrid grid(0);
    grid.Click(1, NameColumn);
    EXPECT_EQ(grid.events, (QStringList{"AddRow", "RowSelected 1"})) << "the first line of an empty grid is a new row";
    ASSERT_EQ(grid.model.Mode(), QorEditGridModel::NewRow);
    // Kept by value, since Escape takes the row out of the list and the comparison below still
    // needs it.
    const QorEditGridModel::Row added = grid.model.TopRow();
    grid.model.EscapePressed();
    EXPECT_EQ(grid.model.RowList().Count(), 0);
    // The grid goes on holding the discarded row as its top row although the list is empty;
    // drawing has to cope with that and draw no lines.
    EXPECT_EQ(grid.model.TopRow(), added);
    EXPECT_EQ(grid.model.DrawnRows(), 0);
}

} // namespace
