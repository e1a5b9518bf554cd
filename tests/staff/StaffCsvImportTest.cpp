// The staff import on both engines: the mapping of columns to staff fields, the question before
// deleting all staff, Stop with its question, the count, and a bad record that leaves the
// database as it was, the deletion of all staff included.
#include "StaffFixture.h"

#include "database/DBQuery.h"
#include "staff/DoImportCSVModel.h"

#include <QSqlQuery>

#include <QSqlError>

#include <QSqlDatabase>

#include <QFile>

namespace {

// Presses Stop when the count reaches one of the given numbers.
class ScriptedProgress : public StaffCsvImport::Progress
{
public:
    void Show(qint32 count) override
    {
        // The whole list of counts is kept, so that a test can check the last one against the
        // number imported.
        shown << count;
        m_count = count;
    }
    // Counts its own calls and relies on being asked once before each record. The third call
    // belongs to index 2, so with stopAt at 2 and 5 the third and sixth calls return true.
    bool TakeStopRequest() override
    {
        ++m_asked;
        // removeOne answers whether the index was in the list and strikes it out in the same step.
        return stopAt.removeOne(m_asked - 1);
    }

    QList<qint32> shown;
    // Stop is pressed before the record with this 0-based index.
    QList<qint32> stopAt;

private:
    qint32 m_count = 0;
    // Runs on for the life of the object and is not reset by a new import.
    qint32 m_asked = 0;
};

class StaffCsvImportTest : public StaffTest
{
protected:
    // Each call writes the same path and truncates it, so a second file in a test replaces the
    // first. The file is closed when the function returns, before the caller can open the path.
    QString WriteCsv(const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("staff.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // The staff rows as "Name|Surname|Forename|Dept|Tel|Mobile|Email|Location|AltContact", by id.
    QStringList StaffRows()
    {
        QStringList rows;
        const std::shared_ptr<RecordSet> rs = Connection().ExecuteText(
            QStringLiteral("SELECT Name, Surname, Forename, Dept, Tel, Mobile, Email, Location, AltContact "
                           "FROM Staff ORDER BY Id"));
        // The check of rs covers a query that gave no record set; the list is then empty.
        for (; rs && !rs->AtEnd(); rs->MoveNext()) {
            QStringList values;
            // The nine here must match the columns of the SELECT above, and the order of those
            // columns is the order in the expected rows.
            for (int k = 0; k < 9; ++k)
                values << rs->Field(k).ToText();
            rows << values.join(u'|');
        }
        return rows;
    }
    // Includes the one host that the fixture puts in, so an empty import leaves 1 and not 0.
    qint32 StaffCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).ToLong(); }
    // A file of a header "Name,Dept" and the given number of members.
    static QByteArray Members(int count)
    {
        QByteArray text = "Name,Dept\r\n";
        for (int k = 1; k <= count; ++k)
            text += "Member" + QByteArray::number(k) + "!Pat,Dept" + QByteArray::number(k % 7) + "\r\n";
        return text;
    }

    // The database refuses a member of the surname "Bad" with "no bad names".
    void RefuseBadNames()
    {
        // PostgreSQL needs a function for the trigger to call, while SQLite takes the condition
        // and the error in the trigger itself. Both test the Surname column, so the import must
        // have split Bad!Row before the refusal can happen.
        if (IsPostgres()) {
            Connection().ExecuteText(
                QStringLiteral("CREATE FUNCTION refuse_bad() RETURNS trigger AS $$ BEGIN IF NEW.Surname = 'Bad' THEN "
                               "RAISE EXCEPTION 'no bad names'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            Connection().ExecuteText(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON Staff FOR EACH ROW EXECUTE FUNCTION refuse_bad()"));
        } else {
            Connection().ExecuteText(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Staff WHEN NEW.Surname = 'Bad' "
                               "BEGIN SELECT RAISE(ABORT, 'no bad names'); END"));
        }
    }

