// The bureau batch on both engines: joining the open batch, the members left out, printing the
// batch, the export database read back, the offer to close the batch with and without
// "Always ask after burning", and a burn's completion handled once, through a scripted burner.
#include "StaffFixture.h"
#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "staff/BureauItem.h"

#include "foundation/Registry.h"
#include "staff/BureauBatchModel.h"
#include "staff/BureauExport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A burner that reports the codes it is given, one per poll, and is ready while it has media.
class ScriptedBurner : public DiscBurner
{
public:
    // A burner is handed over as a unique_ptr, so what a test prepares and later reads is kept out
    // here, where it outlasts the burner.
    struct Script
    {
        // Without media Burn ends at NoMedia, the burner does not become busy and no code is taken
        // from the script.
        bool media = true;
        // Taken from the front, one for each status call while busy. Once the list is empty, the
        // last status is repeated.
        QList<qint32> codes;
        QStringList files;
        QStringList labels;
        // Counts the burners made by the factory of Scripted(), not the burns.
        int made = 0;
    };
    explicit ScriptedBurner(Script& script) : m_script(script) {}
    void AddFile(const QString& path) override
    {
        m_script.files << path;
        m_status = Preparing;
    }
    // No code is consumed here: with media the status is Started until the first status call takes
    // the first code. That is why a state of 1 comes before the scripted codes in the burn test.
    void Burn(const QString& label) override
    {
        m_script.labels << label;
        m_status = m_script.media ? Started : NoMedia;
        m_busy = m_script.media;
    }
    // done and total are written only when a code is taken; otherwise the caller's values stay as
    // they are. With codes {5, 7} the first call answers 5 and stays busy, the second answers 7
    // and ends the burn, and a third call answers 7 again.
    qint32 GetBurnStatus(qint32& done, qint32& total) override
    {
        if (m_busy && !m_script.codes.isEmpty()) {
            m_status = m_script.codes.takeFirst();
            done = 5;
            total = 10;
            // Worked out after the code is taken, so the final code itself ends the burn and codes
            // behind it would stay in the list.
            m_busy = m_status != Complete && m_status != Failed;
        }
        return m_status;
    }
    bool IsBusy() override { return m_busy; }
    bool IsReady() override { return m_script.media && !m_busy; }
    // Only the status goes back to Idle; a running burn ends through its final code in
    // GetBurnStatus.
    void Reset() override { m_status = Idle; }
    qint32 Status() const override { return m_status; }

private:
    // A reference into the fixture: assigning a new Script to the fixture's member changes what an
    // existing burner sees, and the fixture must outlive the burner.
    Script& m_script;
    qint32 m_status = Idle;
    bool m_busy = false;
};

