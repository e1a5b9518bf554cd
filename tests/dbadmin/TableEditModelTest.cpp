// The table editor on a desk database made by the creation script, on SQLite and on PostgreSQL:
// each change typed into the grid reaches exactly the record shown, or is refused with a note.
#include "AdminFixture.h"

#include "foundation/DateSerial.h"
#include "foundation/RegionalSettings.h"

#include <optional>

namespace {

// The vertical layout by which the tests aim their clicks: the first row begins at Header and each
// row is Line high, so row 3 begins at Header + 2 * Line.
constexpr qint32 Header = 255;
constexpr qint32 Line = QorEditGridModel::DesignedRowHeight;

// A test prepares its tables, calls Show, finds a row with RowOf, edits with Type and then
// compares the notes and the database. Grid positions, as RowOf returns and Type takes them, count
// from 1, while Records().Cell counts rows and columns from 0; hence the many "- 1" in the tests.
class TableEditing : public AdminTest
{
protected:
    // Opens the window's model afresh (so that tables made by the test are in the tree) and
    // shows the table.
    void Show(const QString& table)
    {
        // The former model is destroyed here, so a column or grid reference taken before Show must
        // not be used after it. Tests that call Show again have to look their columns up anew.
        m_view = std::make_unique<DatabaseViewModel>();
        ASSERT_TRUE(m_view->DoView(m_database->ConnectionString())) << Messages().toStdString();
        m_view->NodeClicked(KeyOf(table));
        // Wide and tall enough for every column and the hundred rows.
        Grid().Resize(1000000, Header + 110 * Line);
    }

    QorEditGridModel& Grid() { return m_view->Records().Grid(); }

    // The grid position of the row whose first column shows the text.
    int RowOf(const QString& firstCell)
    {
        for (int row = 0; row < m_view->Records().rowCount(); ++row) {
            if (m_view->Records().Cell(row, 0).toString() == firstCell)
                return row + 1;
        }
        // The failure is recorded but does not stop the caller, so a position has to come back; 1
        // is the first row, and the test has failed already.
        ADD_FAILURE() << "no row " << firstCell.toStdString();
        return 1;
    }

    // Clicks the cell of the row (a grid position) and column, types the text over it and,
    // unless told otherwise, commits it as leaving the grid does.
    void Type(int row, const QString& column, const QString& text, bool commit = true)
    {
        // The assertions below end only Type, not the test that called it; the test goes on to its
        // own checks.
        const QorEditGridModel::Column found = Grid().ColList().Find(column);
        ASSERT_TRUE(found) << column.toStdString();
        // Aims at the middle of the column and 100 units below the top of the row. For row 3 that
        // is Header + 2 * Line + 100.
        Grid().MouseUp(Grid().ColumnX(*found) + found->Width / 2, Header + (row - 1) * Line + 100);
        // Makes sure that the click landed on the cell meant before anything is typed; otherwise
        // the text would go into some other record.
        ASSERT_EQ(Grid().CurrentRowIndex(), row);
        ASSERT_EQ(Grid().CurrentCol(), found->Index);
        // The text is only pending in the editor now. With commit false the test decides itself
        // what writes it: NextCell, a click on another table or a later CommitAnyChanges.
        Grid().SetEditorText(text);
        if (commit)
            Grid().CommitAnyChanges();
    }

    // NULL comes back as "(null)", so that it cannot be taken for an empty text in a comparison.
    QString Text(const QString& sql, const QList<QVariant>& values = {})
    {
        const Variant value = Scalar(sql, values);
        return value.IsNull() ? QStringLiteral("(null)") : value.ToText();
    }

    // Ten visitors named V1 to V10; their ids.
    QList<qint32> AddVisitors()
    {
        // The tests go by the ids the database gave and do not assume 1 to 10. The list counts
        // from 0, so ids[6] belongs to V7.
        QList<qint32> ids;
        for (int i = 1; i <= 10; ++i)
            ids.append(AddVisitor(QStringLiteral("V%1").arg(i)));
        return ids;
    }
};

TEST_P(TableEditing, AChangedNameReachesThatRecordOnly)
{
    const QList<qint32> ids = AddVisitors();
    Show(QStringLiteral("Visitor"));
    // Compared in lower case because PostgreSQL folds unquoted names to lower case while SQLite
    // keeps them as they were written.
    EXPECT_EQ(m_view->Records().KeyColumns().join(u',').toLower(), QStringLiteral("id"));
    Type(RowOf(QString::number(ids[6])), QStringLiteral("Name"), QStringLiteral("Smith"));
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {ids[6]}), QStringLiteral("Smith"));
    // The count catches an update that reached too many records, and the neighbour V6 below
    // catches one that reached the wrong record.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM Visitor WHERE Name = 'Smith'")).ToLong(), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {ids[5]}), QStringLiteral("V6"));
    EXPECT_EQ(m_view->RecordsFrameCaption().toLower(), QStringLiteral("records:visitor (10 of 10 rows)"));
    // A record's row makes no column list of its own.
    EXPECT_EQ(m_view->Records().Grid().RowList().Items(1)->CreateColumnList(Variant()), nullptr);
}

