// Stored texts are shown as they are written, in every window that shows them. A desk is filled
// with texts that Qt's automatic format would read as rich text (a bold tag, and an <img> that
// names a file watched here): the visitor's name and company, the visit's comment, the host's name
// and department, an excluded visitor with a photo, a message, a diary entry and an appointment.
// The windows that show them are opened and drawn (the main screen with its tiles and the rogues
// gallery, the visitor list, appointments, reports, diary and ticker, staff window, sign-in of a
// visitor and of a group, sign-out of a visit and of a group, the visitor editor, the message and
// a shop address):
// every label that shows one of the texts shows it literally (plain text), every tool tip shows
// it escaped, and the watched file is never opened.
#include "MainScreenFixture.h"

#include "consumables/ConsumablesOrderAddr.h"
#include "database/EventData.h"
#include "database/VisitorData.h"
#include "diary/AppointmentStore.h"
#include "diary/OverviewAppointments.h"
#include "diary/OverviewDiary.h"
#include "foundation/LbxUtilsImageRecord.h"
#include "reports/OverviewReports.h"
#include "shell/MainWindow.h"
#include "shell/OverviewVisitors.h"
#include "visitors/DoLogin.h"
#include "visitors/DoLoginGroup.h"
#include "visitors/DoLogout.h"
#include "visitors/DoLogoutGroup.h"
#include "visitors/EditVisitor.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/RoguesGallery.h"
#include "visitors/ShowMessage.h"
#include "visitors/VisitorTypeTable.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

class PlainTextGuardTest : public MainScreenTest
{
protected:
    void SetUp() override
    {
        MainScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_folder.isValid());
        const QString probe = m_folder.filePath(QStringLiteral("probe.png"));
        QFile file(probe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        m_image = QStringLiteral("<img src=\"%1\">").arg(probe);
        m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(m_watch, 0);
        ASSERT_GE(inotify_add_watch(m_watch, QFile::encodeName(m_folder.path()).constData(), IN_OPEN | IN_ACCESS), 0);

        m_visitor = AddVisitor(m_image + u'!' + Bold, Bold + m_image);
        m_host = AddStaff(Bold + u'!' + m_image, m_image);
        m_visit.Init(m_visitor, m_host);
        m_visit.Comments = m_image + Bold;
        ASSERT_TRUE(LbxBASADO::LoginVisitor(m_visit));
        RunScript(QStringLiteral("UPDATE Visit SET GroupId = 3 WHERE Id = %1\nGO\n").arg(m_visit.EventId));
        m_visit.GroupId = 3;

        const qint32 rogue = AddVisitor(m_image + QStringLiteral("!Rogue"), Bold);
        VisitorData().Exclude(rogue);
        VisitorData().SaveVisitorImage(LbxUtils::FileToImageRecord(QByteArray("photo"), QDate::currentDate()), rogue);

        const std::shared_ptr<RecordSet> message = Connection().ExecuteText(
            QStringLiteral(
                "INSERT INTO Messages (VisitorId, Message, Sent, UserId) VALUES (?, ?, CURRENT_TIMESTAMP, ?) "
                "RETURNING Id"),
            {m_visitor, m_image + Bold, LobbrixState::Program().OperatorId});
        m_message = message->Field(0).ToLong();
        Connection().ExecuteText(QStringLiteral("INSERT INTO DiaryItems (Title, Description, Period) "
                                                "VALUES (?, ?, CURRENT_TIMESTAMP)"),
                                 {m_image, Bold});
        const qint32 guest = AddVisitor(Bold + QStringLiteral("!Guest"), m_image);
        AppointmentStore::Row appointment;
        appointment.time = QDateTime::currentDateTime().addSecs(3600);
        appointment.visitorId = guest;
        appointment.hostId = m_host;
        appointment.buildingId = 1;
        m_group = AppointmentStore::Save(appointment);
        Connection().ExecuteText(QStringLiteral("UPDATE Appointments SET Comments = ?, GroupId = ? WHERE Id = ?"),
                                 {m_image, m_group, m_group});
        m_notifier.Clear();
    }

    void TearDown() override
    {
        if (m_watch >= 0)
            ::close(m_watch);
        MainScreenTest::TearDown();
    }