class BureauBatchTest : public StaffTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the rows below are written through the connection it
        // opens.
        StaffTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        m_anne = AddStaff(QStringLiteral("Brown!Anne"), QStringLiteral("Stores"));
        // The export test expects this number in the Mobile column and the photo stored next in
        // Image; m_host is left without a photo to cover the empty case.
        Connection().ExecuteText(QStringLiteral("UPDATE Staff SET Tel = '0123' WHERE Id = ?"), {m_anne});
        StorePhoto(m_anne);
        // Messages from the preparation are dropped, so a test that expects no messages sees only
        // its own.
        m_notifier.Clear();
    }
    // Each callback writes what it was called with into the fixture and answers from a fixture
    // field, so a test steers the model by setting fields before or between calls. The callbacks
    // hold this, so a model made with them must not outlive the fixture.
    BureauBatchModel::Host RecordingHost()
    {
        BureauBatchModel::Host host;
        // The id is recorded before the answer is worked out, so the card that fails is in the
        // list too.
        host.printPass = [this](qint32 id) {
            printed << id;
            return id != m_failingPrint;
        };
        // duringQuestion runs while the model still waits for its answer, which lets a test change
        // the batch at just that moment. The answer is read afterwards, so the callback could
        // change it as well.
        host.askCloseBatch = [this](const QString& message) {
            asked << message;
            if (duringQuestion)
                duringQuestion();
            return closeAnswer;
        };
        host.orderSheet = [this](qint32 count) {
            sheets << count;
            return true;
        };
        host.chooseExportFile = [this] { return chosenFile; };
        host.reloadBureauGrid = [this] { ++reloads; };
        // Counted from the database at each call, as there is no grid here whose rows could be
        // counted.
        host.bureauRowCount = [this] { return int(BatchIds().size()); };
        return host;
    }
    // Every burner made here shares m_script, so a code taken by one is gone for the next. Tests
    // that do not burn pass an empty factory instead.
    BureauBatchModel::BurnerFactory Scripted()
    {
        return [this] {
            ++m_script.made;
            return std::unique_ptr<DiscBurner>(new ScriptedBurner(m_script));
        };
    }
    // Reads the batch back from the database and not from a model, so it also shows what another
    // model has stored. The ids keep the order of the query's rows, and the tests compare that
    // order. A missing record set gives an empty list.
    QList<qint32> BatchIds()
    {
        QList<qint32> ids;
        DBQuery query = Db().CreateQuery(QStringLiteral("BureauWindow"));
        query.AddStringParameter(QStringLiteral("@Filter"), QString(), 20);
        for (const std::shared_ptr<RecordSet> rs = query.OpenQuery(); rs && !rs->AtEnd(); rs->MoveNext())
            ids << rs->Field(QStringLiteral("Id")).ToLong();
        return ids;
    }
    // Counts closed batches along with the open one, which is how a test tells a closed batch from
    // a deleted one.
    qint32 Batches() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM BureauBatches")).ToLong(); }

    qint32 m_anne = 0;
    qint32 m_failingPrint = 0;
    QList<qint32> printed;
    QStringList asked;
    bool closeAnswer = true;
    // Empty by default. A test that binds local variables into it has to clear it before they go
    // out of scope.
    std::function<void()> duringQuestion;
    // One entry for each order sheet asked for, holding the number of staff it was opened with.
    QList<qint32> sheets;
    QString chosenFile;
    int reloads = 0;
    ScriptedBurner::Script m_script;
};