    // Shared by all imports of one test, so the counts shown and the calls counted carry on from
    // one import to the next.
    ScriptedProgress m_progress;
};

TEST_P(StaffCsvImportTest, ColumnsFillTheFieldsTheyAreMappedTo)
{
    // The second record fills just the name and the second telephone column. Its name has no
    // exclamation mark, and the import takes all of it as the surname, giving John Smith! with no
    // forename.
    const QByteArray file = "Whole,Last,First,Tel A,Tel B,Ignored,Unmapped,Mail,Site,Alt,Mob,Dept\r\n"
                            "Smith!John,Brown,Ann,0111,0222,x,y,j@example.com,North,Kim,077,Sales\r\n"
                            "John Smith,,,,0333,,,,,,,\r\n";
    struct Case
    {
        bool upper;
        QStringList choices;
        QStringList rows;
    };
    // Two columns are mapped to the telephone. The first record has 0111 and then 0222 and keeps
    // 0222, the later one; the second has a number only in the later column.
    const QStringList nameAndTel{"Name", "",      "",         "Telephone",   "Telephone", "Not Used",
                                 "",     "Email", "Location", "Alt Contact", "Mobile",    "Department"};
    const Case cases[] = {
        {false,
         nameAndTel,
         {"Smith!John|Smith|John|Sales|0222|077|j@example.com|North|Kim", "John Smith!|John Smith|||0333||||"}},
        {true,
         nameAndTel,
         {"SMITH!JOHN|SMITH|JOHN|Sales|0222|077|j@example.com|North|Kim", "JOHN SMITH!|JOHN SMITH|||0333||||"}},
        // Surname and forename columns are stored as they stand, and a later column wins.
        {true, {"Name", "Surname", "Forename"}, {"Brown!Ann|Brown|Ann||||||", "!||||||||"}},
    };
    for (const Case& c : cases) {
        // Clears what the case before imported but keeps the host, so each case starts from the
        // same single row.
        Connection().ExecuteText(QStringLiteral("DELETE FROM Staff WHERE Id <> ?"), {m_host});
        // Names are raised to capitals when this is set, but only those from a column mapped to
        // Name: the third case sets it too and still expects Brown!Ann.
        LobbrixState::Program().UppercaseNames = c.upper;
        DoImportCSVModel model;
        ASSERT_TRUE(model.Open(WriteCsv(file)));
        ASSERT_EQ(model.ColumnNames.size(), 12);
        // The third case gives three choices for twelve columns; the rest keep what Open put
        // there, and the expected rows show that they fill nothing.
        for (int k = 0; k < c.choices.size(); ++k)
            model.Choice[k] = c.choices.at(k);
        m_notifier.Clear();
        model.Import(m_progress);
        EXPECT_EQ(Notes(), QStringList({"2 records imported"})) << Messages().toStdString();
        QStringList rows = StaffRows();
        // The rows come ordered by id, and the host was stored before the imported members, so it
        // is the first.
        rows.removeFirst(); // the fixture's host
        // In the third case the empty surname and forename of the second record replace John
        // Smith, which leaves a name of just the exclamation mark.
        EXPECT_EQ(rows, c.rows) << c.upper;
        EXPECT_TRUE(model.Hidden);
        EXPECT_FALSE(model.ImportEnabled);
    }
    LobbrixState::Program().UppercaseNames = false;
}

TEST_P(StaffCsvImportTest, WithoutANameColumnNothingIsImported)
{
    DoImportCSVModel model;
    ASSERT_TRUE(model.Open(WriteCsv("Name,Dept\nSmith!John,Sales\n")));
    // A department alone is not enough, as a member cannot be stored without a name.
    model.Choice = QStringList{"Not Used", "Department"};
    model.Import(m_progress);
    EXPECT_EQ(Notes(), QStringList({"When mapping fields, one must be mapped to the name of the person"}));
    EXPECT_EQ(StaffCount(), 1);
    // The dialog stays open and ready, so the operator can correct the mapping and import again.
    EXPECT_TRUE(model.ImportEnabled);
    EXPECT_FALSE(model.Hidden);
}

