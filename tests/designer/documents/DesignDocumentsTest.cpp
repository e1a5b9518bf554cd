// A design window's documents on real files: the discard prompt, New, Open (also of old-style
// cards), Save and Save As with their refusals and failures, artwork copies, Close and drops.
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/PicturePlacement.h"

#include "DesignerTestSupport.h"
#include "designer/documents/DesignerSettings.h"
#include "foundation/RUtilsPaths.h"
#include "layout/LayoutFile.h"
#include "layout/TagList.h"
#include "rendering/BitmapElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace {

using DesignerTesting::AddBox;
using DesignerTesting::WriteLayout;
using Answer = BrlMainModel::Answer;

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// the same to the comparisons below.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the model against real files in the test's folder, with every dialog replaced by a function
// that records what it was asked and replies at once. Tests set m_answer for the file dialogs and
// queue m_answers for the save question, call the model, then compare the records, the files and
// the model's state.
class DesignDocumentsTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        m_model.RecentList().Setup(QStringLiteral("Recent Files"), 8);
        BrlMainModel::Choosers choosers;
        // Answers are used up from the front of the queue. With none queued the reply is Cancel,
        // so a question a test did not expect stops the operation and still shows up in
        // m_questions.
        choosers.ask = [this](const QString& title, const QString& text) {
            m_questions.append(title + QStringLiteral(": ") + text);
            const Answer answer = m_answers.isEmpty() ? Answer::Cancel : m_answers.takeFirst();
            return answer;
        };
        // Records the proposed name and folder as "open name|folder". The reply is read at call
        // time, so a test can change m_answer between calls; an empty one stands for a cancelled
        // dialog.
        choosers.open = [this](const QString& name, const QString& folder) {
            m_asked.append(QStringLiteral("open ") + name + QLatin1Char('|') + folder);
            return m_answer;
        };
        // Shares m_answer with the open dialog, so a test that uses both has to set it again in
        // between.
        choosers.save = [this](const QString& name, const QString& folder) {
            m_asked.append(QStringLiteral("save ") + name + QLatin1Char('|') + folder);
            return m_answer;
        };
        // The reply is the path of a template, "." for a blank card, or empty for a cancelled
        // dialog.
        choosers.newDesign = [this] { return m_answer; };
        // Stands in for the old-style card reader: one box.
        choosers.importLegacy = [](const QString&, Layout& layout) {
            AddBox(layout, 1, 1, 5, 5, 0xFF);
            return true;
        };
        m_model.SetChoosers(choosers);
    }

    // Records one edit as an undo step.
    void Edit()
    {
        // The step is prepared before the box is added, so undoing it takes the box away again.
        auto step = m_model.PrepareUndoStep();
        AddBox(m_model.Design(), 4, 4, 8, 8, 0xFF00);
        ASSERT_TRUE(m_model.CookUndoItem(std::move(step), QStringLiteral("Add")));
    }

    // Writes a layout with the given number of boxes and returns its full path. The folder is made
    // first because a name such as a/first.bnl lies in a subfolder.
    QString Saved(const QString& name, int boxes = 2)
    {
        const QString path = PathIn(name);
        QDir().mkpath(RUtils::FolderOf(path));
        WriteLayout(path, 1, boxes);
        return path;
    }

    BrlMainModel m_model;
    QString m_answer;
    QStringList m_asked;
    QList<Answer> m_answers;
    QStringList m_questions;
};