TEST_P(TableEditing, ATwoColumnKeyFindsTheRecordByBoth)
{
    Show(QStringLiteral("lbx_procedures"));
    EXPECT_EQ(m_view->Records().KeyColumns(), (QStringList{QStringLiteral("name"), QStringLiteral("engine")}));
    // The first row's key is read from the grid, so the test does not depend on which procedure
    // the creation script stores first.
    const QString name = m_view->Records().Cell(0, 0).toString();
    const QString engine = m_view->Records().Cell(0, 1).toString();
    // A second record of the same name under another engine must stay as it is.
    Run({QStringLiteral("INSERT INTO lbx_procedures (name, engine, parameters, body) VALUES ('%1', 'OTHER', '', "
                        "'kept')")
             .arg(name)});
    Type(1, QStringLiteral("parameters"), QStringLiteral("@Changed int"));
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(
        Text(QStringLiteral("SELECT parameters FROM lbx_procedures WHERE name = ? AND engine = ?"), {name, engine}),
        QStringLiteral("@Changed int"));
    // An UPDATE that looked for the name alone would change the record under 'OTHER' as well and
    // make this 2.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM lbx_procedures WHERE parameters = '@Changed int'")).ToLong(),
              1);
}

TEST_P(TableEditing, QuotesInValuesAndNamesAreWrittenAsThemselves)
{
    // In SQL a double quote inside a quoted name is doubled, so the table is we]ird"t and its
    // columns are k]"ey and a]b"c. The names hold a closing bracket too, which would end a name
    // quoted in brackets.
    Run({QStringLiteral("CREATE TABLE \"we]ird\"\"t\" (\"k]\"\"ey\" INTEGER PRIMARY KEY, \"a]b\"\"c\" VARCHAR(20))"),
         QStringLiteral("INSERT INTO \"we]ird\"\"t\" VALUES (1, 'x')"),
         QStringLiteral("INSERT INTO \"we]ird\"\"t\" VALUES (2, 'y')")});
    // Show and Type take the names as they are, without the doubling; quoting them for the UPDATE
    // is the editor's work. The apostrophe in O'Neil tests the same for the value.
    Show(QStringLiteral("we]ird\"t"));
    Type(RowOf(QStringLiteral("1")), QStringLiteral("a]b\"c"), QStringLiteral("O'Neil"));
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT \"a]b\"\"c\" FROM \"we]ird\"\"t\" WHERE \"k]\"\"ey\" = 1")),
              QStringLiteral("O'Neil"));
    EXPECT_EQ(Text(QStringLiteral("SELECT \"a]b\"\"c\" FROM \"we]ird\"\"t\" WHERE \"k]\"\"ey\" = 2")),
              QStringLiteral("y"));
}

TEST_P(TableEditing, AnUnchangedCellWritesNothing)
{
    const QList<qint32> ids = AddVisitors();
    Show(QStringLiteral("Visitor"));
    // Changed behind the grid's back: a write of the shown value would undo it.
    Run({QStringLiteral("UPDATE Visitor SET Name = 'elsewhere' WHERE Id = %1").arg(ids[2])});
    const int row = RowOf(QString::number(ids[2]));
    // Types what the grid still shows, V3, although the database holds 'elsewhere' by now. The
    // entry is compared with the shown value, finds no change and writes nothing; without that
    // comparison V3 would come back.
    Type(row, QStringLiteral("Name"), m_view->Records().Cell(row - 1, 1).toString());
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {ids[2]}), QStringLiteral("elsewhere"));
}