TEST_P(StaffCsvImportTest, AFileOfUnreadableBytesSaysWhere)
{
    DoImportCSVModel model;
    ASSERT_TRUE(model.Open(WriteCsv("Name,Dept\nM\xC3\xBCller!Jo,Sales\nBad\xFF!Al,Stores\n")));
    EXPECT_EQ(Notes(), QStringList({"The file is read as UTF-8, but these lines hold bytes that are not UTF-8 and show "
                                    "as \uFFFD: 3"}));
    ASSERT_GE(model.Preview.size(), 1);
    // Bad bytes bring a warning with the preview still usable, unlike the UTF-16 file below, which
    // is refused.
    EXPECT_FALSE(model.Hidden);

    m_notifier.Clear();
    // Puts a zero byte after each ASCII character, which is little-endian UTF-16. No byte order
    // mark is written, so the file has to be recognised without one.
    QByteArray utf16;
    for (const char c : QByteArray("Name,Dept\nSmith!John,Sales\n"))
        utf16.append(c).append('\0');
    DoImportCSVModel refused;
    EXPECT_FALSE(refused.Open(WriteCsv(utf16)));
    EXPECT_TRUE(refused.Hidden);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_TRUE(m_notifier.Messages().front().text.contains(QStringLiteral("UTF-16")));
}

TEST_P(StaffCsvImportTest, DeletingAllStaffFirstIsOfferedAndAsked)
{
    const QString path = WriteCsv("Name\nSmith!New\n");
    {
        DoImportCSVModel model;
        ASSERT_TRUE(model.Open(path));
        // The fixture has a member of staff and no visit, the state in which deleting all staff is
        // on offer.
        EXPECT_TRUE(model.DelStaffEnabled);
        model.Choice = QStringList{"Name"};
        model.DelStaff = true;
        m_notifier.SetAnswer(false);
        model.Import(m_progress);
        EXPECT_EQ(StaffCount(), 1) << "No deletes and imports nothing";
        EXPECT_FALSE(model.Hidden);
        m_notifier.SetAnswer(true);
        // The same model is used again: after No it is still open, with its mapping and the tick
        // for deleting kept.
        model.Import(m_progress);
        // The host is missing from the list, which shows that the deletion ran before the new
        // member was stored.
        EXPECT_EQ(StaffRows(), QStringList({"Smith!New|Smith|New||||||"}));
    }
    // The guard word is checked by the procedure itself.
    Db().RunQueryString(QStringLiteral("DeleteAllStaff"), QStringLiteral("wrong"), 16);
    // The member just imported is still there, so a wrong word deletes nothing.
    EXPECT_EQ(StaffCount(), 1);

    // Not with a visit on record, and not without staff.
    Connection().ExecuteText(QStringLiteral("INSERT INTO Visit (VisitorId, HostId, Expires, SiteCodeIn, UserIn) "
                                            "VALUES (?, ?, CURRENT_TIMESTAMP, 1, ?)"),
                             {m_visitor, Scalar(QStringLiteral("SELECT MAX(Id) FROM Staff")).ToLong(), m_operator});
    // A new model is opened for each state of the tables, as the check here is on what Open finds.
    // The visit above looks up its host by the highest id because the import has deleted m_host.
    DoImportCSVModel withVisit;
    ASSERT_TRUE(withVisit.Open(path));
    EXPECT_FALSE(withVisit.DelStaffEnabled);
    // The visit goes before the staff, as it refers to one of them as its host.
    Connection().ExecuteText(QStringLiteral("DELETE FROM Visit"));
    Connection().ExecuteText(QStringLiteral("DELETE FROM Staff"));
    DoImportCSVModel noStaff;
    ASSERT_TRUE(noStaff.Open(path));
    EXPECT_FALSE(noStaff.DelStaffEnabled);
}