TEST_F(DesignDocumentsTest, TheDiscardPromptAsksOnlyForAChangedDesign)
{
    // A new design has no changes, so it may be dropped without a question.
    EXPECT_TRUE(m_model.CanDiscardDrawing());
    EXPECT_TRUE(m_questions.isEmpty());

    const QString path = Saved(QStringLiteral("pass.bnl"));
    ASSERT_TRUE(m_model.LoadDesign(path));
    Edit();
    m_answers.append(Answer::Cancel);
    EXPECT_FALSE(m_model.CanDiscardDrawing());
    EXPECT_EQ(m_questions, QStringList{QStringLiteral("Unsaved Changes: If you continue you will LOSE any unsaved "
                                                      "changes.\r\n\r\nDo you want to save this design first?")});
    EXPECT_TRUE(m_model.IsDirty());

    m_answers.append(Answer::No);
    // No permits dropping the changes but does not drop them itself, so the design stays changed
    // until the caller replaces it.
    EXPECT_TRUE(m_model.CanDiscardDrawing());
    EXPECT_TRUE(m_model.IsDirty()) << "the caller drops the changes";

    m_answers.append(Answer::Yes);
    EXPECT_TRUE(m_model.CanDiscardDrawing());
    EXPECT_FALSE(m_model.IsDirty());
    Layout reread;
    ASSERT_TRUE(reread.LoadFrom(path));
    // The 2 boxes written by Saved and the one added by Edit.
    EXPECT_EQ(reread.ElementCount(), 3) << "Yes saved the design to its file";

    // Undo back to the save point leaves nothing to ask about.
    Edit();
    int count = 1;
    m_model.Undo(count);
    // The list still holds the three prompts from above, so it is emptied before checking that no
    // further one is added.
    m_questions.clear();
    EXPECT_TRUE(m_model.CanDiscardDrawing());
    EXPECT_TRUE(m_questions.isEmpty());
}

TEST_F(DesignDocumentsTest, YesOnAnUntitledDesignRunsSaveAsAndItsCancelKeepsTheDesign)
{
    Edit();
    // Yes on a design without a file leads to the save dialog, and the empty m_answer cancels
    // that. The cancel has to stop Open as well, or the edit would be lost.
    m_answers.append(Answer::Yes);
    EXPECT_FALSE(m_model.Open());
    // The single entry shows that the open dialog was never reached. Nothing stands before the bar
    // because an untitled design has no name to propose.
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("save |") + DesignerSettings::Program().DesignsFolder});
    EXPECT_TRUE(m_model.IsDirty());
    EXPECT_EQ(m_model.Design().ElementCount(), 1);

    // With a name to save under, the same Yes now lets Close go through, and the file is written
    // before the design is gone.
    m_answer = PathIn(QStringLiteral("named.bnl"));
    m_answers.append(Answer::Yes);
    EXPECT_TRUE(m_model.Close());
    EXPECT_FALSE(m_model.DrawingOpen());
    EXPECT_EQ(m_model.Title(), QStringLiteral("Brinlay"));
    EXPECT_TRUE(QFile::exists(m_answer));
}

TEST_F(DesignDocumentsTest, NewGivesABlankCardOrATemplateWithoutItsFileName)
{
    const QString path = Saved(QStringLiteral("pass.bnl"));
    ASSERT_TRUE(m_model.LoadDesign(path));

    // The empty reply cancels the dialog.
    m_answer.clear();
    EXPECT_FALSE(m_model.New());
    EXPECT_EQ(m_model.DesignFile(), path) << "a cancelled dialog changes nothing";

    const QString missing = PathIn(QStringLiteral("gone.bnt"));
    m_answer = missing;
    EXPECT_FALSE(m_model.New());
    // The missing template is reported before the open design is touched, so the window keeps its
    // file.
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("New: Could not open template: ") + missing);
    EXPECT_EQ(m_model.DesignFile(), path);

    // Four boxes against the two of the open design, so the count shows which of them is loaded.
    m_answer = Saved(QStringLiteral("visitor.bnt"), 4);
    ASSERT_TRUE(m_model.New());
    EXPECT_EQ(m_model.Design().ElementCount(), 4);
    EXPECT_TRUE(m_model.Design().Filename().isEmpty());
    // The template's path is kept apart from the file name, which stays empty so that a later Save
    // cannot write over the template.
    EXPECT_EQ(m_model.Design().Template(), m_answer);
    EXPECT_EQ(m_model.Title(), QStringLiteral("Brinlay  -  Untitled"));

    m_answer = QStringLiteral(".");
    ASSERT_TRUE(m_model.New());
    EXPECT_EQ(m_model.Design().ElementCount(), 0);
    EXPECT_FALSE(m_model.IsDirty());
}

