// The main screen's tests on both engines: a signed-on operator at site 1 with its location, the
// visitor types read, a visitor "Smith!John" of Acme and a host "Jones!Mary" of Sales, two real
// report grid models and a host that records what the screen asked of the main window and of its
// dialogs (which answer as told).
#pragma once

#include "FrontDeskTest.h"

#include "database/EventData.h"
#include "database/VisitorData.h"
#include "diary/AppointmentStore.h"
#include "foundation/DateSerial.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportContainer.h"
#include "reports/ReportRow.h"
#include "shell/OverviewModel.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"
#include "visitors/RoguesGalleryModel.h"
#include "visitors/VisitorTypeTable.h"

#include <QDateTime>
#include <vector>

class RecordingScreenHost : public OverviewModel::Host
{
public:
    using Action = OverviewModel::Action;

    void VisitorIsNow(const VisitorData* visitor) override { visitors.push_back(visitor ? visitor->VisitorId : 0); }
    void StaffMemberIsNow(const StaffData* staff) override { hosts.push_back(staff ? staff->StaffId : 0); }
    void ShowStatusMessage(const QString& text) override { status = text; }
    void DelaySweep() override { ++sweeps; }
    bool Perform(Action action, qint32 id) override
    {
        performed.push_back({action, id});
        return answer;
    }
    bool SignIn(EventData& visit) override
    {
        signIns.push_back(visit.Visitor.VisitorId);
        return answer && LbxBASADO::LoginVisitor(visit);
    }
    bool SignOut(EventData& visit, bool group) override
    {
        signOuts.push_back({visit.EventId, group});
        return answer && LbxBASADO::LogoutEvent(visit);
    }
    bool EditSingleAppointment(AppointmentDetails& appointment) override
    {
        singleEdits.push_back(appointment.AppointmentId);
        return answer;
    }
    qint32 NewVisitor(const QString& typedName) override
    {
        newVisitors.push_back(typedName);
        return newVisitorId;
    }
    qint32 NewStaff() override { return -1; }
    void SetStripVisitors(const RVisitorList& list) override
    {
        strip.clear();
        for (int index = 1; index <= list.Count(); ++index)
            strip.push_back(list.Items(index)->CustomInfo.ToText());
    }
    RoguesGalleryModel* Rogues() override { return &rogues; }
    void Changed() override { ++changes; }
    void Beep() override { ++beeps; }
    bool SignInWindowAllowed() override { return signInAllowed; }

    std::vector<qint32> visitors;
    std::vector<qint32> hosts;
    QString status;
    int sweeps = 0;
    int changes = 0;
    std::vector<std::pair<Action, qint32>> performed;
    std::vector<qint32> signIns;
    std::vector<std::pair<qint32, bool>> signOuts;
    std::vector<qint32> singleEdits;
    std::vector<QString> newVisitors;
    qint32 newVisitorId = -1;
    std::vector<QString> strip;
    RoguesGalleryModel rogues;
    bool answer = true;
    int beeps = 0;
    bool signInAllowed = true;
};

class MainScreenTest : public FrontDeskTest
{
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        if (HasFatalFailure())
            return;
        LobbrixState& state = LobbrixState::Program();
        state.SetSiteCode(1);
        LbxBASADO::ReadLocations();
        VisitorTypeTable::Program().Read();
        state.OperatorId = static_cast<qint16>(AddUser(QStringLiteral("Anna")));
        state.OperatorName = QStringLiteral("Anna");
        m_visitor = AddVisitor(QStringLiteral("Smith!John"), QStringLiteral("Acme"), QStringLiteral("AB12CDE"));
        m_host = AddStaff(QStringLiteral("Jones!Mary"), QStringLiteral("Sales"));
        m_notifier.Clear();
    }

    // Opens the screen as its window's load does, with the clock at the time.
    void Open(const QDateTime& now = QDateTime::currentDateTime())
    {
        SetClock(now);
        m_screen.Load(QStringLiteral("Member of Staff"), QStringLiteral("Department"));
    }
    void SetClock(const QDateTime& now)
    {
        m_now = now;
        m_screen.SetClock([this] { return m_now; });
        m_loggedIn.SetClock([this] { return DateSerial::FromDateTime(m_now); });
        m_expected.SetClock([this] { return DateSerial::FromDateTime(m_now); });
    }
    // Signs the visitor in with the host; the visit's id.
    qint32 SignIn(qint32 visitor, qint32 host)
    {
        EventData visit;
        visit.Init(visitor, host);
        EXPECT_TRUE(LbxBASADO::LoginVisitor(visit));
        return visit.EventId;
    }
    qint32 AddAppointment(qint32 visitor, const QDateTime& when, qint32 groupId = 0)
    {
        AppointmentStore::Row row;
        row.time = when;
        row.visitorId = visitor;
        row.hostId = m_host;
        row.buildingId = 1;
        row.groupId = groupId;
        return AppointmentStore::Save(row);
    }
    // A click on the list's row with the id as the grid raises it: the row highlighted, then the
    // event (a double-click's when asked).
    static void ClickRow(LobbrixReportModel& list, qint32 rowId, bool doubleClick = false)
    {
        ReportContainer& rows = list.Container();
        const qint32 position = rows.FindRowWithId(rowId);
        ASSERT_GT(position, 0) << "no row " << rowId;
        rows.SetSelectedIndex(position);
        ReportRow& row = *rows.RowByIndex(position);
        if (doubleClick)
            emit list.RecordDoubleClick(row);
        else
            emit list.RecordSelected(row);
    }
    // The id of the list's highlighted row, 0 when none.
    static qint32 HighlightedId(const LobbrixReportModel& list)
    {
        const qint32 position = list.SelectedIndex();
        return position > 0 ? list.Container().RowByIndex(position)->RowId() : 0;
    }
    static QDateTime Today(int hour, int minute = 0) { return QDateTime(QDate::currentDate(), QTime(hour, minute)); }

    qint32 m_visitor = 0;
    qint32 m_host = 0;
    QDateTime m_now;
    LobbrixReportModel m_loggedIn;
    LobbrixReportModel m_expected;
    RecordingScreenHost m_recorder;
    OverviewModel m_screen{m_loggedIn, m_expected, m_recorder};
};