    // Draws the window and checks what it shows; True when it shows at least one of the texts.
    bool ShowsTheTextsLiterally(QWidget& window)
    {
        window.grab();
        QList<QWidget*> widgets = window.findChildren<QWidget*>();
        widgets.prepend(&window);
        bool shown = false;
        for (QWidget* widget : widgets) {
            const QString where = window.metaObject()->className() + u'/' + widget->objectName();
            if (auto* label = qobject_cast<QLabel*>(widget); label && HoldsATag(label->text())) {
                shown = true;
                EXPECT_EQ(label->textFormat(), Qt::PlainText)
                    << where.toStdString() << " reads " << label->text().toStdString() << " as rich text";
            }
            // Boxes that the operator types into show their text as it is.
            if (auto* box = qobject_cast<QLineEdit*>(widget))
                shown = shown || HoldsATag(box->text());
            if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
                shown = shown || HoldsATag(box->toPlainText());
            const QString tip = widget->toolTip();
            if (HoldsATag(tip)) {
                shown = true;
                EXPECT_FALSE(Qt::mightBeRichText(tip)) << where.toStdString() << " tool tip " << tip.toStdString();
            } else if (Qt::mightBeRichText(tip)) {
                QTextDocument document;
                document.setHtml(tip);
                shown = shown || HoldsATag(document.toPlainText());
            }
        }
        return shown;
    }

    bool HoldsATag(const QString& text) const { return text.contains(Bold) || text.contains(m_image); }

    // Opens the modal window, checks it once it shows, and cancels it.
    void CheckModal(const char* name, const std::function<void()>& open)
    {
        bool checked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || checked)
                return;
            checked = true;
            EXPECT_TRUE(ShowsTheTextsLiterally(*dialog)) << name << " shows none of the texts";
            dialog->reject();
        });
        poll.start(20);
        open();
        EXPECT_TRUE(checked) << name << " was not shown";
    }

    // Nothing has opened the file that the <img> texts name.
    void ExpectNothingLoaded()
    {
        char events[4096];
        EXPECT_LT(::read(m_watch, events, sizeof events), 1) << "a window loaded the file that a text names";
    }

    const QString Bold = QStringLiteral("<b>x</b>");
    QTemporaryDir m_folder;
    QString m_image;
    int m_watch = -1;
    qint32 m_message = 0;
    // The appointment, a group of one.
    qint32 m_group = 0;
    EventData m_visit;
};

TEST_P(PlainTextGuardTest, EveryWindowShowsStoredTextsAsTheyAreWritten)
{
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    LobbrixState::Program().StartupComplete = true;
    window.CreateOverview();
    for (QTimer* timer : {window.HeartbeatTimer(), window.TheTimer()})
        QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_TRUE(ShowsTheTextsLiterally(window)) << "the main screen";
    if (const QString folder = qEnvironmentVariable("LBX_GRAB_FOLDER"); !folder.isEmpty())
        window.grab().save(folder + QStringLiteral("/tagged-texts.png"));
    EXPECT_TRUE(ShowsTheTextsLiterally(*window.Rogues())) << "the rogues gallery";

    struct Section
    {
        const char* name;
        std::function<QWidget*()> show;
    };
    const Section sections[] = {
        {"visitors", [&window] { return static_cast<QWidget*>(window.ShowVisitors()); }},
        {"appointments", [&window] { return static_cast<QWidget*>(window.ShowAppointments()); }},
        {"reports", [&window] { return static_cast<QWidget*>(window.ShowReports()); }},
        {"diary", [&window] { return static_cast<QWidget*>(window.ShowDiary()); }},
    };
    for (const Section& section : sections) {
        QWidget* shown = section.show();
        ASSERT_NE(shown, nullptr) << section.name;
        QTest::qWait(50);
        ShowsTheTextsLiterally(*shown);
    }
    window.Item(QStringLiteral("StaffWindow"))->trigger();
    window.UpdateEventsOn(QDateTime::currentDateTime());
    EXPECT_TRUE(ShowsTheTextsLiterally(window)) << "the sections and the diary ticker";

    CheckModal("sign-in", [this] {
        EventData visit;
        visit.Init(m_visitor, m_host);
        DoLogin().DoModal(visit);
    });
    CheckModal("group sign-in", [this] { DoLoginGroup().DoModal(m_group); });
    CheckModal("sign-out", [this] { DoLogout().DoModal(m_visit); });
    CheckModal("group sign-out", [this] { DoLogoutGroup().DoModal(m_visit); });
    CheckModal("visitor editor", [this] { EditVisitor::DoModal(m_visitor); });
    CheckModal("message", [this] { ShowMessage::DoModal(m_message); });

    // A shop address of the site, as the shop and the settings' Addresses tab show it.
    Consumables::ConsumablesOrderAddrInfo address;
    address.Name = Bold;
    address.CompanyName = m_image;
    address.Address1 = Bold + m_image;
    address.City = Bold;
    Consumables::ConsumablesOrderAddr tile;
    tile.Init(address);
    tile.show();
    EXPECT_TRUE(ShowsTheTextsLiterally(tile)) << "a shop address";

    ExpectNothingLoaded();
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Engines, PlainTextGuardTest, testing::Values(Engine::Sqlite), EngineName);

} // namespace