TEST_P(StaffCsvImportTest, StopAsksAndNoGoesOn)
{
    DoImportCSVModel model;
    ASSERT_TRUE(model.Open(WriteCsv(Members(10))));
    model.Choice = QStringList{"Name"};
    // Stop before the 3rd record answered No, again before the 6th answered Yes.
    m_progress.stopAt = {2, 5};
    int questions = 0;
    // The answer has to change from one question to the next, so this notifier answers by count:
    // No to the first stop question and Yes to the second.
    class Answers : public Notifier
    {
    public:
        explicit Answers(int& questions) : m_questions(questions) {}
        bool Show(Kind kind, const QString&, const QString& text) override
        {
            // Only the stop question is counted. Other messages, such as the closing one, get true
            // and do not disturb the count.
            if (kind == Kind::YesNo && text == QStringLiteral("So you want to stop importing?"))
                return ++m_questions >= 2;
            return true;
        }
        int& m_questions;
    } answers(questions);
    {
        // Put in place just for the import; the block ends its use before the checks that follow.
        ScopedNotifier use(answers);
        model.Import(m_progress);
    }
    EXPECT_EQ(questions, 2);
    // The stop took effect before the record with index 5, so the records 0 to 4 are in.
    EXPECT_EQ(model.NumImported, 5);
    // The host and five members. A stop keeps what was stored so far, whereas a refused record
    // undoes the whole import.
    EXPECT_EQ(StaffCount(), 1 + 5) << "the records before the stop stay";
}

TEST_P(StaffCsvImportTest, AThousandLinesAreCounted)
{
    DoImportCSVModel model;
    ASSERT_TRUE(model.Open(WriteCsv(Members(1000))));
    model.Choice = QStringList{"Name", "Department"};
    model.Import(m_progress);
    EXPECT_EQ(model.NumImported, 1000);
    // The last count shown must be the full total, so the display cannot end short of the number
    // in the closing message.
    EXPECT_EQ(m_progress.shown.last(), 1000);
    EXPECT_EQ(Notes(), QStringList({"1000 records imported"}));
    EXPECT_EQ(StaffCount(), 1001);
}