TEST_F(DesignDocumentsTest, OpenStartsFromTheWindowsFileAndMovesTheDialogsFolder)
{
    // Used for the first dialog only; a successful open moves the folder to that of the opened
    // file.
    m_model.SetLoadFolder(QStringLiteral("/designs/"));
    const QString first = Saved(QStringLiteral("a/first.bnl"));
    m_answer = first;
    ASSERT_TRUE(m_model.Open());
    // Cancels the second dialog, which by then proposes the window's current file and its folder
    // a/.
    m_answer.clear();
    EXPECT_FALSE(m_model.Open());
    EXPECT_EQ(m_asked,
              (QStringList{QStringLiteral("open |/designs/"),
                           QStringLiteral("open ") + first + QLatin1Char('|') + PathIn(QStringLiteral("a/"))}));
    EXPECT_EQ(m_model.DesignFile(), first);
}

TEST_F(DesignDocumentsTest, ADamagedFileKeepsTheGoodDesignAndItsFileName)
{
    const QString good = Saved(QStringLiteral("good.bnl"), 3);
    const QByteArray goodBytes = Bytes(good);
    // A complete tag list that can be saved and read as a file, so this case fails on its contents
    // and not on the file format. That is why it expects no message from the layout ahead of the
    // window's own.
    TagList badLayer;
    badLayer.AddTag(26, Variant(QStringLiteral("half read")));
    badLayer.AddTag(21, Variant(qint16(13)));
    // A way to damage a file, with the message the layout itself is expected to give.
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> write;
        QString layoutMessage; // the layout's own box before the window's, if any
    };
    const std::vector<Case> cases = {
        {"wrong magic",
         [&](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // Only the first four bytes differ from the good file, so the refusal can come from
             // nothing but them.
             file.write(QByteArray("XXXX") + goodBytes.mid(4));
         },
         QStringLiteral("Load: Unknown card format")},
        {"body cut short",
         [&](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // Keeps the valid start of the file and drops the second half, so reading begins well
             // and fails in the body.
             file.write(goodBytes.left(goodBytes.size() / 2));
         },
         QStringLiteral("Load: The layout file is cut short and cannot be read.")},
        {"layer outside the card", [&](const QString& path) { LayoutFile::Save(path, badLayer.Serialise()); },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the good design afresh so that each case starts from the same state, whatever the
        // one before it did.
        ASSERT_TRUE(m_model.LoadDesign(good));
        const QString text = m_model.Design().GetLayoutAsString();
        const QString damaged = PathIn(QStringLiteral("damaged.bnl"));
        // The same file name is written again in each pass, so its bytes are read after this and
        // not once before the loop.
        c.write(damaged);
        const QByteArray damagedBytes = Bytes(damaged);
        // Drops the messages of earlier passes, because Shown() joins all that are recorded.
        m_notifier.Clear();

        m_answer = damaged;
        m_model.Open();
        QStringList expected;
        // The order matters: the layout's own message comes first, then the window's, joined by a
        // line break.
        if (!c.layoutMessage.isEmpty()) {
            expected.append(c.layoutMessage);
        }
        expected.append(QStringLiteral("Open...: Could not open: ") + damaged);
        EXPECT_EQ(m_notifier.Shown(), expected.join(QLatin1Char('\n')));
        EXPECT_EQ(m_model.DesignFile(), good);
        EXPECT_EQ(m_model.Title(), QStringLiteral("Brinlay  -  [") + good + QLatin1Char(']'));
        EXPECT_EQ(m_model.Design().GetLayoutAsString(), text);
        EXPECT_EQ(m_model.RecentList().Entry(1), good);

        // Save writes the good design back where it came from, and the damaged file stays as it is.
        EXPECT_TRUE(m_model.SaveDesign(m_model.DesignFile()));
        // An unchanged design is written back byte for byte, which also shows that nothing of the
        // damaged file got into it.
        EXPECT_EQ(Bytes(good), goodBytes);
        EXPECT_EQ(Bytes(damaged), damagedBytes);
    }
}

