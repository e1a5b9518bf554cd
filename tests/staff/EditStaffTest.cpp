// The staff editor on both engines: a new member cancelled or saved, a stored member's fields and
// left-the-company texts, the photo that a save stores after loads, cancels, blanks and takes,
// parameters cut to their widths, and the left and still-here marks.
#include "StaffFixture.h"

#include "staff/EditStaffModel.h"
#include "visitors/PersonPictures.h"

namespace {

// Installs picture files and a capture window for a test and takes them away again.
class ScopedPictureSources
{
public:
    // The chooser lambda captures this, so the object must stay where it is until its destructor
    // has run. Each load takes the next file from the front of the list. Once the list is used up
    // the chooser returns an empty name, which stands for a cancelled file dialog.
    ScopedPictureSources(QStringList files, QString captured) : m_files(std::move(files))
    {
        PersonPictures::SetFileChooser(
            [this](const PersonPictures::FileDialog&) { return m_files.isEmpty() ? QString() : m_files.takeFirst(); });
        // Each window in the list gets the same capture, so the result does not depend on which of
        // them a take opens.
        for (auto window : AllWindows)
            PersonPictures::RegisterCaptureWindow(window, [captured](CaptureSettings&) {
                // QFile::copy does not overwrite, so a capture file left from an earlier take
                // would make the copy fail. The result of the copy is what the window reports
                // back.
                QFile::remove(PersonPictures::CaptureFile());
                return QFile::copy(captured, PersonPictures::CaptureFile());
            });
    }
    ~ScopedPictureSources()
    {
        // The chooser still points at this object, so it has to go before m_files does; a load
        // after that would otherwise call into a destroyed object.
        PersonPictures::SetFileChooser(nullptr);
        for (auto window : AllWindows)
            PersonPictures::RegisterCaptureWindow(window, nullptr);
    }

private:
    // The constructor and the destructor walk this one list, so a window that is registered is
    // also taken back. A window added here is covered by both.
    static constexpr PersonPictures::CaptureWindow AllWindows[] = {
        PersonPictures::CaptureWindow::VisitorGrab, PersonPictures::CaptureWindow::MultiScreenUser,
        PersonPictures::CaptureWindow::CanonGrabNosePoint, PersonPictures::CaptureWindow::GrabNosePoint,
        PersonPictures::CaptureWindow::MultiGrabNosePoint};
    // Used up by the loads: with one file, the first load gets it and the second one counts as
    // cancelled.
    QStringList m_files;
};

class EditStaffTest : public StaffTest
{
protected:
    // Counts the fixture's own staff too, so a test compares with a count taken before it acts and
    // not with a fixed number.
    qint64 StaffCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).ToLong(); }
    QString Column(qint32 id, const char* column)
    {
        // A placeholder can bind a value but not a column name, so the name is put into the SQL
        // text. Pass only names written in the test itself.
        return Scalar(QStringLiteral("SELECT %1 FROM Staff WHERE Id = ?").arg(QString::fromLatin1(column)), {id})
            .ToText();
    }
    // The colour at the middle of the stored photo.
    QColor StoredColour(qint32 id)
    {
        QorImage holder;
        holder.DisplayADOField(StoredPhoto(id));
        // An invalid colour has 0 for red, green and blue, so a missing photo cannot pass for red
        // or green in Near. The point 20, 25 must lie inside the stored picture.
        return holder.IsBlank() ? QColor() : holder.Picture().pixelColor(20, 25);
    }
    // The pictures are JPEG files, whose colours shift a little when stored. Each channel may
    // differ by up to 39: a red of 250, 5, 3 is near 255, 0, 0, while green is 255 away in two
    // channels.
    static bool Near(const QColor& a, const QColor& b)
    {
        return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
    }

    // GoogleTest builds a new fixture for each test, so this editor starts fresh every time.
    // Within a test it can be opened again, and cases that must not inherit anything make an
    // editor of their own.
    EditStaffModel m_editor;
};