TEST_P(TableEditing, NullShowsAsNullAndIsWrittenOnlyWhenAskedFor)
{
    // An entry of nullptr means that no text is meant: a cell that holds NULL is left alone, and
    // one that holds a value is set to NULL by the command. A text in entry is typed as it stands,
    // so "NULL" and "Null" are stored as words and "" as an empty text.
    const struct
    {
        const char* name;
        const char* stored; // nullptr for NULL
        const char* entry;
        const char* after;
    } cases[] = {
        {"a NULL cell left as it is", nullptr, nullptr, nullptr},
        {"the word NULL typed into a NULL cell is a text", nullptr, "NULL", "NULL"},
        {"a text typed into a NULL cell", nullptr, "hello", "hello"},
        {"the surname Null", "text", "Null", "Null"},
        {"Set to NULL", "text", nullptr, nullptr},
        {"an empty entry in a cell with a value", "x", "", ""},
    };
    Run({QStringLiteral("CREATE TABLE nullable (id INTEGER PRIMARY KEY, note VARCHAR(20) NULL)")});
    for (int i = 0; i < int(std::size(cases)); ++i) {
        if (cases[i].stored)
            Connection().ExecuteText(QStringLiteral("INSERT INTO nullable VALUES (?, ?)"),
                                     {i + 1, QString::fromUtf8(cases[i].stored)});
        else
            Connection().ExecuteText(QStringLiteral("INSERT INTO nullable VALUES (?, NULL)"), {i + 1});
    }
    Show(QStringLiteral("nullable"));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int row = RowOf(QString::number(i + 1));
        const int note = Grid().ColList().Find(QStringLiteral("note"))->Index;
        // Asked before the edit: the grid itself has to know the NULL, since the displayed word
        // could be a stored text as well.
        EXPECT_EQ(Grid().CellIsNull(row, note), !cases[i].stored);
        if (cases[i].entry) {
            Type(row, QStringLiteral("note"), QString::fromUtf8(cases[i].entry));
        } else {
            // Opens the editor on the cell and leaves an empty text pending. In the NULL cell that
            // counts as no change, so NULL stays.
            Type(row, QStringLiteral("note"), QString(), false);
            // In the cell that holds "text" the command replaces the pending empty text, and the
            // commit stores NULL. The last case differs only in leaving out this call, and there
            // the empty text itself is stored.
            if (cases[i].stored)
                Grid().SetCellToNull();
            Grid().CommitAnyChanges();
        }
        EXPECT_EQ(Text(QStringLiteral("SELECT note FROM nullable WHERE id = ?"), {i + 1}),
                  cases[i].after ? QString::fromUtf8(cases[i].after) : QStringLiteral("(null)"));
    }
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
}

TEST_P(TableEditing, ATableWithoutAPrimaryKeyIsShownReadOnly)
{
    // The two records are alike in every column, so no condition could single one of them out for
    // an UPDATE. That is why a table without a key is only shown.
    Run({QStringLiteral("CREATE TABLE loose (a INTEGER, b VARCHAR(10))"),
         QStringLiteral("INSERT INTO loose VALUES (1, 'same')"),
         QStringLiteral("INSERT INTO loose VALUES (1, 'same')")});
    Show(QStringLiteral("loose"));
    EXPECT_EQ(m_view->RecordsFrameCaption(), QStringLiteral("Records:loose (2 of 2 rows) (read only: no primary key)"));
    // The column list counts from 1 up to and including Count.
    for (int c = 1; c <= Grid().ColList().Count(); ++c)
        EXPECT_EQ(Grid().ColList().Items(c)->ColumnType, QorEditGridColumn::ReadOnly);
    const QorEditGridColumn& second = *Grid().ColList().Items(2);
    Grid().MouseUp(Grid().ColumnX(second) + second.Width / 2, Header + 100);
    // The click selects, but no editor opens, so there is nothing for the commit below to write.
    EXPECT_EQ(Grid().CurrentEditor().kind, QorEditGridModel::EditorKind::None);
    Grid().CommitAnyChanges();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM loose WHERE b = 'same'")).ToLong(), 2);
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
}

TEST_P(TableEditing, ARecordDeletedMeanwhileGetsANoteAndNothingIsStored)
{
    const QList<qint32> ids = AddVisitors();
    Show(QStringLiteral("Visitor"));
    // Deleted after Show, so the grid still offers the record and the UPDATE built from its key
    // finds nothing.
    Run({QStringLiteral("DELETE FROM Visitor WHERE Id = %1").arg(ids[6])});
    Type(RowOf(QString::number(ids[6])), QStringLiteral("Name"), QStringLiteral("Smith"));
    ASSERT_EQ(Notes().size(), 1) << Messages().toStdString();
    const QString note = Notes().front();
    EXPECT_TRUE(note.startsWith(QStringLiteral("Error: the key matched 0 records doing UPDATE ")))
        << note.toStdString();
    // The statement in the note has its values filled in, for whoever reads it. Letter case is
    // ignored because the engines spell the column names differently.
    EXPECT_TRUE(
        note.endsWith(QStringLiteral(" SET \"Name\" = 'Smith' WHERE \"Id\" = '%1'").arg(ids[6]), Qt::CaseInsensitive))
        << "the values, not placeholders: " << note.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM Visitor WHERE Name = 'Smith'")).ToLong(), 0);
    // The refused text does not stay in the cell; it goes back to V7, the value loaded before,
    // although the record itself is gone.
    EXPECT_EQ(m_view->Records().Cell(RowOf(QString::number(ids[6])) - 1, 1).toString(), QStringLiteral("V7"));
}