// Four calls with three different members: the repeated m_host adds no row and opens no second
// batch, but its call still reloads the grid, hence 4 reloads for 3 ids.
TEST_P(BureauBatchTest, NewEntriesJoinTheOpenBatch)
{
    BureauBatchModel bureau(RecordingHost(), {});
    const qint32 third = AddStaff(QStringLiteral("Clark!Sam"));
    for (qint32 id : {m_host, m_anne, m_host, third})
        bureau.Add(id);
    EXPECT_EQ(BatchIds(), QList<qint32>({m_host, m_anne, third})) << "a member is in the batch once";
    EXPECT_EQ(Batches(), 1);
    EXPECT_EQ(reloads, 4);

    // A member deleted from the staff table is left out of the batch and its export.
    Connection().ExecuteText(QStringLiteral("DELETE FROM Staff WHERE Id = ?"), {third});
    // Only the Staff row was removed, so both the batch query and the burn list have to pass over
    // the entry by themselves.
    EXPECT_EQ(BatchIds(), QList<qint32>({m_host, m_anne}));
    QList<qint32> exported;
    for (const StaffData& member : bureau.LoadBurnList())
        exported << member.StaffId;
    EXPECT_EQ(exported, QList<qint32>({m_host, m_anne}));
    EXPECT_GT(bureau.BureauId, 0);

    bureau.Delete(m_host);
    EXPECT_EQ(BatchIds(), QList<qint32>({m_anne}));
    bureau.DeleteAll();
    EXPECT_TRUE(BatchIds().isEmpty());
    // -1 stands for no batch, the same value a new BureauItem starts with.
    EXPECT_EQ(bureau.BureauId, -1);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

// An entry stored gets its record id; read back from the batch rows it has its batch, its
// extra text and its member; stored again it keeps its record.
TEST_P(BureauBatchTest, ABureauItemIsStoredAndReadBack)
{
    BureauItem item;
    EXPECT_EQ(item.RecordId(), -1);
    EXPECT_EQ(item.BureauId, -1);
    item.StaffInfo.StaffId = m_anne;
    item.ExtraInfo = QStringLiteral("reissue");
    // The item has no batch yet; storing it has to find or open one, as the positive BureauId read
    // back below shows.
    item.Update();
    ASSERT_GT(item.RecordId(), 0) << Messages().toStdString();

    DBQuery rows = LbxDatabase::Instance().CreateQuery(QStringLiteral("BureauWindow"));
    rows.AddStringParameter(QStringLiteral("@Filter"), QString(), 20);
    const std::shared_ptr<RecordSet> rs = rows.OpenQuery();
    ASSERT_TRUE(rs && !rs->AtEnd());
    BureauItem read;
    read.InitFromRS(*rs);
    EXPECT_EQ(read.RecordId(), item.RecordId());
    EXPECT_GT(read.BureauId, 0);
    EXPECT_EQ(read.ExtraInfo, QStringLiteral("reissue"));
    EXPECT_EQ(read.StaffInfo.StaffId, m_anne);

    read.ExtraInfo = QStringLiteral("second");
    // The object read back carries the record id, so this is an update. Were it stored as a new
    // entry, the id would differ.
    read.Update();
    EXPECT_EQ(read.RecordId(), item.RecordId());
    EXPECT_EQ(BatchIds(), QList<qint32>({m_anne}));
    // Takes the id of the member, not the record id of the entry.
    BureauItem::Delete(m_anne);
    EXPECT_TRUE(BatchIds().isEmpty());
}

TEST_P(BureauBatchTest, TheBatchPrintStopsAtTheFirstCardNotPrinted)
{
    BureauBatchModel bureau(RecordingHost(), {});
    const qint32 third = AddStaff(QStringLiteral("Clark!Sam"));
    for (qint32 id : {m_host, m_anne, third})
        bureau.Add(id);
    // With No as the notifier's answer the print ends before the first card; with Yes it starts.
    m_notifier.SetAnswer(false);
    bureau.BatchPrint();
    EXPECT_TRUE(printed.isEmpty());
    m_notifier.SetAnswer(true);
    m_failingPrint = m_anne;
    bureau.BatchPrint();
    // The second card fails, so it is the last one tried: the third is not handed to printPass at
    // all.
    EXPECT_EQ(printed, QList<qint32>({m_host, m_anne}));
    EXPECT_EQ(BatchIds().size(), 3) << "printing leaves the batch as it is";
}

TEST_P(BureauBatchTest, TheExportReadsBackAsTheBureauExpectsIt)
{
    BureauBatchModel bureau(RecordingHost(), {});
    bureau.Add(m_host);
    bureau.Add(m_anne);
    // The chosen file exists and is no database, so the export must replace it; opening it and
    // adding a table would fail.
    chosenFile = m_folder.filePath(QStringLiteral("export.db"));
    {
        QFile old(chosenFile);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    bureau.ExportToFile();
    ASSERT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();

    // A named connection of its own keeps this file apart from the connection that the fixture
    // uses.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ReadBack"));
    db.setDatabaseName(chosenFile);
    ASSERT_TRUE(db.open());
    {
        // Each row of table_info describes one column: value 1 is its name, 2 its declared type
        // and 3 whether it is NOT NULL. The expected list has no NOT NULL, so that mark would
        // appear only if the table changed.
        QSqlQuery columns(QStringLiteral("PRAGMA table_info(Staff)"), db);
        QStringList described;
        while (columns.next())
            described << columns.value(1).toString() + u' ' + columns.value(2).toString() +
                             (columns.value(3).toInt() ? QStringLiteral(" NOT NULL") : QString());
        EXPECT_EQ(described,
                  QStringList({"Id INTEGER", "Name TEXT", "Dept TEXT", "Tel TEXT", "Type INTEGER", "Location TEXT",
                               "AltContact TEXT", "Image BLOB", "Email TEXT", "SoundEx TEXT", "Mobile TEXT"}));
        // Ordering by rowid gives the order of insertion, which must be the order of the batch.
        // typeof is asked for because a Null and an empty blob both read as an empty byte array.
        QSqlQuery rows(QStringLiteral("SELECT Id, Name, Dept, Mobile, Image, typeof(Image), Tel IS NULL, "
                                      "Type IS NULL, Location IS NULL, AltContact IS NULL, Email IS NULL, "
                                      "SoundEx IS NULL FROM Staff ORDER BY rowid"),
                       db);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toInt(), m_host);
        EXPECT_EQ(rows.value(1).toString(), QStringLiteral("Jones!Mary"));
        EXPECT_EQ(rows.value(4).toByteArray().size(), 0);
        EXPECT_EQ(rows.value(5).toString(), QStringLiteral("blob")) << "no photo is a zero-length value, not Null";
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toInt(), m_anne);
        EXPECT_EQ(rows.value(2).toString(), QStringLiteral("Stores"));
        EXPECT_EQ(rows.value(3).toString(), QStringLiteral("0123")) << "the telephone goes into Mobile";
        EXPECT_EQ(rows.value(4).toByteArray(), StoredPhoto(m_anne).value());
        // Columns 6 to 11 are the six IS NULL tests of the query, from Tel to SoundEx; SQLite
        // answers 1 for true.
        for (int k = 6; k <= 11; ++k)
            EXPECT_EQ(rows.value(k).toInt(), 1) << k;
        EXPECT_FALSE(rows.next());
    }
    db.close();
    // The queries ended with their block and this lets go of the last handle; removeDatabase warns
    // about a connection still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ReadBack"));
    // The export is offered to close the batch; the answer Yes closed it.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(BatchIds().isEmpty());
    // The batch is closed, not deleted, and closing opens no new one.
    EXPECT_EQ(Batches(), 1);
}