TEST_F(DesignDocumentsTest, AnOldStyleCardIsImportedAndFirstSavedThroughSaveAs)
{
    // The capital letters check that the extension is recognised in either case. The contents do
    // not matter, since the fixture's importer just adds one box.
    const QString legacy = PathIn(QStringLiteral("old.CCL"));
    QFile file(legacy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("legacy");
    file.close();
    // A layout already has the name the import will propose, so overwriting it without asking
    // would show as changed bytes.
    const QString existing = Saved(QStringLiteral("old.bnl"), 5);
    const QByteArray before = Bytes(existing);

    ASSERT_TRUE(m_model.LoadDesign(legacy));
    // The window takes the new format's name at once, although nothing has been written there yet.
    EXPECT_EQ(m_model.Title(), QStringLiteral("Brinlay  -  [") + existing + QLatin1Char(']'));
    EXPECT_EQ(m_notifier.Shown(),
              QStringLiteral("Open: The card you have opened was created using a previous Card Design tool.\r\nYou "
                             "can only save changes into the new card file format."));
    EXPECT_FALSE(m_model.IsDirty());
    // The import is not remembered, because neither the old card nor the proposed name counts as a
    // layout opened or saved here.
    EXPECT_EQ(m_model.RecentList().Count(), 0);

    // Save asks for the name; the dialog's overwrite question answered No cancels it.
    Edit();
    m_answer.clear();
    EXPECT_FALSE(m_model.Save());
    // Save turns into Save As here, as the design has a file name but was never saved under it.
    EXPECT_EQ(m_asked, QStringList{QStringLiteral("save ") + existing + QLatin1Char('|')});
    EXPECT_EQ(Bytes(existing), before);
    EXPECT_TRUE(m_model.IsDirty());

    // Choosing the existing file stands for the overwrite question answered Yes.
    m_answer = existing;
    ASSERT_TRUE(m_model.Save());
    m_asked.clear();
    Edit();
    // The first save settled the name, so this one goes straight to the file without a dialog.
    ASSERT_TRUE(m_model.Save());
    EXPECT_TRUE(m_asked.isEmpty()) << "once saved there, Save writes the file";
}

TEST_F(DesignDocumentsTest, ATemplateIsSavedUnderItsOwnName)
{
    const QString path = Saved(QStringLiteral("visitor.bnt"));
    // Opens the template itself for editing, unlike New, which takes its contents and leaves the
    // name empty. Save therefore writes to the .bnt, and the file then holds 2 + 1 = 3 boxes.
    ASSERT_TRUE(m_model.LoadCardDesign(path));
    Edit();
    ASSERT_TRUE(m_model.Save());
    EXPECT_EQ(m_model.DesignFile(), path);
    Layout reread;
    ASSERT_TRUE(reread.LoadFrom(path));
    EXPECT_EQ(reread.ElementCount(), 3);
}

// A name chosen without an extension is saved as a layout, which the desk program's browse lists;
// a template saved again under a bare name stays a template; a chosen extension stands.
TEST_F(DesignDocumentsTest, SaveAsAddsTheExtensionToABareName)
{
    const QString templateFile = Saved(QStringLiteral("visitor.bnt"));
    const struct
    {
        QString opened;
        const char* chosen;
        const char* written;
    } cases[] = {
        {QString(), "walkpass", "walkpass.bnl"},
        {templateFile, "visitor2", "visitor2.bnt"},
        {QString(), "front.desk.bnl", "front.desk.bnl"},
        {QString(), "plain.BNT", "plain.BNT"},
    };
    // The cases run in order on one model. Where opened is empty the window keeps what the case
    // before left, so front.desk.bnl is chosen while a template is open and still becomes a
    // layout. Its first dot is not taken for an extension.
    for (const auto& c : cases) {
        if (!c.opened.isEmpty()) {
            ASSERT_TRUE(m_model.LoadCardDesign(c.opened));
        }
        m_answer = PathIn(QString::fromLatin1(c.chosen));
        ASSERT_TRUE(m_model.SaveAs()) << c.chosen;
        EXPECT_EQ(m_model.DesignFile(), PathIn(QString::fromLatin1(c.written)));
        Layout reread;
        EXPECT_TRUE(reread.LoadFrom(PathIn(QString::fromLatin1(c.written)))) << c.written;
    }
    // The extension is added before writing, so no file is left under the bare name.
    EXPECT_FALSE(QFileInfo::exists(PathIn(QStringLiteral("walkpass"))));
}

TEST_F(DesignDocumentsTest, SavingOntoAReadOnlyFileIsRefused)
{
    const QString path = Saved(QStringLiteral("pass.bnl"));
    const QString locked = Saved(QStringLiteral("locked.bnl"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Kept to show that the refusal comes before any byte of the locked file is changed.
    const QByteArray before = Bytes(locked);
    ASSERT_TRUE(m_model.LoadDesign(path));
    Edit();
    m_answer = locked;
    EXPECT_FALSE(m_model.SaveAs());
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Save: The file ") + locked + QStringLiteral(" is read only."));
    // A refused Save As must not move the window to the new name, or the next Save would go to the
    // locked file.
    EXPECT_EQ(m_model.DesignFile(), path);
    EXPECT_TRUE(m_model.IsDirty());
    EXPECT_EQ(Bytes(locked), before);
}

TEST_F(DesignDocumentsTest, AFailedWriteIsReportedAndKeepsTheOldFileAndTheChanges)
{
    // A small file system that the design does not fit in; without the right to mount one, a
    // folder this user may not write to.
    const QString folder = PathIn(QStringLiteral("small/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // True only if mount could be started and returned 0; in every other case the test uses the
    // folder without write permission.
    const bool mounted =
        QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=16k"), QStringLiteral("tmpfs"), folder}) == 0;
    const QString path = folder + QStringLiteral("pass.bnl");
    // Written while there is still room and permission, so a good old file exists for the failed
    // save to preserve.
    WriteLayout(path, 1, 1);
    const QByteArray before = Bytes(path);
    if (!mounted) {
        // Reading stays allowed so that the design can load. A folder without write permission
        // refuses new files, not writes into an existing one, so this way relies on Save creating
        // a file beside the old one.
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    ASSERT_TRUE(m_model.LoadDesign(path));
    auto step = m_model.PrepareUndoStep();
    // At 11 bytes or more a box, 1500 boxes take over 16384 bytes and cannot fit in 16k. The
    // number also has to stay within what a layout can hold, or CookUndoItem would refuse the
    // edit.
    for (int index = 0; index < 1500; ++index) {
        AddBox(m_model.Design(), index % 50, index % 30, 5, 5, index);
    }
    ASSERT_TRUE(m_model.CookUndoItem(std::move(step), QStringLiteral("Add")));

    const bool saved = m_model.Save();
    // Read before the unmount, because the file disappears together with the file system.
    const QByteArray after = Bytes(path);
    if (mounted) {
        // The clean-up comes before the checks, since a failing ASSERT ends the test and would
        // leave the folder mounted or locked.
        QProcess::execute(QStringLiteral("umount"), {folder});
    } else {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(m_notifier.Messages().size(), 1U);
    EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::Error);
    EXPECT_TRUE(m_notifier.Messages().front().text.startsWith(QStringLiteral("Could not save ") + path + ": "))
        << m_notifier.Shown().toStdString();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(m_model.IsDirty());
    EXPECT_EQ(m_model.DesignFile(), path);
    // The one entry comes from loading the file; the failed save adds nothing.
    EXPECT_EQ(m_model.RecentList().Count(), 1);
}

TEST_F(DesignDocumentsTest, ASavedDesignReadsBackToTheSameText)
{
    for (int index = 0; index < 5; ++index) {
        // Every box gets its own place and colour, from 0 up to 0x4080C0 for index 4, so boxes
        // mixed up or lost on the way would change the text.
        AddBox(m_model.Design(), index, 2 * index, 7, 3, 0x102030 * index);
    }
    // The line break and the leading zeros of the serial pattern are details that a careless round
    // trip would lose.
    m_model.Design().SetComments(QStringLiteral("Lobby\r\npass"));
    m_model.Design().SetSerialPattern(QStringLiteral("0000"));
    const QString text = m_model.Design().GetLayoutAsString();
    const QString path = PathIn(QStringLiteral("round.bnl"));
    ASSERT_TRUE(m_model.SaveDesign(path));
    // A second model shares nothing with the first, so equal text can only have come through the
    // file.
    BrlMainModel other;
    ASSERT_TRUE(other.LoadDesign(path));
    EXPECT_EQ(other.Design().GetLayoutAsString(), text);
    EXPECT_EQ(m_model.RecentList().Entry(1), path);
}

// Adds two bitmaps to the design: a plain picture from an ordinary folder as element 1 and a
// scaled one from the program's cache folder as element 2. Saving into another folder treats the
// two differently.
class ArtworkTest : public DesignDocumentsTest
{
protected:
    void SetUp() override
    {
        DesignDocumentsTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(PathIn(QStringLiteral("pictures"))));
        ASSERT_TRUE(QDir().mkpath(PathIn(QStringLiteral("new"))));
        // Set before CacheFolder is called, so that a cache located through this variable lies
        // inside the test's own folder.
        qputenv("XDG_DATA_HOME", PathIn(QStringLiteral("data")).toUtf8());
        m_cache = PicturePlacement::CacheFolder();
        ASSERT_TRUE(QDir().mkpath(m_cache));
        // The order of these two calls fixes the element positions that FileOf and the test use.
        m_plain = Picture(PathIn(QStringLiteral("pictures/logo.bmp")));
        m_scaled = Picture(m_cache + QStringLiteral("b220-scaled.bmp"));
    }
    void TearDown() override
    {
        QFile::remove(m_scaled);
        // The environment belongs to the whole process, so the variable is removed before other
        // tests run.
        qunsetenv("XDG_DATA_HOME");
    }

    // Writes a small BMP to the path, adds an element that refers to it, and returns the path so
    // it can be compared later.
    QString Picture(const QString& path)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "BMP"));
        auto bitmap = std::make_shared<BitmapElement>();
        bitmap->SetFilename(path);
        m_model.Design().AddElement(bitmap);
        return path;
    }

    QString FileOf(int position)
    {
        // The cast gives null for any other kind of element, so position has to be that of a
        // bitmap, 1 or 2 here.
        return std::dynamic_pointer_cast<BitmapElement>(m_model.Design().GetElement(position))->Filename();
    }

    QString m_cache, m_plain, m_scaled;
};

TEST_F(ArtworkTest, MovingAsksAboutCopiesAndAlwaysCopiesTheScaledPictures)
{
    struct Case
    {
        bool answer;
        bool plainCopied;
    };
    // Each answer saves into a folder of its own, so copies from one case cannot satisfy the
    // checks of the other.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.answer);
        const QString folder = PathIn(c.answer ? QStringLiteral("yes/") : QStringLiteral("no/"));
        ASSERT_TRUE(QDir().mkpath(folder));
        m_notifier.Clear();
        // Set before SaveDesign, which asks its question while saving.
        m_notifier.SetAnswer(c.answer);
        ASSERT_TRUE(m_model.SaveDesign(folder + QStringLiteral("pass.bnl")));
        EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Save: Would you like any artwork bitmaps or images already "
                                                     "assigned\r\n to be copied to the new location?"));
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("logo.bmp")), c.plainCopied);
        // A copied picture's element must point to the copy; with No it keeps the original path.
        // The scaled picture is copied whatever the answer.
        EXPECT_EQ(FileOf(1), c.plainCopied ? folder + QStringLiteral("logo.bmp") : m_plain);
        EXPECT_EQ(FileOf(2), folder + QStringLiteral("b220-scaled.bmp"));
        Layout reread;
        ASSERT_TRUE(reread.LoadFrom(folder + QStringLiteral("pass.bnl")));
        // The paths change only after copying, so the file can match the design only if it was
        // written with the new paths.
        EXPECT_EQ(reread.GetLayoutAsString(), m_model.Design().GetLayoutAsString()) << "saved again with the copies";
        // Put the scaled picture back in the cache for the next case.
        std::dynamic_pointer_cast<BitmapElement>(m_model.Design().GetElement(2))->SetFilename(m_scaled);
        // Likewise for the plain picture, which after Yes would otherwise point into the new
        // folder.
        std::dynamic_pointer_cast<BitmapElement>(m_model.Design().GetElement(1))->SetFilename(m_plain);
    }

    m_notifier.Clear();
    // The design was last saved as yes/pass.bnl, so only the file name changes and no artwork has
    // to move.
    ASSERT_TRUE(m_model.SaveDesign(PathIn(QStringLiteral("yes/other.bnl"))));
    EXPECT_TRUE(m_notifier.Messages().empty()) << "saving into the same folder asks nothing";
}