TEST_P(TableEditing, AChangedKeyBecomesTheRowsKey)
{
    const QList<qint32> ids = AddVisitors();
    Show(QStringLiteral("Visitor"));
    const int row = RowOf(QString::number(ids[6]));
    // The first edit changes the key, the second has to look for the record under 7000. Had the
    // row kept its old key, the second UPDATE would match 0 records and leave a note. The grid is
    // not loaded again in between, so the row position still holds.
    Type(row, QStringLiteral("Id"), QStringLiteral("7000"));
    Type(row, QStringLiteral("Name"), QStringLiteral("Moved"));
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Visitor WHERE Id = 7000")), QStringLiteral("Moved"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM Visitor WHERE Id = ?"), {ids[6]}).ToLong(), 0);
}

TEST_P(TableEditing, ValuesTheColumnCannotHoldAreRefusedAndTriedAgain)
{
    const QList<qint32> ids = AddVisitors();
    Show(QStringLiteral("Visitor"));
    const int row = RowOf(QString::number(ids[0]));
    // SQLite does not enforce the length of a VARCHAR and would store abc in an integer column as
    // text, so on that engine the refusal has to come from the program and not from the database.
    const struct
    {
        const char* column;
        QString entry;
        const char* check;
    } cases[] = {
        {"Email", QString(51, u'e'), "SELECT Email FROM Visitor WHERE Id = ?"},
        {"Type", QStringLiteral("abc"), "SELECT Type FROM Visitor WHERE Id = ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        m_notifier.Clear();
        const QString before = Text(QString::fromLatin1(c.check), {ids[0]});
        // Left uncommitted on purpose: here it is the move to the next cell that tries to write.
        Type(row, QString::fromLatin1(c.column), c.entry, false);
        Grid().NextCell();
        ASSERT_EQ(Notes().size(), 1) << Messages().toStdString();
        EXPECT_TRUE(Notes().front().startsWith(QStringLiteral("Error: "))) << Notes().front().toStdString();
        EXPECT_EQ(Text(QString::fromLatin1(c.check), {ids[0]}), before) << "nothing stored, nothing cut";
        // The cell shows the stored value again; the same entry typed again is refused again.
        const int column = Grid().ColList().Find(QString::fromLatin1(c.column))->Index;
        EXPECT_EQ(m_view->Records().Cell(row - 1, column - 1).toString(), before);
        // The second note matters: if the refused entry had been kept as the cell's value, typing
        // it again would count as no change and pass without a word.
        Type(row, QString::fromLatin1(c.column), c.entry);
        EXPECT_EQ(Notes().size(), 2);
    }
    // The same cell takes a valid number after two refusals, so a refusal does not lock it.
    Type(row, QStringLiteral("Type"), QStringLiteral("4"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Type FROM Visitor WHERE Id = ?"), {ids[0]}).ToLong(), 4);
}

TEST_P(TableEditing, TypedEntriesAreReadByTheRegionalSettingsAndStoredAsMeant)
{
    Run({QStringLiteral("CREATE TABLE typed (id INTEGER PRIMARY KEY, day DATE, stamp TIMESTAMP, "
                        "amount DOUBLE PRECISION, price NUMERIC(10,2))"),
         QStringLiteral("INSERT INTO typed (id, day, stamp, amount, price) VALUES (1, NULL, NULL, 1, 1)")});
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Builds the date serial that a stored date or time is compared with; the time parts default
    // to midnight for plain dates.
    const auto at = [](int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return DateSerial::FromDateAndTime(QDate(year, month, day), QTime(hour, minute, second));
    };
    // The same digits mean different things by locale: 04/03/2026 is the 4th of March to the
    // British settings, and 1.234,5 is 1234.5 to the German ones, shown again as 1234,5 without
    // the grouping point. 31/31/2026 has no month 31 and is refused instead of being read in
    // another order.
    const struct
    {
        const char* name;
        QLocale locale;
        const char* column;
        QString entry;
        std::optional<double> stored; // nothing: refused
        QString shownOrNote;          // the cell's text once stored, or the refusal's note
    } cases[] = {
        {"British date", british, "day", QStringLiteral("04/03/2026"), at(2026, 3, 4), QStringLiteral("04/03/2026")},
        {"German date", german, "day", QStringLiteral("4.3.2026"), at(2026, 3, 4), QStringLiteral("04.03.2026")},
        {"British date and time", british, "stamp", QStringLiteral("04/03/2026 10:30:15"), at(2026, 3, 4, 10, 30, 15),
         QStringLiteral("04/03/2026 10:30:15")},
        {"German date and time", german, "stamp", QStringLiteral("31.12.2025 23:59:58"), at(2025, 12, 31, 23, 59, 58),
         QStringLiteral("31.12.2025 23:59:58")},
        {"British decimal", british, "amount", QStringLiteral("2.5"), 2.5, QStringLiteral("2.5")},
        {"German decimal", german, "amount", QStringLiteral("2,5"), 2.5, QStringLiteral("2,5")},
        {"German thousands", german, "price", QStringLiteral("1.234,5"), 1234.5, QStringLiteral("1234,5")},
        {"German decimal point in a NUMERIC", german, "price", QStringLiteral("1,5"), 1.5, QStringLiteral("1,5")},
        {"no date", british, "day", QStringLiteral("31/31/2026"), std::nullopt,
         QStringLiteral("Error: day takes dates as dd/MM/yyyy; 31/31/2026 is none")},
        {"no number", german, "amount", QStringLiteral("zwei"), std::nullopt,
         QStringLiteral("Error: amount takes numbers such as -1234,5; zwei is none")},
    };
    // The settings are global to the process. A local object's destructor resets them even when an
    // assertion leaves the test early, so the tests that follow do not inherit a locale.
    struct SystemLocaleAfterwards
    {
        ~SystemLocaleAfterwards() { RegionalSettings::ResetToSystem(); }
    } systemLocaleAfterwards;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Show, so that the cells are loaded and formatted by the same locale in which
        // the entry is then typed.
        RegionalSettings::SetCurrent(c.locale);
        m_notifier.Clear();
        Show(QStringLiteral("typed"));
        const QString column = QString::fromLatin1(c.column);
        const int columnIndex = Grid().ColList().Find(column)->Index;
        const QString select = QStringLiteral("SELECT %1 FROM typed WHERE id = 1").arg(column);
        // The cases share one record and build on each other, so a refusal is measured against
        // what the earlier cases left: for "no date" that is the 4th of March, not the NULL of the
        // insert.
        const Variant before = Scalar(select);
        const QString shownBefore = m_view->Records().Cell(0, columnIndex - 1).toString();
        Type(1, column, c.entry);
        const Variant after = Scalar(select);
        if (c.stored) {
            EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
            EXPECT_DOUBLE_EQ(after.ToDouble(), *c.stored);
            EXPECT_EQ(m_view->Records().Cell(0, columnIndex - 1).toString(), c.shownOrNote);
        } else {
            ASSERT_EQ(Notes().size(), 1) << Messages().toStdString();
            EXPECT_EQ(Notes().front(), c.shownOrNote);
            EXPECT_EQ(after.ToText(), before.ToText());
            EXPECT_EQ(m_view->Records().Cell(0, columnIndex - 1).toString(), shownBefore)
                << "the refused entry gives way to the stored value";
        }
    }
}

TEST_P(TableEditing, APendingChangeIsWrittenWithTheLoadThatMadeItsRow)
{
    const QList<qint32> ids = AddVisitors();
    // Gives the other table a record with the same key and a column of the same name, so a pending
    // change written after the switch would fit there without any error. It is made before Show,
    // which puts it into the tree.
    Run({QStringLiteral("CREATE TABLE other (Id INTEGER PRIMARY KEY, Name VARCHAR(20))"),
         QStringLiteral("INSERT INTO other VALUES (%1, 'other')").arg(ids[1])});
    Show(QStringLiteral("Visitor"));
    Type(RowOf(QString::number(ids[1])), QStringLiteral("Name"), QStringLiteral("Pending"), false);
    // Loading another table has to write the pending text first, with the table and key of the
    // load it was typed in.
    m_view->NodeClicked(KeyOf(QStringLiteral("other")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {ids[1]}), QStringLiteral("Pending"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM other")), QStringLiteral("other"));
    EXPECT_EQ(m_view->Records().rowCount(), 1);
}

TEST_P(TableEditing, ABadConditionLeavesTheGridEditable)
{
    const QList<qint32> ids = AddVisitors();
    Show(QStringLiteral("Visitor"));
    const int shown = m_view->Records().rowCount();
    m_view->ConditionEntered(QStringLiteral("no_such_column = 1"));
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_TRUE(Notes().front().startsWith(QStringLiteral("Error: ")));
    // The rows of the last good load stay when the condition fails.
    EXPECT_EQ(m_view->Records().rowCount(), shown);
    m_notifier.Clear();
    // The kept rows must still have their table and keys behind them, not just their texts, or
    // this edit could not find its record.
    Type(RowOf(QString::number(ids[3])), QStringLiteral("Name"), QStringLiteral("Still"));
    EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {ids[3]}), QStringLiteral("Still"));
}

TEST_P(TableEditing, BinaryCellsShowAsLongAndCannotBeEdited)
{
    const QList<qint32> ids = AddVisitors();
    // The bytes are bound as a parameter, with their length given, so they reach the column as
    // binary data and not as text.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Image = ? WHERE Id = ?"),
                             {QByteArray("\x01\x02\x03", 3), ids[0]});
    Show(QStringLiteral("Visitor"));
    const QorEditGridModel::Column image = Grid().ColList().Find(QStringLiteral("Image"));
    ASSERT_TRUE(image);
    // The table has a primary key, so it is the column's type alone that makes it read only. The
    // marker <Long> is just a display text and must not be written back over the bytes.
    EXPECT_EQ(image->ColumnType, QorEditGridColumn::ReadOnly);
    EXPECT_EQ(m_view->Records().Cell(RowOf(QString::number(ids[0])) - 1, image->Index - 1).toString(),
              QStringLiteral("<Long>"));
}

// What each kind of column takes, typed as an administrator would, and what the database then
// holds (or the refusal, which names the form the column takes).
TEST_P(TableEditing, TypedValuesAreReadByTheColumnsOwnType)
{
    Run({QStringLiteral("CREATE TABLE kinds (id INTEGER PRIMARY KEY, amount NUMERIC(40,20), whole INTEGER, "
                        "flag BOOLEAN, day DATE, at TIME, name VARCHAR(20))"),
         QStringLiteral("INSERT INTO kinds (id) VALUES (1)")});
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    RegionalSettings::SetCurrent(british);
    struct SystemLocaleAfterwards
    {
        ~SystemLocaleAfterwards() { RegionalSettings::ResetToSystem(); }
    } systemLocaleAfterwards;
    // NUMERIC(40,20) leaves 20 digits before the point and 20 after it. The first entry has 2 + 20
    // = 22 digits: PostgreSQL keeps them, while SQLite would hold a real, so it is refused there
    // rather than rounded. The third has 21 decimals and is refused on both. PostgreSQL pads -2.50
    // to 20 decimals, SQLite gives -2.5.
    const struct
    {
        const char* column;
        QString entry;
        // The stored value as the check gives it on SQLite and on PostgreSQL, or the refusal.
        QString sqlite;
        QString postgres;
    } cases[] = {
        {"amount", "12.34567890123456789012",
         "Error: amount keeps numbers to 15 significant digits in this "
         "database; 12.34567890123456789012 has 22",
         "12.34567890123456789012"},
        {"amount", "12345678901234567890.5",
         "Error: amount keeps numbers to 15 significant digits in this "
         "database; 12345678901234567890.5 has 21",
         "12345678901234567890.50000000000000000000"},
        {"amount", "12.345678901234567890123",
         "Error: amount takes numbers of up to 20 digits before the decimal point and 20 after it, such as "
         "-1234.5; 12.345678901234567890123 is none",
         "Error: amount takes numbers of up to 20 digits before the decimal point and 20 after it, such as "
         "-1234.5; 12.345678901234567890123 is none"},
        {"amount", "-2.50", "-2.5", "-2.50000000000000000000"},
        {"whole", "7.5", "Error: whole takes whole numbers such as -1234; 7.5 is none",
         "Error: whole takes whole numbers such as -1234; 7.5 is none"},
        {"whole", "42", "42", "42"},
        {"flag", "Yes", "true", "true"},
        {"flag", "maybe", "Error: flag takes true or false (or yes or no, on or off, 1 or 0); maybe is none",
         "Error: flag takes true or false (or yes or no, on or off, 1 or 0); maybe is none"},
        {"flag", "off", "false", "false"},
        {"day", "04/03/2026", "2026-03-04", "2026-03-04"},
        {"at", "10:30:15", "10:30:15", "10:30:15"},
        {"name", "Null", "Null", "Null"},
    };
    // Each check turns the value into text inside the database, so that what is compared does not
    // depend on how the driver converts it. On SQLite the time is cut from the end of the stored
    // text: 8 characters from the 12th last, so a text ending in 10:30:15.000 gives 10:30:15. The
    // flag's CASE gives 'false' for NULL as well, so "off" is tried after "Yes" has stored true.
    const QHash<QString, QString> checks{
        {QStringLiteral("amount"), QStringLiteral("CAST(amount AS TEXT)")},
        {QStringLiteral("whole"), QStringLiteral("CAST(whole AS TEXT)")},
        {QStringLiteral("flag"), QStringLiteral("CASE WHEN flag THEN 'true' ELSE 'false' END")},
        {QStringLiteral("day"),
         IsPostgres() ? QStringLiteral("to_char(day, 'YYYY-MM-DD')") : QStringLiteral("substr(day, 1, 10)")},
        {QStringLiteral("at"),
         IsPostgres() ? QStringLiteral("to_char(at, 'HH24:MI:SS')") : QStringLiteral("substr(at, -12, 8)")},
        {QStringLiteral("name"), QStringLiteral("name")},
    };
    Show(QStringLiteral("kinds"));
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(column.toStdString() + " " + c.entry.toStdString());
        m_notifier.Clear();
        const QString expected = IsPostgres() ? c.postgres : c.sqlite;
        const QString check = QStringLiteral("SELECT %1 FROM kinds WHERE id = 1").arg(checks.value(column));
        // All cases edit the one record in turn, so the value to keep is whatever the case before
        // left: "maybe" has to leave the true of "Yes".
        const QString before = Text(check);
        Type(1, column, c.entry);
        // The expected text itself decides the branch, since an entry can be refused on SQLite and
        // stored on PostgreSQL.
        if (expected.startsWith(QStringLiteral("Error: "))) {
            ASSERT_EQ(Notes().size(), 1) << Messages().toStdString();
            EXPECT_EQ(Notes().front(), expected);
            EXPECT_EQ(Text(check), before) << "nothing stored";
        } else {
            EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
            EXPECT_EQ(Text(check), expected);
        }
    }
    // The last entry was the word Null; it was stored as text and did not become a missing value.
    EXPECT_EQ(Text(QStringLiteral("SELECT count(*) FROM kinds WHERE name IS NULL")), QStringLiteral("0"));
}

