// The message windows' wiring: what the operator types and presses reaches the model.
#include "FrontDeskFixture.h"
#include "ModalWindow.h"

#include "visitors/EditMessage.h"
#include "visitors/ShowMessage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using ModalWindow::Button;
using ModalWindow::WhenShown;

// Drives the real message windows with keys and clicks and checks the outcome in the Messages
// table. Each action is queued with WhenShown before the call that opens the window, because it
// can only run inside that dialog's event loop.
class MessageWindowsTest : public FrontDeskTest
{
};

TEST_P(MessageWindowsTest, TypedTextIsStoredAndShownUntilDelivered)
{
    WhenShown<EditMessage>([](EditMessage& window) {
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("VisitorName"))->text(), QStringLiteral("Smith, John"));
        QTest::keyClicks(window.findChild<QPlainTextEdit*>(QStringLiteral("Message")), QStringLiteral("Call Mary"));
        QTest::mouseClick(&Button(window, "OK"), Qt::LeftButton);
    });
    ASSERT_TRUE(EditMessage::DoAddNewMessage(m_visitor)) << Messages().toStdString();
    const qint32 id = Scalar(QStringLiteral("SELECT MAX(Id) FROM Messages")).ToLong();
    // Only the end is compared, because the window opens with a date line and the typed text
    // follows its line break.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT Message FROM Messages WHERE Id = ?"), {id})
                    .ToText()
                    .endsWith(QStringLiteral("\nCall Mary")));

    // Cancel keeps the message; Return in the shown text is OK, which marks it delivered.
    for (const bool cancel : {true, false}) {
        // Cancel has to come first: once the second pass has acknowledged the message,
        // Acknowledged would no longer be Null.
        WhenShown<ShowMessage>([cancel](ShowMessage& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Message for Smith, John"));
            auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("Message"));
            const QString shown = text->toPlainText();
            if (cancel) {
                QTest::mouseClick(&Button(window, "Cancel"), Qt::LeftButton);
            } else {
                text->setFocus();
                QTest::keyClick(text, Qt::Key_Return);
                // Return must act as the OK button and not reach the editor, where it would add a
                // line.
                EXPECT_EQ(text->toPlainText(), shown);
            }
        });
        ShowMessage::DoModal(id);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Acknowledged FROM Messages WHERE Id = ?"), {id}).IsNull(), cancel);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MessageWindowsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