TEST_F(DesignDocumentsTest, DropsLoadHereOnlyOneCardFileOntoAnUnchangedDesign)
{
    // The dropped files and whether the design has unsaved changes, then what the plan should
    // hold: the file to load in this window, those for new windows, and the pictures.
    struct Case
    {
        QStringList files;
        bool changed;
        QString here;
        QStringList windows;
        QStringList pictures;
    };
    const QString card = QStringLiteral("/d/pass.bnl");
    // One card loads here if the design is unchanged and goes to a new window otherwise. Several
    // files never load here: the cards get windows and the pictures are listed apart. Other files
    // are ignored, and capitals in an extension make no difference.
    const Case cases[] = {
        {{card}, false, card, {}, {}},
        {{card}, true, {}, {card}, {}},
        {{QStringLiteral("/d/old.CCL")}, false, QStringLiteral("/d/old.CCL"), {}, {}},
        {{QStringLiteral("/d/notes.txt")}, false, {}, {}, {}},
        {{QStringLiteral("/d/a.jpg"), QStringLiteral("/d/b.GIF"), QStringLiteral("/d/c.png"),
          QStringLiteral("/d/d.tif")},
         false,
         {},
         {},
         {QStringLiteral("/d/a.jpg"), QStringLiteral("/d/b.GIF"), QStringLiteral("/d/c.png"),
          QStringLiteral("/d/d.tif")}},
        {{card, QStringLiteral("/d/t.bnt"), QStringLiteral("/d/a.bmp")},
         false,
         {},
         {card, QStringLiteral("/d/t.bnt")},
         {QStringLiteral("/d/a.bmp")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(u' ').toStdString());
        // A new model for each case, so an edit made for one does not count as a change in the
        // next.
        BrlMainModel model;
        if (c.changed) {
            auto step = model.PrepareUndoStep();
            AddBox(model.Design(), 1, 1, 2, 2, 0);
            model.CookUndoItem(std::move(step), QStringLiteral("Add"));
        }
        // PlanDrop only sorts the paths and loads nothing, so the files need not exist.
        const BrlMainModel::DropPlan plan = model.PlanDrop(c.files);
        EXPECT_EQ(plan.loadHere, c.here);
        EXPECT_EQ(plan.newWindows, c.windows);
        EXPECT_EQ(plan.pictures, c.pictures);
    }
}

} // namespace
