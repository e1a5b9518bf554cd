// The message windows' wiring: what the operator types and presses reaches the model.
#include "FrontDeskFixture.h"

#include "visitors/EditMessage.h"
#include "visitors/ShowMessage.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class MessageWindowsTest : public FrontDeskTest
{
protected:
    // Acts on the next modal window once it is shown.
    template <typename Window> static void WhenShown(std::function<void(Window&)> act)
    {
        QTimer::singleShot(0, [act] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<QDialog*>(widget); window && window->isVisible()) {
                    act(*static_cast<Window*>(window));
                    return;
                }
            }
        });
    }
    static QPushButton& Button(QWidget& window, const char* name)
    {
        return *window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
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
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT Message FROM Messages WHERE Id = ?"), {id})
                    .ToText()
                    .endsWith(QStringLiteral("\nCall Mary")));

    for (const char* button : {"Cancel", "Delivered"}) {
        WhenShown<ShowMessage>([button](ShowMessage& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Message for Smith, John"));
            QTest::mouseClick(&Button(window, button), Qt::LeftButton);
        });
        ShowMessage::DoModal(id);
    }
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT Acknowledged FROM Messages WHERE Id = ?"), {id}).IsNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, MessageWindowsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
