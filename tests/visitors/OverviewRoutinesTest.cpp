// The menu routines on a person by id, on both engines: a message left through the message
// window, a member of staff marked as left, picture files stored as photos (cancelled, converted,
// refused) and stored photos saved to JPEG files (none, cancelled, written, a folder that is not
// there).
#include "FrontDeskFixture.h"

#include "foundation/LbxError.h"
#include "foundation/SettingsSandbox.h"
#include "rendering/QorImage.h"
#include "visitors/OverviewRoutines.h"
#include "visitors/PersonPictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// Calls the menu routines with a person's id and checks the database rows, files and notes they
// leave behind. The routines get a file path or a message text through two program-wide hooks, the
// file chooser and the message window, which the tests fill with ready answers. An empty path or a
// false answer means that the operator cancelled. The pictures live in a temporary folder that
// goes with the fixture.
class OverviewRoutinesTest : public FrontDeskTest
{
protected:
    void TearDown() override
    {
        // The chooser set by Choosing holds a pointer to this fixture. Left in place, it would
        // write to m_dialogs of an object that no longer exists when a later test opens a dialog.
        PersonPictures::SetFileChooser(nullptr);
        OverviewRoutines::SetMessageWindow(nullptr);
        FrontDeskTest::TearDown();
    }
    // The chooser answers every dialog with the path and remembers the dialogs' titles.
    void Choosing(const QString& path)
    {
        PersonPictures::SetFileChooser([this, path](const PersonPictures::FileDialog& dialog) {
            m_dialogs << dialog.title;
            return path;
        });
    }
    QString PictureFile(const char* name, QSize size, const char* format)
    {
        QImage picture(size, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before saving.
        picture.fill(Qt::darkGreen);
        const QString file = m_folder.filePath(QString::fromLatin1(name));
        // The format is passed explicitly, so it and not the file's suffix decides what is
        // written.
        EXPECT_TRUE(picture.save(file, format));
        return file;
    }
    std::optional<QByteArray> StoredPhoto(const char* table, qint32 id)
    {
        // The table name is put into the text because a parameter can only stand for a value; the
        // id is bound as usual. A person without a photo gives no value.
        auto rs = Connection().ExecuteText(
            QStringLiteral("SELECT Image FROM %1 WHERE Id = ?").arg(QLatin1String(table)), {id});
        return rs->Binary(QStringLiteral("Image"));
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
    QStringList m_dialogs;
};

TEST_P(OverviewRoutinesTest, AMessageIsLeftOnlyThroughAnAcceptedWindow)
{
    const auto count = [this] {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Messages WHERE VisitorId = ?"), {m_visitor}).ToLong();
    };
    // No message window has been set yet, so the routine has nothing to ask with and answers
    // false.
    EXPECT_FALSE(OverviewRoutines::AddVisitorMessage(m_visitor));

    OverviewRoutines::SetMessageWindow([](EditMessageModel&) { return false; });
    EXPECT_FALSE(OverviewRoutines::AddVisitorMessage(m_visitor));
    // Counts this visitor's messages only. Neither the missing window nor the refused one may have
    // left a row.
    EXPECT_EQ(count(), 0);

    OverviewRoutines::SetMessageWindow([](EditMessageModel& model) {
        model.Text += QStringLiteral("Call Mary");
        return true;
    });
    EXPECT_TRUE(OverviewRoutines::AddVisitorMessage(m_visitor)) << Messages().toStdString();
    EXPECT_EQ(count(), 1);
}

TEST_P(OverviewRoutinesTest, MarkingStaffAsLeftDatesTheirLeaving)
{
    OverviewRoutines::MarkStaffAsLeft(m_host);
    // Only the presence of a date is checked, as its value depends on the day of the run.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT PersonLeft FROM Staff WHERE Id = ?"), {m_host}).IsNull());
}

TEST_P(OverviewRoutinesTest, PictureFilesBecomeStoredPhotos)
{
    // Cancelled: no photo.
    Choosing(QString());
    // The chooser's empty path is a cancelled dialog: the answer is false and no error is raised.
    EXPECT_FALSE(OverviewRoutines::LoadVisitorPicture(m_visitor));
    EXPECT_EQ(m_dialogs, QStringList{QStringLiteral("Load Picture")});
    EXPECT_FALSE(StoredPhoto("Visitor", m_visitor).has_value());

    // A bitmap is stored as a JPEG photo of its size, for a visitor and for staff alike.
    Choosing(PictureFile("photo.bmp", {40, 50}, "BMP"));
    EXPECT_TRUE(OverviewRoutines::LoadVisitorPicture(m_visitor));
    EXPECT_TRUE(OverviewRoutines::LoadStaffPicture(m_host));
    for (const auto& [table, id] : {std::pair{"Visitor", m_visitor}, std::pair{"Staff", m_host}}) {
        SCOPED_TRACE(table);
        const std::optional<QByteArray> stored = StoredPhoto(table, id);
        ASSERT_TRUE(stored.has_value());
        QorImage shown;
        // Reads the stored bytes back through the class that shows photos, so the size check
        // covers the header as well as the picture.
        shown.DisplayADOField(stored);
        EXPECT_EQ(shown.Picture().size(), QSize(40, 50));
        // A JPEG file begins with the bytes FF D8, here expected behind 31 others. The chosen file
        // was a bitmap, so finding them proves the conversion. The length 2 is given because the
        // literal is meant as raw bytes.
        EXPECT_EQ(stored->mid(31, 2), QByteArray("\xFF\xD8", 2)) << "a JPEG file after the header and its zero";
    }

    // A file named .jpg that holds no picture is refused, and the stored photo stays.
    const QString fake = m_folder.filePath(QStringLiteral("fake.jpg"));
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing writes the buffered text to disk before the routine opens the file by its path.
    file.close();
    const std::optional<QByteArray> before = StoredPhoto("Visitor", m_visitor);
    Choosing(fake);
    // The content decides, not the suffix. A refusal throws, which keeps it apart from the false
    // of a cancelled dialog.
    EXPECT_THROW(OverviewRoutines::LoadVisitorPicture(m_visitor), LbxError);
    EXPECT_EQ(StoredPhoto("Visitor", m_visitor), before);
}

TEST_P(OverviewRoutinesTest, StoredPhotosAreSavedAsJpegFiles)
{
    // No photo: a note, and no dialog.
    Choosing(m_folder.filePath(QStringLiteral("unused.jpg")));
    OverviewRoutines::SaveVisitorPicture(m_visitor);
    EXPECT_EQ(Notes(), QStringList{QStringLiteral("There is no image to save")});
    // A chooser was ready and would have noted its title, so the empty list shows that the photo
    // is looked for before the operator is asked for a path.
    EXPECT_TRUE(m_dialogs.isEmpty());

    Choosing(PictureFile("photo.jpg", {64, 48}, "JPEG"));
    ASSERT_TRUE(OverviewRoutines::LoadStaffPicture(m_host));

    struct Case
    {
        const char* name;
        QString path;
        const char* message;
        bool written;
    };
    const QString target = m_folder.filePath(QStringLiteral("saved.jpg"));
    // Each message is only the beginning of the expected one, since further text follows it. An
    // empty string means that nothing may be reported, as when the operator cancels.
    const Case cases[] = {
        {"cancelled", QString(), "", false},
        {"written", target, "Saved: Picture saved to ", true},
        {"no such folder", m_folder.filePath(QStringLiteral("missing/saved.jpg")),
         "Error: Error saving image: ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the target, the notifier and the list of dialogs. Without this clearing,
        // the file saved by "written" would still exist in "no such folder", where it must not.
        QFile::remove(target);
        m_notifier.Clear();
        m_dialogs.clear();
        Choosing(c.path);
        OverviewRoutines::SaveStaffPicture(m_host);
        EXPECT_EQ(m_dialogs, QStringList{QStringLiteral("Save Picture")});
        if (*c.message)
            EXPECT_TRUE(Messages().startsWith(QString::fromLatin1(c.message))) << Messages().toStdString();
        else
            EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
        EXPECT_EQ(QFile::exists(target), c.written);
        if (c.written) {
            QImageReader reader(target);
            EXPECT_EQ(reader.format(), "jpeg");
            // The staff photo was loaded as 64 by 48 pixels, and the way through the database and
            // back to a file must keep that size.
            EXPECT_EQ(reader.size(), QSize(64, 48));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OverviewRoutinesTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