// Needs no fixture and no engine: the export is written from a plain list, so this runs once.
TEST(BureauExportTest, AFailureHalfWayLeavesTheOldFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lbxcd.db"));
    // A large first export makes an old file that the ten-row attempt below could not resemble by
    // chance.
    QList<StaffData> members(40000);
    for (qint32 k = 0; k < members.size(); ++k) {
        members[k].StaffId = k + 1;
        members[k].RawName = QStringLiteral("Member%1!Pat").arg(k + 1);
    }
    members[7].Image = QByteArray(5000, 'x');
    BureauExport::Save(members, path);
    // Folds three checks into one number: rows times 1000000, plus the highest id, plus the total
    // image length. Here that is 40000 * 1000000 + 40000 + 5000 = 40000045000. A file that cannot
    // be opened or queried gives -1.
    const auto rowsIn = [&](const QString& file) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("Count"));
        db.setDatabaseName(file);
        qint64 rows = -1;
        if (db.open()) {
            QSqlQuery count(QStringLiteral("SELECT COUNT(*), MAX(Id), SUM(length(Image)) FROM Staff"), db);
            if (count.next())
                rows =
                    count.value(0).toLongLong() * 1000000 + count.value(1).toLongLong() + count.value(2).toLongLong();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("Count"));
        return rows;
    };
    EXPECT_EQ(rowsIn(path), 40000LL * 1000000 + 40000 + 5000);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The callback gets the number of members written so far and throws at 5 of 10, when the new
    // export is under way but not complete. The error has to reach the caller.
    EXPECT_THROW(BureauExport::Save(members.mid(0, 10), path,
                                    [](qint32 written) {
                                        if (written == 5)
                                            throw LbxError(LbxError::OutOfMemory);
                                    }),
                 LbxError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"lbxcd.db"}))
        << "no temporary file is left behind";
}