// A server's NUMERIC shows all its digits, as the server keeps them, never as a rounded real.
TEST_P(TableEditing, ExactDecimalsShowAllTheirDigits)
{
    // Inserted by SQL and not typed, because the editor refuses so many digits on SQLite; this is
    // about showing alone.
    Run({QStringLiteral("CREATE TABLE exact (id INTEGER PRIMARY KEY, amount NUMERIC(40,20))"),
         QStringLiteral("INSERT INTO exact VALUES (1, 12345678901234567890.12345678901234567890)")});
    Show(QStringLiteral("exact"));
    const QString shown = m_view->Records().Cell(0, 1).toString();
    // The embedded engine keeps it as a real, whose digits it shows in full.
    EXPECT_EQ(shown, IsPostgres() ? QStringLiteral("12345678901234567890.12345678901234567890")
                                  : QStringLiteral("12345678901234567000"));
}

// Runs the tests above on both engines. The fixture derived below inherits the helpers but not
// these tests, so they do not run a second time for it.
INSTANTIATE_TEST_SUITE_P(Engines, TableEditing, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// What only a server keeps apart: names in two letter cases, key values finer than the driver
// reads them, and schema names with dots in them.
class ServerTableEditing : public TableEditing
{
protected:
    // Shows the table of the schema and name by its own node.
    void ShowPair(const QString& schema, const QString& name)
    {
        m_view = std::make_unique<DatabaseViewModel>();
        ASSERT_TRUE(m_view->DoView(m_database->ConnectionString())) << Messages().toStdString();
        // Compares schema and name separately, because the two joined by a dot can stand for more
        // than one table. The first matching node is clicked, as a user would do in the tree.
        for (const DatabaseViewModel::Node& node : m_view->Nodes()) {
            if (node.table.schema == schema && node.table.name == name) {
                m_view->NodeClicked(node.key);
                Grid().Resize(1000000, Header + 110 * Line);
                return;
            }
        }
        // Reached only when no node matched; the view is then open without a table.
        ADD_FAILURE() << "no node of " << schema.toStdString() << "." << name.toStdString();
    }
};

TEST_P(ServerTableEditing, EachEditWritesExactlyTheRowAndColumnMeant)
{
    // Each table holds a near twin of the record or column edited. In twin_keys the first record
    // has id 1 and "ID" 2: mixing up the two columns would look for "ID" = 1 and change 'two'. The
    // stamps agree to the millisecond, the amounts differ only in the 20th decimal, and
    // 9007199254740993 is 2^53 + 1, which a double rounds to the other record's key.
    Run({QStringLiteral("CREATE TABLE twin_keys (id int, \"ID\" int PRIMARY KEY, note text)"),
         QStringLiteral("INSERT INTO twin_keys VALUES (1, 2, 'one'), (2, 1, 'two')"),
         QStringLiteral("CREATE TABLE twin_columns (k int PRIMARY KEY, \"a\" text, \"A\" text)"),
         QStringLiteral("INSERT INTO twin_columns VALUES (1, 'small', 'capital')"),
         QStringLiteral("CREATE TABLE stamps (at timestamp(6) PRIMARY KEY, note text)"),
         QStringLiteral("INSERT INTO stamps VALUES ('2026-01-02 03:04:05.123456', 'first'), "
                        "('2026-01-02 03:04:05.123', 'second')"),
         QStringLiteral("CREATE TABLE amounts (amount NUMERIC(40,20) PRIMARY KEY, note text)"),
         QStringLiteral("INSERT INTO amounts VALUES (12345678901234567890.00000000000000000001, 'first'), "
                        "(12345678901234567890.00000000000000000002, 'second')"),
         QStringLiteral("CREATE TABLE counts (big bigint PRIMARY KEY, note text)"),
         QStringLiteral("INSERT INTO counts VALUES (9007199254740993, 'first'), (9007199254740992, 'second')")});
    // The expected lists are in key order, not in the order stored. In stamps the edited record
    // has the later time, .123456 after .123, so it comes second; in amounts it has the smaller
    // key and comes first.
    const struct
    {
        QString table;
        int row; // the grid position of the record edited (rows in insertion order)
        QString column;
        QString check; // the column's value in every row, in key order of the first column
        QString expected;
    } cases[] = {
        {"twin_keys", 1, "note", "SELECT string_agg(note, ',' ORDER BY \"ID\") FROM twin_keys", "two,edited"},
        {"twin_columns", 1, "A", "SELECT \"a\" || ',' || \"A\" FROM twin_columns", "small,edited"},
        {"stamps", 1, "note", "SELECT string_agg(note, ',' ORDER BY at) FROM stamps", "second,edited"},
        {"amounts", 1, "note", "SELECT string_agg(note, ',' ORDER BY amount) FROM amounts", "edited,second"},
        {"counts", 1, "note", "SELECT string_agg(note, ',' ORDER BY big) FROM counts", "second,edited"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        Show(c.table);
        // The rows show in the order they were stored.
        Type(c.row, c.column, QStringLiteral("edited"));
        EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
        // Empties the notes so that one case's messages do not count against the next.
        m_notifier.Clear();
        EXPECT_EQ(Text(c.check), c.expected);
    }
}

TEST_P(ServerTableEditing, TwoSchemaPairsOfOneDottedTextAreTwoTables)
{
    // Joined by dots, both tables read a.b.c: schema a.b with table c, and schema a with table
    // b.c. They have the same columns and the same key 1, so an edit sent to the wrong one would
    // succeed unnoticed.
    Run({QStringLiteral("CREATE SCHEMA \"a.b\""), QStringLiteral("CREATE SCHEMA \"a\""),
         QStringLiteral("CREATE TABLE \"a.b\".\"c\" (k int PRIMARY KEY, note text)"),
         QStringLiteral("CREATE TABLE \"a\".\"b.c\" (k int PRIMARY KEY, note text)"),
         QStringLiteral("INSERT INTO \"a.b\".\"c\" VALUES (1, 'in a.b')"),
         QStringLiteral("INSERT INTO \"a\".\"b.c\" VALUES (1, 'in a')")});
    const struct
    {
        QString schema;
        QString name;
        QString shown;
    } tables[] = {{"a", "b.c", "in a"}, {"a.b", "c", "in a.b"}};
    for (const auto& table : tables) {
        SCOPED_TRACE(table.schema.toStdString());
        ShowPair(table.schema, table.name);
        ASSERT_EQ(m_view->Records().rowCount(), 1);
        EXPECT_EQ(m_view->Records().Cell(0, 1).toString(), table.shown);
        // Each table gets a text of its own, and both are read after the two edits. A mix-up would
        // show there as a swapped or a missing text.
        Type(1, QStringLiteral("note"), table.shown + QStringLiteral(" edited"));
        EXPECT_TRUE(Notes().isEmpty()) << Messages().toStdString();
    }
    EXPECT_EQ(Text(QStringLiteral("SELECT note FROM \"a\".\"b.c\"")), QStringLiteral("in a edited"));
    EXPECT_EQ(Text(QStringLiteral("SELECT note FROM \"a.b\".\"c\"")), QStringLiteral("in a.b edited"));
}

// PostgreSQL only: the tests need schemas, string_agg and column names that differ in letter case
// alone, which SQLite does not tell apart.
INSTANTIATE_TEST_SUITE_P(Engines, ServerTableEditing, testing::Values(Engine::Postgres), EngineName);

} // namespace