TEST_P(StaffCsvImportTest, EveryLineReadMakesAMember)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        QStringList rows; // Name|Dept of the imported members
    };
    // A trailing comma gives the header a third column with no name, which stays unmapped below.
    // In the second file, fields beyond the header are dropped and a missing department is stored
    // as empty.
    const Case cases[] = {
        {"a trailing comma on every line",
         "Name,Dept,\r\nOne!Pat,Sales,\r\nTwo!Sam,Stores,\r\n",
         {"One!Pat|Sales", "Two!Sam|Stores"}},
        {"more fields than the header",
         "Name,Dept\r\nOne!Pat,Sales,extra,more\r\nTwo!Sam\r\n",
         {"One!Pat|Sales", "Two!Sam|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the host alone, so the rows read below are those of this case.
        Connection().ExecuteText(QStringLiteral("DELETE FROM Staff WHERE Id <> ?"), {m_host});
        m_notifier.Clear();
        DoImportCSVModel model;
        ASSERT_TRUE(model.Open(WriteCsv(c.file)));
        model.Choice = QStringList{"Name", "Department"};
        model.Import(m_progress);
        // Every record must be counted and stored, whatever its number of fields; none may be
        // skipped for not matching the header.
        EXPECT_EQ(model.NumImported, c.rows.size());
        EXPECT_EQ(Notes(), QStringList{QStringLiteral("%1 records imported").arg(c.rows.size())});
        QStringList rows;
        const std::shared_ptr<RecordSet> rs = Connection().ExecuteText(
            QStringLiteral("SELECT Name, Dept FROM Staff WHERE Id <> ? ORDER BY Id"), {m_host});
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            rows << rs->Field(0).ToText() + u'|' + rs->Field(1).ToText();
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_P(StaffCsvImportTest, EachTextIsCutToItsFieldAndTheRestIsEmpty)
{
    // Surname and forename are each longer than their 60 characters. Joined they make 70 + 1 + 70
    // = 141, so Name has to be cut as well.
    const QString surname(70, u'S');
    const QString forename(70, u'F');
    QByteArray file = "Name,Dept,Tel,Mobile,Email,Site,Alt\r\n";
    for (int k = 0; k < 3; ++k) {
        // Each text is longer than its field: 45 becomes 40 for the department, 20 becomes 15 for
        // the telephone, 40 becomes 32 for the mobile, 55 becomes 50 for email and location, and
        // 65 becomes 60 for the other contact.
        file += (surname + u'!' + forename).toUtf8() + ',' + QByteArray(45, 'D') + ',' + QByteArray(20, '1') + ',' +
                QByteArray(40, '7') + ',' + QByteArray(55, 'e') + ',' + QByteArray(55, 'l') + ',' +
                QByteArray(65, 'a') + "\r\n";
    }
    Connection().ExecuteText(QStringLiteral("DELETE FROM Staff WHERE Id <> ?"), {m_host});
    DoImportCSVModel model;
    ASSERT_TRUE(model.Open(WriteCsv(file)));
    model.Choice = QStringList{"Name", "Department", "Telephone", "Mobile", "Email", "Location", "Alt Contact"};
    model.Import(m_progress);
    ASSERT_EQ(model.NumImported, 3) << Messages().toStdString();
    const std::shared_ptr<RecordSet> rs = Connection().ExecuteText(
        QStringLiteral("SELECT length(Name), length(Surname), length(Forename), length(Dept), length(Tel), "
                       "length(Mobile), length(Email), length(Location), length(AltContact), Comments, CarReg "
                       "FROM Staff WHERE Id <> ? ORDER BY Id"),
        {m_host});
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        QStringList values;
        // A null is spelled out so that it cannot pass for an empty text in the comparison.
        for (int k = 0; k < 11; ++k)
            values << (rs->Field(k).IsNull() ? QStringLiteral("<null>") : rs->Field(k).ToText());
        // The line ends in two empty values: comments and registration are not in the file and
        // must be stored as empty texts, not as nulls.
        EXPECT_EQ(values.join(u'|').toStdString(), "60|60|60|40|15|32|50|50|60||");
    }
    // Every record of one import bears one time of change.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT Edited) FROM Staff WHERE Id <> ? AND Edited IS NOT NULL"),
                     {m_host})
                  .ToLong(),
              1);
}

TEST_P(StaffCsvImportTest, ARecordTheDatabaseRefusesLeavesTheDatabaseAsItWasAndIsNamed)
{
    RefuseBadNames();
    // The refused record comes after 4999 good ones and after the deletion of all staff, so there
    // is much to undone if it is not all taken back together.
    QByteArray file = Members(6000);
    // The exclamation mark ends the number, so just this one member is renamed. Its surname
    // becomes Bad, which the trigger refuses.
    file.replace("Member5000!Pat", "Bad!Row");
    const QStringList before = StaffRows();
    DoImportCSVModel model;
    ASSERT_TRUE(model.Open(WriteCsv(file)));
    model.Choice = QStringList{"Name", "Department"};
    model.DelStaff = true;
    ASSERT_TRUE(model.DelStaffEnabled);
    m_notifier.Clear();
    model.Import(m_progress);
    // The rows are compared in full and not just counted, so the host must be back with its own
    // values.
    EXPECT_EQ(StaffRows(), before);
    ASSERT_EQ(m_notifier.Messages().size(), 2u) << Messages().toStdString(); // the question, the error
    const RecordingNotifier::Message& error = m_notifier.Messages().back();
    EXPECT_EQ(error.kind, Notifier::Kind::Error);
    // The title gives 0 imported although thousands of records came before the bad one, because
    // none of them stays.
    EXPECT_TRUE(error.title.startsWith(QStringLiteral("Error in Error Performing Import, 0 imported:  ")));
    EXPECT_TRUE(error.text.contains(QStringLiteral("Row 5000 of the file (line 5001) could not be stored")))
        << error.text.toStdString();
    EXPECT_TRUE(error.text.contains(QStringLiteral("no bad names"))) << error.text.toStdString();
    EXPECT_TRUE(model.Hidden);
}