// A file name typed without an extension gets the database's; one with its own keeps it.
TEST_P(BureauBatchTest, TheExportFileHasTheExtensionOfItsFormat)
{
    BureauBatchModel bureau(RecordingHost(), {});
    bureau.Add(m_host);
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {{"staff", "staff.db"}, {"staff.db", "staff.db"}, {"cards.sqlite", "cards.sqlite"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The first two cases write the same staff.db, so the file is removed first; its existence
        // then proves this very export.
        QFile::remove(m_folder.filePath(QString::fromLatin1(c.written)));
        chosenFile = m_folder.filePath(QString::fromLatin1(c.chosen));
        // The question is answered with Yes, so the first round closes the batch and the later
        // ones export an empty list, which still has to produce a file.
        bureau.ExportToFile();
        EXPECT_TRUE(QFile::exists(m_folder.filePath(QString::fromLatin1(c.written))));
    }
    // The name without an extension must not be written beside staff.db.
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("staff"))));
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(BureauBatchTest, TheCloseQuestionFollowsTheSetting)
{
    struct Case
    {
        bool alwaysAsk;
        bool answer;
        int questions;
        bool closed;
    };
    // With the setting on, the answer decides. With it off there is no question and the batch is
    // closed anyway: the third case would answer No, but is not asked.
    const Case cases[] = {{true, true, 1, true}, {true, false, 1, false}, {false, false, 0, true}};
    for (const Case& c : cases) {
        Registry::SaveBool(QStringLiteral("General"), QStringLiteral("AlwaysAskBurnQ"), c.alwaysAsk);
        asked.clear();
        closeAnswer = c.answer;
        BureauBatchModel bureau(RecordingHost(), {});
        bureau.Add(m_anne);
        chosenFile = m_folder.filePath(QStringLiteral("export.db"));
        bureau.ExportToFile();
        EXPECT_EQ(asked.size(), c.questions) << c.alwaysAsk;
        if (c.questions) {
            EXPECT_EQ(asked.first(),
                      QStringLiteral("Job Complete!\r\n\r\nWould you like to clear the Staff batch list?"));
        }
        EXPECT_EQ(BatchIds().isEmpty(), c.closed) << c.alwaysAsk << c.answer;
        // The batch that was answered with No is still open; without this its entry would be
        // carried into the next case.
        bureau.DeleteAll();
    }
}

