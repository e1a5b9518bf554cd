// Diary entries, element types and themes against both engines: what is stored, what is read
// back, and the day and month look-ups.
#include "DiaryFixture.h"

#include "database/DatabaseHost.h"
#include "database/DatabaseVersioning.h"
#include "diary/DiaryGraphics.h"
#include "diary/DiaryTheme.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/LbxUtilsImageRecord.h"

#include <QTemporaryDir>

namespace {

using DiaryRecordsTest = DiaryTest;

// What is stored differs from what was set: the title is cut to 30 characters and the time of day
// is dropped from Period. The record that was saved keeps its own 40 characters, so the cut shows
// after reading the row back.
TEST_P(DiaryRecordsTest, AnEntryIsStoredOnItsDayWithItsTitleCut)
{
    DiaryItemDetails entry;
    EXPECT_EQ(entry.Id(), -1);
    EXPECT_EQ(entry.Priority, DiaryItemDetails::Low);
    // A new entry takes its times from the diary's clock: 09:40, and half an hour later for the
    // end.
    EXPECT_EQ(entry.TimeFrom, QStringLiteral("09:40"));
    EXPECT_EQ(entry.TimeUntil, QStringLiteral("10:10"));
    entry.Period = QDateTime(QDate(2007, 3, 14), QTime(15, 20));
    entry.Title = QString(40, u'T');
    entry.Description = QStringLiteral("Fire drill");
    entry.TimeFrom = QStringLiteral("15:00");
    entry.TimeUntil = QStringLiteral("15:30");
    ASSERT_TRUE(entry.Save()) << Messages().toStdString();
    const qint32 id = entry.Id();
    EXPECT_GE(id, 1);
    EXPECT_EQ(entry.Title.size(), 40);

    DiaryItemDetails loaded;
    ASSERT_TRUE(loaded.Init(id));
    EXPECT_EQ(loaded.Id(), id);
    EXPECT_EQ(loaded.Title, QString(30, u'T'));
    EXPECT_EQ(loaded.Description, QStringLiteral("Fire drill"));
    EXPECT_EQ(loaded.Period, QDateTime(QDate(2007, 3, 14), QTime(0, 0)));
    EXPECT_EQ(loaded.TimeFrom, QStringLiteral("15:00"));
    EXPECT_EQ(loaded.TimeUntil, QStringLiteral("15:30"));
    EXPECT_EQ(loaded.GroupId, -1);

    // Saving again writes the same row.
    loaded.Priority = DiaryItemDetails::High;
    // The record carries the id it was read with, so this save must update that row; the count of
    // 1 proves that no second one was added.
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(loaded.Id(), id);
    EXPECT_EQ(Count(QStringLiteral("DiaryItems")), 1);
    ASSERT_TRUE(entry.Init(id));
    EXPECT_EQ(entry.Priority, DiaryItemDetails::High);

    EXPECT_TRUE(entry.Delete());
    EXPECT_FALSE(loaded.Init(id));
    EXPECT_EQ(Count(QStringLiteral("DiaryItems")), 0);
    DiaryItemDetails never;
    // An entry that was not saved has no row to remove, and deleting it still counts as success.
    EXPECT_TRUE(never.Delete());
}

// Three ways of having no row are tried: no record set, an empty one, and one moved past its last
// row. In each case the reading must answer false before it touches a field, so the title and the
// id of -1 remain.
TEST_P(DiaryRecordsTest, ReadingNoRowChangesNothing)
{
    // This entry gives the OpenDiary query its one row, so that a single MoveNext() is enough to
    // reach the end.
    AddEntry(QDate(2007, 3, 14), QStringLiteral("Stored"));
    DiaryItemDetails entry;
    entry.Title = QStringLiteral("Kept");
    EXPECT_FALSE(entry.InitFromRS(nullptr));
    const std::shared_ptr<RecordSet> empty = Db().CreateQueryLong(QStringLiteral("OpenDiaryItem"), 999);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(entry.InitFromRS(empty));
    const std::shared_ptr<RecordSet> used = Db().CreateQueryNoArgs(QStringLiteral("OpenDiary"));
    ASSERT_TRUE(used);
    used->MoveNext();
    EXPECT_FALSE(entry.InitFromRS(used));
    EXPECT_EQ(entry.Title, QStringLiteral("Kept"));
    EXPECT_EQ(entry.Id(), -1);
}

TEST_P(DiaryRecordsTest, TheDayAndMonthLookUpsTakeWholeDays)
{
    // The entries are added out of order on purpose: the latest time first, then two with the same
    // time.
    const qint32 late = AddEntry(QDate(2007, 3, 14), QStringLiteral("Late"), QStringLiteral("16:00"));
    const qint32 early = AddEntry(QDate(2007, 3, 14), QStringLiteral("Early"), QStringLiteral("08:00"));
    const qint32 alsoEarly = AddEntry(QDate(2007, 3, 14), QStringLiteral("Also early"), QStringLiteral("08:00"));
    AddEntry(QDate(2007, 3, 13), QStringLiteral("Day before"));
    AddEntry(QDate(2007, 3, 15), QStringLiteral("Day after"));
    AddEntry(QDate(2007, 4, 1), QStringLiteral("Next month"));

    // The query is given 23:59 and must still find the whole day, neither the day before nor the
    // day after. The result is sorted by start time, and the two entries at 08:00 keep the order
    // in which they were added.
    DBQuery byDate = Db().CreateQuery(QStringLiteral("OpenDiaryByDate"));
    byDate.AddDateParameter(QStringLiteral("@DisplayDate"),
                            DateSerial::FromDateTime(QDateTime(QDate(2007, 3, 14), QTime(23, 59))));
    QList<qint32> ids;
    // A query that gives no record set ends the loop at once, so the comparison fails on an empty
    // list instead of a null pointer being used.
    for (const std::shared_ptr<RecordSet> rs = byDate.OpenQuery(); rs && !rs->AtEnd(); rs->MoveNext())
        ids.append(rs->Field(QStringLiteral("Id")).ToLong());
    EXPECT_EQ(ids, (QList<qint32>{early, alsoEarly, late}));

    DBQuery byMonth = Db().CreateQuery(QStringLiteral("OpenDiaryByMonth"));
    // The last day of March stands for the whole month, and 1 April stays out. The answer is a
    // list of days, not of entries: 14 March has three entries and comes once.
    byMonth.AddDateParameter(QStringLiteral("@Date"), DateSerial::FromDate(QDate(2007, 3, 31)));
    QList<QDate> days;
    for (const std::shared_ptr<RecordSet> rs = byMonth.OpenQuery(); rs && !rs->AtEnd(); rs->MoveNext())
        days.append(DateSerial::ToDate(rs->Field(QStringLiteral("Period")).ToDate()));
    EXPECT_EQ(days, (QList<QDate>{QDate(2007, 3, 13), QDate(2007, 3, 14), QDate(2007, 3, 15)}));
}

TEST_P(DiaryRecordsTest, AnElementTypeRoundTrips)
{
    DiaryThemeItemType type;
    type.key = QStringLiteral("ColorExtra");
    type.Description = QStringLiteral("Extra");
    type.ItemType = DiaryThemeItemType::Colour;
    ASSERT_TRUE(type.Save());
    DiaryThemeItemType loaded;
    ASSERT_TRUE(loaded.InitById(type.Id()));
    EXPECT_EQ(loaded.key, QStringLiteral("ColorExtra"));
    EXPECT_EQ(loaded.Description, QStringLiteral("Extra"));
    // The number itself is checked besides the constant, as it is what the rows hold: changing the
    // value of Colour would change the meaning of stored types.
    EXPECT_EQ(loaded.ItemType, 1);
    EXPECT_TRUE(loaded.Delete());
    EXPECT_FALSE(loaded.InitById(type.Id()));
}

TEST_P(DiaryRecordsTest, TheDefaultThemeComesWithBothResultSets)
{
    EXPECT_EQ(Count(QStringLiteral("DiaryThemeItemTypes")), 8);
    DiaryTheme theme;
    // The name is found without regard to case, and the stored spelling replaces the one asked
    // for. The element keys below are matched in the same way.
    ASSERT_TRUE(theme.InitByName(QStringLiteral("default"))) << Messages().toStdString();
    EXPECT_EQ(theme.Name, QStringLiteral("Default"));
    EXPECT_EQ(theme.TFontName, QStringLiteral("Arial"));
    EXPECT_EQ(theme.TFontSize, 8);
    ASSERT_EQ(theme.Count(), 8);
    // Positions run from 1 to Count(). Those on either side, 0 and 9, give null, so callers have
    // to test the pointer.
    EXPECT_EQ(theme.Item(0), nullptr);
    EXPECT_EQ(theme.Item(9), nullptr);
    EXPECT_EQ(theme.TColorByKey(QStringLiteral("colorday")), theme.TThemeItem(QStringLiteral("ColorDay"))->TColor);
    EXPECT_EQ(theme.TColorByKey(QStringLiteral("ColorBackground")), 0xFFFFFF);
    // An unknown key gives 0, which is also the value of black, so the answer alone does not tell
    // a missing element from a black one.
    EXPECT_EQ(theme.TColorByKey(QStringLiteral("NoSuchKey")), 0);
    // The header element holds no stored picture: it gets the default one and a record of it.
    const DiaryThemeItem* header = theme.TThemeItem(DiaryTheme::HeaderKey);
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->TImage.isNull());
    ASSERT_TRUE(header->ImageData().has_value());
    // A JPEG file has the letters JFIF from byte 6 on. Finding them at byte 36 means that the
    // file's bytes begin at 30, behind a leading part of the record.
    EXPECT_EQ(header->ImageData()->mid(36, 4), QByteArray("JFIF"));