TEST_P(EditStaffTest, ANewMemberIsStoredOnlyWhenSaved)
{
    const qint64 before = StaffCount();
    m_editor.OpenNew(QStringLiteral("smith, john"));
    EXPECT_EQ(m_editor.Caption, QStringLiteral("New Member of Staff"));
    EXPECT_FALSE(m_editor.GoneFrameVisible);
    EXPECT_FALSE(m_editor.MarkAsGoneVisible);
    // False is the way out by Cancel. The id stays at -1, the value of a member who has no row
    // yet.
    m_editor.CloseDialog(false);
    EXPECT_EQ(m_editor.MemberId(), -1);
    EXPECT_FALSE(m_editor.Saved());
    EXPECT_EQ(StaffCount(), before);

    EditStaffModel saved;
    saved.OpenNew(QStringLiteral("Smith, John"));
    saved.SetText(EditStaffModel::StaffDept, QStringLiteral("Sales"));
    // Nine characters for a column that keeps eight: the last letter, G, is the one lost below.
    saved.SetText(EditStaffModel::StaffCarReg, QStringLiteral("AB12CDEFG"));
    // Long, but within what the comments may hold. All 300 characters must come back, and the
    // single note below shows that only the registration was cut.
    saved.SetText(EditStaffModel::StaffComments, QString(300, u'c'));
    saved.CloseDialog(true);
    // An assertion that stops the test, because the id is used for each read that follows.
    ASSERT_GT(saved.MemberId(), 0) << Messages().toStdString();
    // The registration was cut to its column, and the operator told so.
    ASSERT_EQ(Notes().size(), 1) << Messages().toStdString();
    EXPECT_TRUE(Notes().front().endsWith(QStringLiteral(": CarReg"))) << Notes().front().toStdString();
    EXPECT_TRUE(saved.Saved());
    EXPECT_EQ(saved.CancelCaption, QStringLiteral("Close"));
    EXPECT_EQ(StaffCount(), before + 1);
    const qint32 id = saved.MemberId();
    // One typed text fills three columns: the comma form is split into surname and forename, and
    // Name joins them again with an exclamation mark.
    EXPECT_EQ(Column(id, "Name"), QStringLiteral("Smith!John"));
    EXPECT_EQ(Column(id, "Surname"), QStringLiteral("Smith"));
    EXPECT_EQ(Column(id, "Forename"), QStringLiteral("John"));
    EXPECT_EQ(Column(id, "Dept"), QStringLiteral("Sales"));
    EXPECT_EQ(Column(id, "CarReg"), QStringLiteral("AB12CDEF"));
    EXPECT_EQ(Column(id, "Comments").size(), 300);

    // Opened again, the editor shows what was stored.
    m_editor.Open(id);
    EXPECT_EQ(m_editor.Caption, QStringLiteral("Member of Staff: Smith, John"));
    EXPECT_EQ(m_editor.Text(EditStaffModel::StaffName), QStringLiteral("Smith, John"));
    EXPECT_EQ(m_editor.Text(EditStaffModel::StaffCarReg), QStringLiteral("AB12CDEF"));
    EXPECT_EQ(m_editor.Text(EditStaffModel::StaffTel), QString());
    // The mark is offered for a stored member who still works here. The new member above had
    // neither the mark nor the frame, as there was no row to mark.
    EXPECT_TRUE(m_editor.MarkAsGoneVisible);
    EXPECT_FALSE(m_editor.GoneFrameVisible);
}

// A name without a surname is refused with a message, and nothing is stored; a forename alone
// is not a name either.
TEST_P(EditStaffTest, ANameWithoutASurnameIsRefused)
{
    const qint64 before = StaffCount();
    // In each of these nothing but blanks comes before the comma, or there is no name at all, so
    // the surname is empty after trimming.
    for (const char* typed : {"", "  ", ", Bob", " , Bob", ","}) {
        SCOPED_TRACE(typed);
        // Cleared for each text, so that the count of one message below belongs to this refusal
        // alone.
        m_notifier.Clear();
        EditStaffModel editor;
        editor.OpenNew(QString::fromLatin1(typed));
        EXPECT_FALSE(editor.CloseDialog(true)) << "the window stays open";
        EXPECT_FALSE(editor.Saved());
        EXPECT_EQ(editor.MemberId(), -1);
        ASSERT_EQ(m_notifier.Messages().size(), 1u) << Messages().toStdString();
        EXPECT_EQ(m_notifier.Messages().front().text,
                  QStringLiteral("Please type the member of staff's surname, as in \"Smith, John\"."));
    }
    EXPECT_EQ(StaffCount(), before);
    // A stored member cannot lose the surname either.
    const qint32 id = AddStaff(QStringLiteral("Hope!Ann"));
    m_editor.Open(id);
    m_editor.SetText(EditStaffModel::StaffName, QStringLiteral(", Ann"));
    EXPECT_FALSE(m_editor.CloseDialog(true));
    // Read from the table and not from the editor, whose box still holds the refused text.
    EXPECT_EQ(Column(id, "Name"), QStringLiteral("Hope!Ann"));
}