TEST_P(StaffCsvImportTest, ARefusedRecordIsNamedByItsOwnRowAndLine)
{
    RefuseBadNames();
    // Record 10 takes two lines, so from there on a record's line is two past its row.
    QByteArray members = Members(250);
    members.replace("Member10!Pat", "\"Member\r\nTen!Pat\"");
    struct Case
    {
        int row;
        int line;
    };
    // Before the record of two lines, inside the second hundred, and the file's last record.
    const Case cases[] = {{5, 6}, {150, 152}, {250, 252}};
    const QStringList before = StaffRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QByteArray file = members;
        // Runs from the line break before the name to the comma after it, so it matches the whole
        // first field of one record.
        const QByteArray name = "\nMember" + QByteArray::number(c.row) + "!Pat,";
        // If the name were not found, nothing would be replaced and the import would succeed, so
        // the test stops here instead.
        ASSERT_TRUE(file.contains(name));
        file.replace(name, "\nBad!Row,");
        DoImportCSVModel model;
        ASSERT_TRUE(model.Open(WriteCsv(file)));
        model.Choice = QStringList{"Name", "Department"};
        m_notifier.Clear();
        model.Import(m_progress);
        EXPECT_EQ(StaffRows(), before);
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        const QString text = m_notifier.Messages().back().text;
        // The opening bracket at the end is part of the check: the reason given by the database
        // follows it.
        EXPECT_TRUE(
            text.contains(QStringLiteral("Row %1 of the file (line %2) could not be stored (").arg(c.row).arg(c.line)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("no bad names"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("; nothing was imported."))) << text.toStdString();
    }
}

// A quote never closed is named by its row and line, and nothing of the file is imported.
TEST_P(StaffCsvImportTest, ARecordWithAQuoteNeverClosedIsRefused)
{
    const QStringList before = StaffRows();
    DoImportCSVModel model;
    ASSERT_TRUE(model.Open(WriteCsv("Name,Dept\r\nFirst!Pat,Sales\r\n\"Never!Closed,Sales\r\nMore!Lines,Stores\r\n")));
    model.Choice = QStringList{"Name", "Department"};
    m_notifier.Clear();
    model.Import(m_progress);
    EXPECT_EQ(StaffRows(), before);
    // First!Pat comes before the open quote and is sound, but it must not be stored either.
    EXPECT_EQ(model.NumImported, 0);
    ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
    EXPECT_EQ(m_notifier.Messages().back().kind, Notifier::Kind::Error);
    EXPECT_TRUE(m_notifier.Messages().back().text.contains(
        QStringLiteral("Row 2 of the file (line 3) has a quote that is never closed; nothing was imported.")))
        << Messages().toStdString();
}

// Files that hold no staff to map are refused when they are opened, with what is wrong.
TEST_P(StaffCsvImportTest, AFileThatIsNotTextOrHasNoHeaderIsRefused)
{
    // The last field is a part of the message, as the text around it may hold more than the test
    // needs to fix.
    struct Case
    {
        const char* name;
        QByteArray file;
        const char* says;
    };
    const Case cases[] = {
        {"a picture",
         QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b"),
         "is not a comma-separated text file"},
        {"a program", QByteArray::fromHex("7f454c4602010100000000000000000003003e00010000"),
         "is not a comma-separated text file"},
        {"an empty file", QByteArray(), "The file is empty."},
        {"blank lines only", QByteArray("\r\n\r\n\n"), "The file is empty."},
    };
    // Every case must be turned down by Open, before there is a mapping to choose, with one
    // message and the dialog closed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_notifier.Clear();
        DoImportCSVModel model;
        EXPECT_FALSE(model.Open(WriteCsv(c.file)));
        EXPECT_TRUE(model.Hidden);
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Import Staff"));
        EXPECT_TRUE(m_notifier.Messages().front().text.contains(QString::fromLatin1(c.says)))
            << m_notifier.Messages().front().text.toStdString();
    }
}