    DiaryTheme byId;
    ASSERT_TRUE(byId.InitById(theme.Id()));
    EXPECT_EQ(byId.Count(), 8);
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(DiaryRecordsTest, AnUnknownNameLeavesTheThemeAsItWas)
{
    DiaryTheme theme;
    ASSERT_TRUE(theme.InitByName(DiaryTheme::DefaultName));
    const qint32 id = theme.Id();
    EXPECT_FALSE(theme.InitByName(QStringLiteral("Nowhere")));
    EXPECT_EQ(theme.Name, DiaryTheme::DefaultName);
    EXPECT_EQ(theme.Id(), id);
    // A failed look-up keeps the name and the id but empties the elements, so the theme has to be
    // read again before its colours are used.
    EXPECT_EQ(theme.Count(), 0);
    // Without a header element the fallback picture answers.
    EXPECT_EQ(theme.TImageByKey(DiaryTheme::HeaderKey), DiaryGraphics::Picture(DiaryGraphics::Fallback));
    // Two null pictures would compare equal, so the check above proves something only if the
    // fallback picture exists.
    EXPECT_FALSE(DiaryGraphics::Picture(DiaryGraphics::Fallback).isNull());
}

TEST_P(DiaryRecordsTest, ASavedThemeKeepsItsColoursAndPicture)
{
    DiaryTheme theme;
    ASSERT_TRUE(theme.InitByName(DiaryTheme::DefaultName));
    theme.TThemeItem(QStringLiteral("ColorDay"))->TColor = 0x123456;
    QTemporaryDir folder;
    // The picture is recognised by its size of 8 by 4 after the round trip; JPEG does not keep
    // pixels exactly, so they are not compared.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = folder.filePath(QStringLiteral("header.jpg"));
    ASSERT_TRUE(picture.save(file, "JPG"));
    ASSERT_TRUE(theme.TThemeItem(DiaryTheme::HeaderKey)->LoadLbxPicture(file));
    theme.TFontSize = 11;
    ASSERT_TRUE(theme.Save()) << Messages().toStdString();

    DiaryTheme loaded;
    ASSERT_TRUE(loaded.InitById(theme.Id()));
    EXPECT_EQ(loaded.TFontSize, 11);
    EXPECT_EQ(loaded.TColorByKey(QStringLiteral("ColorDay")), 0x123456);
    EXPECT_EQ(loaded.TImageByKey(DiaryTheme::HeaderKey).size(), QSize(8, 4));
    EXPECT_EQ(Count(QStringLiteral("DiaryThemeItems")), 8);
    // Of the path that was loaded, the row keeps the file name alone. The temporary folder is
    // removed at the end of the test.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ImageValue FROM DiaryThemeItems WHERE DiaryThemeTypeId = "
                                    "(SELECT Id FROM DiaryThemeItemTypes WHERE ItemKey = 'HdrBackground')"))
                  .ToText(),
              QStringLiteral("header.jpg"));
}