TEST_P(EditStaffTest, AMemberWhoLeftShowsWhenAndTheMarksSwitch)
{
    const qint32 id = AddStaff(QStringLiteral("Brown!Ann"), QStringLiteral("Sales"));
    m_editor.Open(id);
    // This unsaved change shows whether a mark saves first: the column must still say Sales after
    // No and Changed after Yes.
    m_editor.SetText(EditStaffModel::StaffDept, QStringLiteral("Changed"));

    // No changes nothing, and saves nothing.
    m_notifier.SetAnswer(false);
    m_editor.MarkAsGone();
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    // The question shows the name in its comma form, though the row holds it with an exclamation
    // mark.
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("Has Brown, Ann left the company?"));
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Question"));
    // A null date is how the table says that the member still works here.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT PersonLeft FROM Staff WHERE Id = ?"), {id}).IsNull());
    EXPECT_EQ(Column(id, "Dept"), QStringLiteral("Sales"));
    EXPECT_TRUE(m_editor.MarkAsGoneVisible);

    // Yes saves, marks and reloads at once.
    m_notifier.SetAnswer(true);
    // The test does not open the member again, so the frame and the texts checked below come from
    // the reload that the mark itself does.
    m_editor.MarkAsGone();
    EXPECT_EQ(Column(id, "Dept"), QStringLiteral("Changed"));
    // The expected text is built from the stored date and not from the clock, so a run over
    // midnight cannot make the two differ.
    const Variant left = Scalar(QStringLiteral("SELECT PersonLeft FROM Staff WHERE Id = ?"), {id});
    ASSERT_FALSE(left.IsNull());
    EXPECT_TRUE(m_editor.GoneFrameVisible);
    EXPECT_FALSE(m_editor.MarkAsGoneVisible);
    EXPECT_EQ(m_editor.GoneFrameCaption, QStringLiteral("Brown, Ann does not work here"));
    EXPECT_EQ(m_editor.PersonLeftAt,
              QStringLiteral("Brown, Ann left the company on ") + LbxBAS::FormatShortDate(left.ToDate()));
    EXPECT_EQ(m_editor.CancelCaption, QStringLiteral("Close"));

    m_notifier.Clear();
    m_editor.MarkAsHere();
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().text,
              QStringLiteral("Brown, Ann is marked as having left the company.\r\n\r\nDoes the person still work for "
                             "the company?"));
    // Lifting the mark puts the null back, so the member is again like one who never left.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT PersonLeft FROM Staff WHERE Id = ?"), {id}).IsNull());
    EXPECT_FALSE(m_editor.GoneFrameVisible);
    EXPECT_TRUE(m_editor.MarkAsGoneVisible);
}

// A failure is reported and loses nothing: a member that cannot be read is not offered for
// editing (its empty boxes would blank the record), a failed save keeps the editor open and says
// nothing was saved, and a mark waits for its save.
TEST_P(EditStaffTest, AFailedLoadOrSaveIsNeitherShownNorTakenAsSaved)
{
    // An id that no member has. Open must return false and report it once, so that a caller can
    // avoid showing the editor.
    EXPECT_FALSE(m_editor.Open(987654));
    EXPECT_EQ(m_notifier.Messages().size(), 1u);

    const qint32 id = AddStaff(QStringLiteral("Brown!Ann"), QStringLiteral("Sales"));
    ASSERT_TRUE(m_editor.Open(id));
    m_editor.SetText(EditStaffModel::StaffDept, QStringLiteral("Changed"));
    // Without its procedure the save fails, while plain queries go on working, so the checks can
    // still read the table.
    Connection().DropProcedure(QStringLiteral("SaveStaff"));
    m_notifier.Clear();
    EXPECT_FALSE(m_editor.CloseDialog(true));
    EXPECT_FALSE(m_editor.Saved());
    EXPECT_EQ(m_notifier.Messages().size(), 1u);
    // What was typed survives the failed save, so the operator can try again without typing it
    // anew.
    EXPECT_EQ(m_editor.Text(EditStaffModel::StaffDept), QStringLiteral("Changed"));

    m_notifier.Clear();
    m_notifier.SetAnswer(true);
    // The question is answered Yes, so it is the failed save alone that keeps the mark from being
    // set.
    m_editor.MarkAsGone();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT PersonLeft FROM Staff WHERE Id = ?"), {id}).IsNull());
    EXPECT_EQ(Column(id, "Dept"), QStringLiteral("Sales"));
    // Cancel must still close the window after a failed save, or the operator would be stuck in
    // it.
    EXPECT_TRUE(m_editor.CloseDialog(false));
}

