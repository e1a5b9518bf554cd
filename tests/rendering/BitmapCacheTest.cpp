// The bitmap cache: one entry per file whatever its letter case, hits and times of use, removal by
// cutoff and by name with holder numbers never reused, the contents listing, a failed load that
// leaves nothing behind, and the designer's background timer.
#include "PictureFixture.h"
#include "foundation/LbxError.h"
#include "rendering/QorImage.h"
#include "rendering/Storage.h"

#include <QThread>

namespace {

using namespace PictureTesting;

// The two pictures differ in size, so a test can tell from a holder's width and height which file
// it was loaded from.
class BitmapCacheTest : public PictureFixture
{
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        WritePicture(Folder() + "a.png", Flat(3, 2, 0xFFFF0000));
        WritePicture(Folder() + "b.png", Flat(4, 4, 0xFF00FF00));
    }
    BitmapCache& Cache() { return BitmapCache::Instance(); }
};

TEST_F(BitmapCacheTest, OneEntryPerFileWhateverTheLetterCase)
{
    // Taken before the fetch to give a lower bound: a new entry already carries a time of use
    // although it has no hits.
    const QDateTime before = QDateTime::currentDateTime();
    BitmapCacheEntry& entry = Cache().GetCachedEntry(Folder() + "a.png");
    EXPECT_EQ(entry.Name, Folder() + "a.png");
    EXPECT_EQ(entry.Hits, 0);
    EXPECT_GE(entry.LastCacheHit, before);
    // Compares addresses, so the other spelling must lead to the very same entry and not to an
    // equal second one.
    EXPECT_EQ(&Cache().GetCachedEntry(Folder() + "A.PNG"), &entry);
    EXPECT_EQ(Cache().Count(), 1);
    EXPECT_EQ(entry.Hits, 0) << "fetching counts no hit";

    QorImage* holder = entry.Bitmap();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->ImageWidth(), 3);
    EXPECT_EQ(holder->ImageHeight(), 2);
    entry.Bitmap();
    // Asking for the bitmap is what counts as a hit, once per call.
    EXPECT_EQ(entry.Hits, 2);
}

TEST_F(BitmapCacheTest, ClearRemovesWhatWasLastUsedByTheCutoff)
{
    BitmapCacheEntry& a = Cache().GetCachedEntry(Folder() + "a.png");
    Cache().GetCachedEntry(Folder() + "b.png");
    const qint16 firstIndex = a.Bitmap()->Index();

    // Both entries were used after this cutoff of a minute ago, so both stay.
    Cache().Clear(QDateTime::currentDateTime().addSecs(-60));
    EXPECT_EQ(Cache().Count(), 2);

    // The entries can carry the same millisecond as this cutoff, so a time equal to it has to
    // count as old.
    Cache().Clear(QDateTime::currentDateTime());
    EXPECT_EQ(Cache().Count(), 0);
    EXPECT_EQ(Storage::Instance().BmpCacheCount(), 0);

    BitmapCacheEntry& again = Cache().GetCachedEntry(Folder() + "a.png");
    // The first two files took firstIndex and the number after it. With 5 and 6 given out, the
    // reloaded file must get at least 7.
    EXPECT_GT(again.Bitmap()->Index(), firstIndex + 1);
}

TEST_F(BitmapCacheTest, ClearKeepsWhatWasDrawnAfterTheCutoff)
{
    BitmapCacheEntry& a = Cache().GetCachedEntry(Folder() + "a.png");
    Cache().GetCachedEntry(Folder() + "b.png");
    // The pauses put the cutoff clearly between loading and drawing; without them the times could
    // fall in the same millisecond.
    QThread::msleep(20);
    const QDateTime cutoff = QDateTime::currentDateTime();
    QThread::msleep(20);
    a.Bitmap();
    Cache().Clear(cutoff);
    ASSERT_EQ(Cache().Count(), 1);
    // A line holds the name, a space, the hits and a line end. The 1 is the single Bitmap call
    // above.
    EXPECT_EQ(Cache().Contents(), Folder() + "a.png 1\r\n");
}