TEST_P(DiaryRecordsTest, ANewThemeStoresItsElementsUnderItsNewId)
{
    DiaryTheme theme;
    ASSERT_TRUE(theme.InitByName(DiaryTheme::DefaultName));
    const std::vector<std::shared_ptr<DiaryTheme>> before = LbxBASADO::GetDiaryThemes();
    ASSERT_EQ(before.size(), 1u);
    DiaryTheme blue;
    blue.Name = QStringLiteral("Blue");
    ASSERT_TRUE(blue.Save());
    const std::vector<std::shared_ptr<DiaryTheme>> after = LbxBASADO::GetDiaryThemes();
    ASSERT_EQ(after.size(), 2u);
    // Themes are listed in the order Default, Blue, which is not alphabetical. Blue was saved with
    // a name and nothing more, so it comes back with no elements.
    EXPECT_EQ(after[0]->Name, DiaryTheme::DefaultName);
    EXPECT_EQ(after[1]->Name, QStringLiteral("Blue"));
    EXPECT_EQ(after[1]->Count(), 0);
    EXPECT_TRUE(after[1]->Delete());
    EXPECT_EQ(LbxBASADO::GetDiaryThemes().size(), 1u);
}

TEST_P(DiaryRecordsTest, AThemeAnsweredWithNoIdStoresNoElement)
{
    DiaryTheme theme;
    ASSERT_TRUE(theme.InitByName(DiaryTheme::DefaultName));
    // 0x0000FF is 255, the value the last query looks for: a row with it would mean that an
    // element was written although the theme got no id.
    theme.TThemeItem(QStringLiteral("ColorDay"))->TColor = 0x0000FF;
    RunScript(QStringLiteral("CREATE PROCEDURE SaveDiaryTheme @Id int, @Name nvarchar(128), @FontName nvarchar(128), "
                             "@FontSize int AS\nSELECT 0\nGO"));
    EXPECT_FALSE(theme.Save());
    // The theme takes over the 0 that was answered, so its earlier id is gone after the failed
    // save.
    EXPECT_EQ(theme.Id(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM DiaryThemeItems WHERE LongValue = 255")).ToLong(), 0);
}

TEST_P(DiaryRecordsTest, AFailedElementLeavesTheWholeThemeUnstored)
{
    DiaryTheme theme;
    ASSERT_TRUE(theme.InitByName(DiaryTheme::DefaultName));
    theme.Name = QStringLiteral("Renamed");
    // The procedure for one element is made to fail by inserting a theme without a name. By then
    // the new name "Renamed" may already have been written, so the theme and its elements have to
    // be stored as one unit: the old name must still be there after the error.
    RunScript(QStringLiteral("CREATE PROCEDURE SaveDiaryThemeItem @Id int, @DiaryThemeId int, @Colour int, "
                             "@ItemType int, @ImageValue nvarchar(260), @ImageData image AS\n"
                             "INSERT INTO DiaryThemes (Name) VALUES (NULL)\nGO"));
    EXPECT_THROW(theme.Save(), LbxError);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM DiaryThemes")).ToText(), DiaryTheme::DefaultName);
}

TEST_P(DiaryRecordsTest, AnOlderDatabaseGetsTheDiary)
{
    // Takes away part of the procedures and then the themes, elements first because they refer to
    // the themes by id. The element types stay, so the last count of 8 also shows that the upgrade
    // does not add them a second time.
    for (const char* name : {"OpenDiaryByDate", "SaveDiaryThemeItem", "OpenDiaryThemeByName"})
        Connection().DropProcedure(QString::fromLatin1(name));
    RunScript(QStringLiteral("DELETE FROM DiaryThemeItems\nGO\nDELETE FROM DiaryThemes\nGO"));
    DatabaseHost::SetProgramFolder(ScriptFolder());
    DatabaseVersioning(Connection());
    EXPECT_TRUE(Connection().ProcedureExists(QStringLiteral("OpenDiaryByDate")));
    DiaryTheme theme;
    ASSERT_TRUE(theme.InitByName(DiaryTheme::DefaultName)) << Messages().toStdString();
    EXPECT_EQ(theme.Count(), 8);
    EXPECT_EQ(Count(QStringLiteral("DiaryThemeItemTypes")), 8);
}

INSTANTIATE_TEST_SUITE_P(Engines, DiaryRecordsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
