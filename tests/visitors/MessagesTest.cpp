// Messages for visitors on both engines: a new message keeps its date line, Cancel stores
// nothing, editing changes the stored text, and the show window acknowledges only on "OK".
#include "FrontDeskFixture.h"

#include "foundation/DateSerial.h"
#include "foundation/RegionalSettings.h"
#include "visitors/EditMessageModel.h"
#include "visitors/ShowMessageModel.h"

namespace {

// Runs the models of the message windows without any window: callbacks passed to them play the
// operator. Typing stands for the edit window, changing the model's Text and answering OK or
// Cancel, while the show window's callback returns a Choice and gets Typing as the window that
// Choice::Edit opens. The outcome is then mostly judged from the Messages table through StoredText
// and Waiting.
class MessagesTest : public FrontDeskTest
{
protected:
    // The modal step of the message window: appends the text and answers OK, or cancels.
    static EditMessageModel::ShowModal Typing(const QString& added, bool ok = true)
    {
        // Both values are captured by copy, since the callable is used after Typing has returned.
        return [added, ok](EditMessageModel& model) {
            model.Text += added;
            return ok;
        };
    }

    qint32 AddMessage(const QString& text)
    {
        EXPECT_TRUE(EditMessageModel().DoAddNewMessage(m_visitor, Typing(text))) << Messages().toStdString();
        // The newest message has the highest Id, so it is read directly after storing.
        return Scalar(QStringLiteral("SELECT MAX(Id) FROM Messages")).ToLong();
    }
    QString StoredText(qint32 id)
    {
        return Scalar(QStringLiteral("SELECT Message FROM Messages WHERE Id = ?"), {id}).ToText();
    }
    bool Waiting(qint32 id)
    {
        // Exactly one row must match, so an Id without a message counts as not waiting, just like
        // an acknowledged one.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Messages WHERE Id = ? AND Acknowledged IS NULL"), {id})
                   .ToLong() == 1;
    }
};

TEST_P(MessagesTest, ANewMessageKeepsItsDateLineAndCancelStoresNothing)
{
    // A fixed moment is passed to the model so that the date line can be foretold, whatever day
    // the test runs on.
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 30));
    const QString dateLine = RegionalSettings::FormatDate(DateSerial::FromDateTime(now)) + u'\n';
    struct Case
    {
        const char* name;
        QString typed;
        bool ok;
        bool stored;
    };
    // OK stores the message even if nothing was typed, leaving the date line alone as its text.
    // Only Cancel keeps it out of the table.
    const Case cases[] = {
        {"left unchanged", QString(), true, true},
        {"with a text", QStringLiteral("Call Mary on 4410"), true, true},
        {"cancelled", QStringLiteral("Never sent"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditMessageModel model;
        // The rows of earlier cases stay in the table, so the count is taken anew each time: a
        // stored message adds one, the cancelled one adds nothing.
        const qint64 before = Scalar(QStringLiteral("SELECT COUNT(*) FROM Messages")).ToLong();
        const bool result = model.DoAddNewMessage(
            m_visitor,
            [&](EditMessageModel& shown) {
                // Checked inside the callback because this is the state the operator would see,
                // before anything is typed. The second case then stores the date line, its line
                // break and "Call Mary on 4410".
                EXPECT_EQ(shown.VisitorName, QStringLiteral("Smith, John"));
                EXPECT_EQ(shown.Text, dateLine);
                shown.Text += c.typed;
                return c.ok;
            },
            now);
        EXPECT_EQ(result, c.stored);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Messages")).ToLong(), before + (c.stored ? 1 : 0));
        if (c.stored) {
            const qint32 id = Scalar(QStringLiteral("SELECT MAX(Id) FROM Messages")).ToLong();
            EXPECT_EQ(StoredText(id), dateLine + c.typed);
            // The author is the program-wide operator that the fixture signed on.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT UserId FROM Messages WHERE Id = ?"), {id}).ToLong(), m_operator);
        }
    }
}

TEST_P(MessagesTest, AMessageIsTrueOnlyOnceStored)
{
    // A database that refuses the message: the window's OK is not enough.
    Connection().DropProcedure(QStringLiteral("CreateMessage"));
    EXPECT_FALSE(EditMessageModel().DoAddNewMessage(m_visitor, Typing(QStringLiteral("Lost"))));
    EXPECT_FALSE(m_notifier.Messages().empty()) << "the failure is reported";
    // Editing a message that is not there shows no window.
    bool shown = false;
    // The assignment both notes the call and answers OK, so if the callback ran at all, shown
    // would be true.
    EXPECT_FALSE(EditMessageModel().DoEditMessage(4242, [&](EditMessageModel&) { return shown = true; }));
    EXPECT_FALSE(shown);
}

TEST_P(MessagesTest, TheShowWindowAcknowledgesOnlyOnOK)
{
    const qint32 id = AddMessage(QStringLiteral("Parcel at the desk"));
    using Choice = ShowMessageModel::Choice;

    // Cancel, then an edit that is stored: both leave the message waiting.
    ShowMessageModel cancelled;
    // The last argument is the edit window, which Cancel never opens.
    cancelled.DoModal(
        id, [](ShowMessageModel&) { return Choice::Cancel; }, Typing(QString()));
    EXPECT_EQ(cancelled.Caption, QStringLiteral("Message for Smith, John"));
    EXPECT_TRUE(cancelled.Text.endsWith(QStringLiteral("Parcel at the desk")));
    EXPECT_TRUE(Waiting(id));

    int shows = 0;
    // The first show asks for an edit, any further one would answer Delivered. If a stored edit
    // failed to close the window, both shows and Waiting below would reveal it.
    ShowMessageModel().DoModal(
        id, [&](ShowMessageModel&) { return ++shows == 1 ? Choice::Edit : Choice::Delivered; },
        Typing(QStringLiteral(" - collected by the host")));
    EXPECT_EQ(shows, 1) << "a stored edit closes the window";
    EXPECT_TRUE(StoredText(id).endsWith(QStringLiteral("Parcel at the desk - collected by the host")));
    EXPECT_TRUE(Waiting(id));

    // An edit that is cancelled keeps the window open; OK then acknowledges.
    shows = 0;
    // The first show chooses Edit, Typing adds "ignored" but cancels, and the window comes back.
    // The second show answers Delivered, so shows is 2 and the message is acknowledged with its
    // text unchanged.
    ShowMessageModel().DoModal(
        id, [&](ShowMessageModel&) { return ++shows == 1 ? Choice::Edit : Choice::Delivered; },
        Typing(QStringLiteral("ignored"), false));
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(StoredText(id).endsWith(QStringLiteral("ignored")));
    EXPECT_FALSE(Waiting(id));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT AckUserId FROM Messages WHERE Id = ?"), {id}).ToLong(), m_operator);
}

TEST_P(MessagesTest, AMissingMessageOrASecondRequestShowsNothing)
{
    const qint32 id = AddMessage(QStringLiteral("First"));
    int shows = 0;
    const auto count = [&](ShowMessageModel&) {
        ++shows;
        return ShowMessageModel::Choice::Cancel;
    };
    // The message just added has the highest Id, so id + 100 belongs to none.
    ShowMessageModel().DoModal(id + 100, count, Typing(QString()));
    EXPECT_EQ(shows, 0);
    // A request while a message is on screen is dropped.
    ShowMessageModel().DoModal(
        id,
        [&](ShowMessageModel&) {
            // The inner request runs while the outer callback is still active. Only the inner one
            // uses count, so shows stays 0 if it is dropped.
            ShowMessageModel().DoModal(id, count, Typing(QString()));
            return ShowMessageModel::Choice::Cancel;
        },
        Typing(QString()));
    EXPECT_EQ(shows, 0);
    // The mark must be gone once the outer window has closed, or each later message would be
    // dropped as well.
    EXPECT_FALSE(ShowMessageModel::IsShowing());
}

INSTANTIATE_TEST_SUITE_P(Engines, MessagesTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
