// The visitor editor window's wiring: typed boxes reach the model, the buttons run its commands
// and the window answers its outcome; a record that cannot be loaded shows no window.
#include "FrontDeskFixture.h"
#include "ModalWindow.h"

#include "visitors/EditVisitor.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

namespace {

using ModalWindow::Button;
using ModalWindow::WhenShown;
using EditVisitorWindowTest = FrontDeskTest;

// Operates the visitor editor's window as a user would, with key presses and mouse clicks.
// DoModalNew and DoModal do not return until the window closes, so the steps are handed to
// WhenShown beforehand and run while the call is waiting. Those steps must end with a click or
// call that closes the window, or the test would hang. What the call returns and what the row
// holds are checked afterwards.
TEST_P(EditVisitorWindowTest, ANewVisitorIsCreatedFromTheTypedBoxes)
{
    WhenShown<EditVisitor>([](EditVisitor& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("New Visitor"));
        // No type was added in this test, and the list for choosing one stays hidden.
        EXPECT_TRUE(window.findChild<QComboBox*>(QStringLiteral("AssignedVisitorType"))->isHidden());
        EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("VisitorCompany"))->text(), QStringLiteral("Beta"));
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("VisitorTown")), QStringLiteral("York"));
        QTest::mouseClick(&Button(window, "SaveAndClose"), Qt::LeftButton);
    });
    const qint32 id = EditVisitor::DoModalNew(QStringLiteral("Brown, Ann"), QStringLiteral("Beta"));
    // A new row gets a higher id than the fixture's visitor, which also rules out 0 and -1.
    ASSERT_GT(id, m_visitor) << Messages().toStdString();
    // The name typed as "Brown, Ann" is stored with an exclamation mark between surname and
    // forename.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name || '/' || Town FROM Visitor WHERE Id = ?"), {id}).ToText(),
              QStringLiteral("Brown!Ann/York"));
}

TEST_P(EditVisitorWindowTest, TheBoxesTakeNoMoreThanTheirColumnsHold)
{
    const struct
    {
        const char* box;
        int length;
    } cases[] = {{"VisitorName", 61}, {"VisitorCarReg", 8}, {"VisitorPostcode", 10}, {"VisitorEmail", 50}};
    WhenShown<EditVisitor>([&](EditVisitor& window) {
        for (const auto& c : cases)
            EXPECT_EQ(window.findChild<QLineEdit*>(QString::fromLatin1(c.box))->maxLength(), c.length) << c.box;
        // Ten characters are typed and the box stops after eight, leaving AB12CDEF.
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("VisitorCarReg")), QStringLiteral("AB12CDEFGH"));
        EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("VisitorCarReg"))->text(), QStringLiteral("AB12CDEF"));
        QTest::mouseClick(&Button(window, "SaveAndClose"), Qt::LeftButton);
    });
    const qint32 id = EditVisitor::DoModalNew(QStringLiteral("Brown, Ann"), QString());
    ASSERT_GT(id, m_visitor) << Messages().toStdString();
    // Because the box has already limited the text, saving has nothing to shorten and gives no
    // note.
    EXPECT_TRUE(Notes().isEmpty()) << "nothing was cut: " << Messages().toStdString();
}

TEST_P(EditVisitorWindowTest, ExcludingShowsTheFrameAndCancelReportsNoSave)
{
    // Set before the window opens, as the exclude button asks its question during the click.
    m_notifier.SetAnswer(true);
    WhenShown<EditVisitor>([](EditVisitor& window) {
        auto* frame = window.findChild<QGroupBox*>(QStringLiteral("ExcludedFrame"));
        EXPECT_TRUE(frame->isHidden());
        // The sections around the frame stay where they are.
        QWidget* types = &Button(window, "SaveAndClose");
        auto* comments = window.findChild<QWidget*>(QStringLiteral("VisitorComments"));
        // Measured from the window and not from the parent, so a shift of a section that contains
        // the widget is noticed too.
        const QPoint typesAt = types->mapTo(&window, QPoint());
        const QPoint commentsAt = comments->mapTo(&window, QPoint());
        QTest::mouseClick(&Button(window, "MarkAsExcluded"), Qt::LeftButton);
        EXPECT_FALSE(frame->isHidden());
        // Layouts are brought up to date by posted events; without this the positions would be
        // compared before anything could move.
        QApplication::processEvents();
        EXPECT_EQ(types->mapTo(&window, QPoint()), typesAt);
        EXPECT_EQ(comments->mapTo(&window, QPoint()), commentsAt);
        EXPECT_EQ(frame->title(), QStringLiteral("Smith, John  is excluded"));
        EXPECT_TRUE(Button(window, "MarkAsExcluded").isHidden());
        EXPECT_EQ(Button(window, "Cancel").text(), QStringLiteral("Close"));
        QTest::mouseClick(&Button(window, "Cancel"), Qt::LeftButton);
    });
    // Cancel makes the call answer false, yet the exclusion is already in the row, since the
    // button stored it at once.
    EXPECT_FALSE(EditVisitor::DoModal(m_visitor));
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT Excluded FROM Visitor WHERE Id = ?"), {m_visitor}).IsNull());
}

TEST_P(EditVisitorWindowTest, AVisitorThatCannotBeLoadedOpensNoWindow)
{
    bool shown = false;
    // If a window did appear, these steps would close it, so the test would fail and not hang.
    WhenShown<EditVisitor>([&shown](EditVisitor& window) {
        shown = true;
        window.reject();
    });
    EXPECT_FALSE(EditVisitor::DoModal(m_visitor + 50));
    // Gives waiting events a chance to run before the flag is read, so a window that appears late
    // is not missed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(m_notifier.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, EditVisitorWindowTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