TEST_P(EditStaffTest, TheStoredPhotoFollowsTheLastPictureAction)
{
    const QString red = PictureFile(QStringLiteral("red.jpg"), Qt::red);
    const QString green = PictureFile(QStringLiteral("green.jpg"), Qt::green);
    const qint32 id = AddStaff(QStringLiteral("Brown!Ann"));
    {
        // A load, then a cancelled load: the first picture is shown but not stored.
        const ScopedPictureSources sources({red}, green);
        // Only one file is on offer, so the first load below gets the red picture and the second
        // is a cancelled dialog.
        m_editor.Open(id);
        m_editor.LoadPicture();
        EXPECT_TRUE(m_editor.PictureChanged());
        m_editor.LoadPicture();
        // The cancel takes back the changed flag but leaves the picture on show. The save goes by
        // the flag, so the member still has no stored photo afterwards.
        EXPECT_FALSE(m_editor.PictureChanged());
        EXPECT_FALSE(m_editor.Photo().IsBlank());
        EXPECT_TRUE(Near(m_editor.Photo().Picture().pixelColor(20, 25), Qt::red));
        m_editor.CloseDialog(true);
        EXPECT_FALSE(StoredPhoto(id).has_value()) << Messages().toStdString();
    }
    {
        // Blank, then take: the taken picture is stored.
        const ScopedPictureSources sources({}, green);
        EditStaffModel editor;
        editor.Open(id);
        editor.BlankPicture();
        EXPECT_TRUE(editor.Photo().IsBlank());
        editor.TakePicture();
        // Blanking came first, so this shows that a later take overrides it: the last action
        // decides what is saved.
        EXPECT_TRUE(editor.PictureChanged()) << Messages().toStdString();
        editor.CloseDialog(true);
        EXPECT_TRUE(Near(StoredColour(id), Qt::green)) << StoredColour(id).name().toStdString();
    }
    {
        // Blank alone clears the stored photo.
        EditStaffModel editor;
        editor.Open(id);
        // The green photo from the block before must be on show here, or clearing it would prove
        // nothing.
        EXPECT_FALSE(editor.Photo().IsBlank());
        editor.BlankPicture();
        editor.CloseDialog(true);
        EXPECT_FALSE(StoredPhoto(id).has_value());
    }
    // Covers the whole test, as the messages are not cleared between the blocks: a cancelled load
    // is not an error either.
    EXPECT_TRUE(m_notifier.Messages().empty()) << Messages().toStdString();
}

TEST_P(EditStaffTest, TheFullNameEditorAndUpperCaseTyping)
{
    // Without a comma the last word is taken as the surname, so this becomes Smith!John before the
    // full name editor sees it.
    m_editor.OpenNew(QStringLiteral("John Smith"));
    // The callback gets the name in its stored form, may change it in place, and returns true to
    // have the change taken over into the name box.
    m_editor.EditFullName([](QString& stored) {
        EXPECT_EQ(stored, QStringLiteral("Smith!John"));
        stored = QStringLiteral("Smith-Jones!John");
        return true;
    });
    EXPECT_EQ(m_editor.Text(EditStaffModel::StaffName), QStringLiteral("Smith-Jones, John"));

    // With the setting on, small letters are raised while digits, commas and capitals pass
    // unchanged; with it off, a small letter stays small.
    const struct
    {
        bool upperCase;
        char16_t typed;
        char16_t received;
    } cases[] = {{true, u'a', u'A'}, {true, u'z', u'Z'}, {true, u'7', u'7'},
                 {true, u',', u','}, {true, u'Q', u'Q'}, {false, u'a', u'a'}};
    for (const auto& c : cases) {
        LobbrixState::Program().UppercaseNames = c.upperCase;
        EXPECT_EQ(EditStaffModel::TypedNameCharacter(QChar(c.typed)), QChar(c.received)) << char(c.typed);
    }
    // The setting belongs to the whole program, so it is put back for the tests that run after
    // this one. The loop uses no assertion that could leave before this line.
    LobbrixState::Program().UppercaseNames = false;
}

// Each test above runs once per engine, so its SQL has to suit both SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, EditStaffTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