// The server ends the desk's connection once the import has begun: the failure is told as the
// connection's, with the server's text, not as a good record's.
TEST_P(StaffCsvImportTest, ALostConnectionIsToldAsTheConnectionsFailure)
{
    // The test needs a server that can end a session, so it is skipped on SQLite.
    if (!IsPostgres())
        GTEST_SKIP() << "an embedded database has no link to lose";
    // Show is called from within the import, which makes it the place to cut the connection while
    // the import is under way.
    class EndingProgress : public StaffCsvImport::Progress
    {
    public:
        explicit EndingProgress(QString database) : m_database(std::move(database)) {}
        void Show(qint32) override
        {
            // Show can be called again during the same import, but the connection is to be ended
            // just once.
            if (m_ended)
                return;
            m_ended = true;
            QString problem;
            // A connection with a name of its own, so that it does not replace the one the import
            // is using.
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("ender"));
            admin.setHostName(qEnvironmentVariable("LBX_TEST_PG_HOST"));
            admin.setPort(qEnvironmentVariable("LBX_TEST_PG_PORT").toInt());
            admin.setUserName(qEnvironmentVariable("LBX_TEST_PG_USER"));
            admin.setDatabaseName(m_database);
            // A failed assertion leaves Show and not the test, which then goes on to fail at the
            // checks on the result.
            ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
            QSqlQuery end(admin);
            // Ends every other session in this test's database. Leaving out its own process id
            // lets the statement finish and return.
            EXPECT_TRUE(end.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                "WHERE datname = current_database() AND pid <> pg_backend_pid()")));
        }
        bool TakeStopRequest() override { return false; }
        // Qt wants no QSqlDatabase or QSqlQuery object still in use when a connection is removed.
        // Those in Show are local and gone by now, so the removal belongs here and not in Show.
        ~EndingProgress() override { QSqlDatabase::removeDatabase(QStringLiteral("ender")); }

    private:
        QString m_database;
        bool m_ended = false;
    } ending(m_database->PostgresDatabaseName());

    // Runs the import itself without the dialog, so that the result and its text can be checked
    // directly.
    StaffCsvImport import(QString::fromLatin1(Members(50)));
    // The fields are listed in the order of the file's columns: the first is the name, the second
    // the department.
    const StaffCsvImport::Result result =
        import.Run({StaffCsvImport::Field::Name, StaffCsvImport::Field::Department}, false, ending);
    EXPECT_FALSE(result.ok);
    // Nothing counts as imported, though the import had already begun when the connection ended.
    EXPECT_EQ(result.count, 0);
    EXPECT_TRUE(result.problem.startsWith(QStringLiteral("The connection to the database failed")))
        << result.problem.toStdString();
    // The records are all good, so naming a row would send the operator looking for a mistake in
    // the file.
    EXPECT_FALSE(result.problem.contains(QStringLiteral("Row "))) << result.problem.toStdString();
}

TEST_P(StaffCsvImportTest, AFileThatCannotBeReadClosesTheDialog)
{
    DoImportCSVModel model;
    // The path lies in the test's own folder and no file is written there, so opening it must fail
    // on any machine.
    EXPECT_FALSE(model.Open(m_folder.filePath(QStringLiteral("missing.csv"))));
    EXPECT_TRUE(model.Hidden);
}

// The cases run on both engines, apart from the lost connection, which skips itself on SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, StaffCsvImportTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