// Each list in shown starts with 4 if a file was added, then the state after BurnCD, then the
// state after each of six polls. For "complete" the polls give 5, 5, 3, and the one that takes 7
// already ends at 0. For "failed" they give 5 and 2, and 2 stays.
TEST_P(BureauBatchTest, ABurnIsFollowedByTheOrderSheetOnceAndAFailedOneKeepsTheBatch)
{
    struct Case
    {
        const char* name;
        QList<qint32> codes;
        QList<qint32> shown;
        bool closed;
    };
    const Case cases[] = {
        {"complete", {5, 5, 3, 7}, {4, 1, 5, 5, 3, 0, 0, 0}, true},
        {"failed", {5, 2}, {4, 1, 5, 2, 2, 2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        m_script = ScriptedBurner::Script();
        m_script.codes = c.codes;
        asked.clear();
        sheets.clear();
        BureauBatchModel bureau(RecordingHost(), Scripted());
        bureau.Add(m_anne);
        bureau.Add(m_host);
        // A poll comes before the burn, and BurnEnabled is expected to be set after it.
        bureau.Poll();
        ASSERT_TRUE(bureau.BurnEnabled) << c.name;
        QList<qint32> shown;
        bureau.BurnCD();
        shown << (m_script.files.isEmpty() ? -1 : 4) << bureau.BurnState;
        EXPECT_TRUE(asked.isEmpty()) << c.name << ": the question waits for the burn";
        // Six polls are more than either script has codes, so the extra ones show that a finished
        // burn is not handled a second time.
        for (int poll = 0; poll < 6; ++poll) {
            bureau.Poll();
            shown << bureau.BurnState;
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(m_script.files, QStringList({BureauBatchModel::BurnFilePath()})) << c.name;
        // One sheet for the 2 cards burnt, or none after a failure.
        EXPECT_EQ(sheets, c.codes.endsWith(7) ? QList<qint32>({2}) : QList<qint32>()) << c.name;
        EXPECT_EQ(asked.size(), c.codes.endsWith(7) ? 1 : 0) << c.name;
        EXPECT_EQ(BatchIds().isEmpty(), c.closed) << c.name;
        bureau.DeleteAll();
    }
}

TEST_P(BureauBatchTest, ACardAddedWhileTheBurnWaitsAtItsQuestionIsInTheNextBatch)
{
    const qint32 third = AddStaff(QStringLiteral("Clark!Sam"));
    for (const bool thisDesk : {true, false}) {
        SCOPED_TRACE(thisDesk ? "added at this desk" : "added at another desk");
        m_script = ScriptedBurner::Script();
        m_script.codes = {5, 7};
        BureauBatchModel bureau(RecordingHost(), Scripted());
        // A second model without a burner on the same database plays the other desk: it shares the
        // stored batch but none of the first model's state.
        BureauBatchModel otherDesk(RecordingHost(), {});
        bureau.Add(m_anne);
        bureau.Add(m_host);
        // Called from askCloseBatch, so the third card arrives after the burn is done but before
        // the batch is closed.
        duringQuestion = [&] { (thisDesk ? bureau : otherDesk).Add(third); };
        bureau.Poll();
        bureau.BurnCD();
        bureau.Poll();
        // The poll before took 5; this one takes 7, asks the question and closes the batch.
        bureau.Poll();
        // The next burn in this round asks again and would add the card once more. The function
        // also holds references to models that end with the round.
        duringQuestion = nullptr;
        EXPECT_EQ(sheets.takeLast(), 2);
        EXPECT_EQ(BatchIds(), QList<qint32>{third}) << "the open batch holds the card that was not burnt";
        const qint32 closed =
            Scalar(QStringLiteral("SELECT MAX(Id) FROM BureauBatches WHERE Closed IS NOT NULL")).ToLong();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BureauRecords WHERE BureauId = %1 AND RecordId IN "
                                        "(%2, %3)")
                             .arg(closed)
                             .arg(m_anne)
                             .arg(m_host))
                      .ToLong(),
                  2);
        // The count before shows that both burnt cards are in the closed batch; this one, without
        // the member ids, shows that nothing else is.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BureauRecords WHERE BureauId = %1").arg(closed)).ToLong(),
                  2)
            << "the closed batch holds exactly the burnt cards";

        // The next burn takes it and closes with it.
        m_script.codes = {5, 7};
        bureau.Poll();
        bureau.BurnCD();
        bureau.Poll();
        bureau.Poll();
        // Only the card added during the question is left for this burn. It closes the batch, so
        // the second round starts with an empty one.
        EXPECT_EQ(sheets.takeLast(), 1);
        EXPECT_TRUE(BatchIds().isEmpty());
    }
}

// Two digits for the day, three capital letters for the month and four digits for the year, nine
// characters in all.
TEST(BureauBatchLabelTest, TheVolumeLabelNamesTheDay)
{
    EXPECT_EQ(BureauBatchModel::VolumeLabel(QDate(2026, 3, 5)), QStringLiteral("05MAR2026"));
    EXPECT_EQ(BureauBatchModel::VolumeLabel(QDate(2026, 12, 17)), QStringLiteral("17DEC2026"));
}

// Runs each TEST_P of this fixture once per engine; the plain TEST cases above are not repeated.
INSTANTIATE_TEST_SUITE_P(Engines, BureauBatchTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