TEST_F(BitmapCacheTest, ExpireEntryDropsOneFileAndShowContentsListsTheRest)
{
    Cache().GetCachedEntry(Folder() + "a.png");
    Cache().GetCachedEntry(Folder() + "b.png").Bitmap();
    Cache().ExpireEntry(Folder() + "A.png");
    EXPECT_EQ(Cache().Count(), 1);
    EXPECT_EQ(Storage::Instance().BmpCacheCount(), 1);
    Cache().ShowContents();
    EXPECT_EQ(Messages(), std::vector<QString>{Folder() + "b.png 1\r\n"});

    Cache().ExpireEntry(Folder() + "b.png");
    // Drops the first listing, so that only the message for the empty cache is compared.
    m_notifier.Clear();
    Cache().ShowContents();
    // An empty cache still shows a message, with no text in it.
    EXPECT_EQ(Messages(), std::vector<QString>{QString()});
}

TEST_F(BitmapCacheTest, AFileThatDoesNotLoadLeavesNoEntry)
{
    const qint16 before = Cache().HolderCount();
    EXPECT_THROW(Cache().GetCachedEntry(Folder() + "missing.png"), LbxError);
    EXPECT_EQ(Cache().Count(), 0);
    EXPECT_EQ(Storage::Instance().BmpCacheCount(), 0);
    // The failed load uses up a holder number although no entry stays behind, so HolderCount
    // cannot serve as a count of entries.
    EXPECT_EQ(Cache().HolderCount(), before + 1);
}

TEST_F(BitmapCacheTest, HitsStopCountingAtTheTopOfSixteenBits)
{
    BitmapCacheEntry& entry = Cache().GetCachedEntry(Folder() + "a.png");
    // One below the largest signed 16-bit value: the first call reaches 32767 and the second must
    // stay there instead of wrapping to a negative number.
    entry.Hits = 32766;
    EXPECT_NE(entry.Bitmap(), nullptr);
    EXPECT_NE(entry.Bitmap(), nullptr);
    EXPECT_EQ(entry.Hits, 32767);
}

TEST_F(BitmapCacheTest, TheBackgroundTimerRunsEveryTenSeconds)
{
    Storage& storage = Storage::Instance();
    EXPECT_FALSE(storage.BackgroundTimerActive());
    storage.StartBackgroundTimer();
    EXPECT_TRUE(storage.BackgroundTimerActive());
    EXPECT_EQ(Storage::BackgroundIntervalMs, 10000);
    EXPECT_EQ(Storage::CacheIdleSeconds, 120);
    Storage::Unload();
    // Asks for the instance again after Unload instead of using the earlier reference.
    EXPECT_FALSE(Storage::Instance().BackgroundTimerActive());
}

TEST_F(BitmapCacheTest, TheBackgroundTickDropsPicturesUndrawnForTwoMinutesByItsClock)
{
    Storage& storage = Storage::Instance();
    const QDateTime start = QDateTime::currentDateTime();
    QDateTime now = start;
    // The clock captures the variable by reference, so each assignment to it below moves the time
    // the storage sees.
    storage.SetClock([&now] { return now; });
    Cache().GetCachedEntry(Folder() + "a.png").Bitmap();
    // The limit is 120 seconds. A tick at 119 puts the cutoff a second before the start, so the
    // picture stays; at 121 the cutoff is a second after it, which also leaves that second for the
    // loading itself.
    const struct
    {
        int seconds;
        int left;
    } ticks[] = {{10, 1}, {110, 1}, {119, 1}, {121, 0}};
    for (const auto& tick : ticks) {
        now = start.addSecs(tick.seconds);
        storage.BackgroundTick();
        EXPECT_EQ(Cache().Count(), tick.left) << tick.seconds << " seconds on";
    }
    // A picture drawn again stays for two minutes from that drawing.
    Cache().GetCachedEntry(Folder() + "b.png").Bitmap();
    // 100 seconds is inside the limit of 120, so this tick must leave the picture alone.
    now = QDateTime::currentDateTime().addSecs(100);
    storage.BackgroundTick();
    EXPECT_EQ(Cache().Count(), 1);
}

TEST_F(BitmapCacheTest, UnloadingTheWindowEmptiesTheCache)
{
    Cache().GetCachedEntry(Folder() + "a.png");
    Storage::Unload();
    // The entries and the storage's own count of them have to go to zero together.
    EXPECT_EQ(Cache().Count(), 0);
    EXPECT_EQ(Storage::Instance().BmpCacheCount(), 0);
}

} // namespace
