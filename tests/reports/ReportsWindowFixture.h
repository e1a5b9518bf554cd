// The reports window's tests on both engines: two visitor types, two visitors and two members of
// staff (one of each without a company or department) and four visits, the clock fixed at
// 17 December 2026 10:00, and a host that records what the window asks of the main window.
#pragma once

#include "../database/DatabaseFixture.h"
#include "../foundation/SettingsSandbox.h"
#include "database/SqlDialect.h"
#include "foundation/DateSerial.h"
#include "reports/LobbrixReportModel.h"
#include "reports/ReportRow.h"
#include "reports/ReportsWindowModel.h"
#include "visitors/VisitorTypeTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Seeds a fresh database for each test, builds the window's model over a grid, and itself plays
// the host that the model calls back. SetUp stores the ids of the seeded rows in members, which
// the tests use to state the visits they expect. A test calls Window() to load the report, then
// feeds grid rows back through RightClick and Select. The callbacks this causes are recorded in
// members, and the answer members decide what the host replies.
class ReportsWindowFixture : public DatabaseTest, public ReportsWindowModel::Host
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it is checked
        // here before any SQL runs.
        if (HasFatalFailure())
            return;
        // The built-in type, named "Contractor" here, and a second one.
        RunScript(QStringLiteral("UPDATE VisitorTypes SET Name = 'Contractor' WHERE Type = 0\nGO\n"
                                 "INSERT INTO VisitorTypes (Name) VALUES ('Guest')\nGO\n"));
        // The type ids are looked up by name. Contractor's is 0, so zero is a real visitor type
        // and cannot stand for "no type".
        m_contractor = Scalar(QStringLiteral("SELECT Type FROM VisitorTypes WHERE Name = 'Contractor'")).ToLong();
        m_guest = Scalar(QStringLiteral("SELECT Type FROM VisitorTypes WHERE Name = 'Guest'")).ToLong();
        // Names are stored as surname, "!", given name; the window shows this one as "Smith,
        // John".
        m_john = AddVisitor(QStringLiteral("Smith!John"), QStringLiteral("Acme"));
        m_ann = AddVisitor(QStringLiteral("Brown!Ann"));
        m_mary = AddStaff(QStringLiteral("Jones!Mary"), QStringLiteral("Sales"));
        m_tom = AddStaff(QStringLiteral("Green!Tom"));
        const QDate today = m_now.date();
        // The visits are added from the oldest login to the newest, the order in which the tests
        // list them.
        m_oldVisit = AddVisit(m_ann, m_mary, m_contractor, QDateTime(QDate(2020, 5, 1), QTime(11, 0)), false);
        m_yesterday = AddVisit(m_john, m_tom, m_guest, QDateTime(today.addDays(-1), QTime(15, 0)), false);
        m_annToday = AddVisit(m_ann, m_tom, m_guest, QDateTime(today, QTime(8, 0)), false,
                              QStringLiteral("Brown!Ann (as recorded)"), QStringLiteral("Delivery"));
        // The one visit still open, and so the only one the logged-in report returns.
        m_johnToday = AddVisit(m_john, m_mary, m_contractor, QDateTime(today, QTime(9, 0)), true);
        m_notifier.Clear();
    }

    void TearDown() override
    {
        // The model was given a reference to the grid, so it goes first, and both go before the
        // base tears down.
        m_model.reset();
        m_grid.reset();
        DatabaseTest::TearDown();
    }

    qint32 AddVisit(qint32 visitor, qint32 host, qint32 type, const QDateTime& login, bool open,
                    const QString& recordedName = QString(), const QString& comments = QString())
    {
        // Serials count days, so 1.0 / 24 is an hour: a closed visit with login 08:00 gets logout
        // 09:00 and expires at 08:00 the next day. An open visit gets nulls for the logout and
        // both of its companions.
        const double in = DateSerial::FromDateTime(login);
        const QVariant logout = open ? QVariant() : QVariant(SqlDialect::DateText(in + 1.0 / 24));
        const QVariant siteOut = open ? QVariant() : QVariant(1);
        // An empty recorded name means the visitor's present name; passing another one lets a test
        // tell the two apart.
        const QString name = recordedName.isEmpty()
                                 ? Scalar(QStringLiteral("SELECT Name FROM Visitor WHERE Id = ?"), {visitor}).ToText()
                                 : recordedName;
        // Ten values are bound for twelve columns, as SiteCodeIn and UserIn are the literal 1s;
        // siteOut is bound twice, for SiteCodeOut and UserOut.
        return Connection()
            .ExecuteText(QStringLiteral("INSERT INTO Visit (VisitorId, HostId, VisitorType, VisitorName, Login, "
                                        "Expires, SiteCodeIn, UserIn, Comments, Logout, SiteCodeOut, UserOut) "
                                        "VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?) RETURNING Id"),
                         {visitor, host, type, name, SqlDialect::DateText(in), SqlDialect::DateText(in + 1), comments,
                          logout, siteOut, siteOut})
            ->Field(0)
            .ToLong();
    }

    // The window's model over the grid, loaded (the visitor types read first).
    ReportsWindowModel* Window()
    {
        // A new grid each time, so that its columns are those of one load.
        m_model.reset();
        m_grid = std::make_unique<LobbrixReportModel>();
        // A test that changes VisitorTypes must do so before calling Window(), because the types
        // are read here.
        VisitorTypeTable::Program().Read();
        m_model = std::make_unique<ReportsWindowModel>(*m_grid, *this, [this] { return m_now; });
        m_model->Load(QStringLiteral("Host"));
        // The pointer is good until the next call of Window(), which destroys this model.
        return m_model.get();
    }

    // The visits the grid shows, in order.
    std::vector<qint32> RowIds() const { return RowIds(Grid()); }
    static std::vector<qint32> RowIds(const LobbrixReportModel& grid)
    {
        std::vector<qint32> ids;
        const ReportContainer& container = grid.Container();
        // Container rows are numbered from 1.
        for (qint32 i = 1; i <= container.RowCount(); ++i)
            ids.push_back(container.RowByIndex(i)->RowId());
        return ids;
    }

    static std::vector<qint32> Ids(const std::shared_ptr<RecordSet>& rows)
    {
        std::vector<qint32> ids;
        // Walks the record set to its end, so the caller cannot read fields from it afterwards. A
        // null record set gives an empty list, just like one without rows.
        for (; rows && !rows->AtEnd(); rows->MoveNext())
            ids.push_back(rows->Field(QStringLiteral("Id")).ToLong());
        return ids;
    }

    // The grid row of the visit; the test fails without one.
    std::shared_ptr<ReportRow> RowOf(qint32 visit) const { return RowOf(Grid(), visit); }
    static std::shared_ptr<ReportRow> RowOf(const LobbrixReportModel& grid, qint32 visit)
    {
        const ReportContainer& container = grid.Container();
        for (qint32 i = 1; i <= container.RowCount(); ++i) {
            if (container.RowByIndex(i)->RowId() == visit)
                return container.RowByIndex(i);
        }
        // Records the failure without leaving the function; the blank row lets callers dereference
        // the result.
        ADD_FAILURE() << "no row for visit " << visit;
        return std::make_shared<ReportRow>();
    }
    // The temporary pointer keeps the row alive until the call returns, even if a menu item
    // reloads the grid meanwhile.
    void RightClick(ReportsWindowModel& model, qint32 visit) { model.RecordRightClick(*RowOf(visit)); }
    void Select(ReportsWindowModel& model, qint32 visit) { model.RecordSelected(*RowOf(visit)); }

    // The host.
    void VisitorIsNow(const VisitorData* visitor) override { m_visitorNow = visitor ? visitor->VisitorId : 0; }
    void StaffMemberIsNow(const StaffData* staff) override { m_staffNow = staff ? staff->StaffId : 0; }
    bool Perform(ReportsWindowModel::Action action, qint32 id) override
    {
        m_performed.emplace_back(action, id);
        return m_performAnswer;
    }
    // The dates are written only when the answer is yes, so a cancelled dialog leaves the caller's
    // values alone.
    bool CustomDates(double& start, double& end) override
    {
        ++m_customAsked;
        if (m_customAnswer) {
            start = m_customPeriod.first;
            end = m_customPeriod.second;
        }
        return m_customAnswer;
    }
    void PopUp(const QHash<QString, QString>& captions) override
    {
        m_popUps.push_back(captions);
        // Runs inside the call, as a user's choice would while the menu is open, so the item acts
        // before the right-click returns.
        if (m_onPopUp)
            m_onPopUp();
    }

    SettingsSandbox m_settings;
    QDateTime m_now{QDate(2026, 12, 17), QTime(10, 0)};
    LobbrixReportModel& Grid() const { return *m_grid; }

    // Declared before m_model so that the model is also destroyed first by member order.
    std::unique_ptr<LobbrixReportModel> m_grid = std::make_unique<LobbrixReportModel>();
    std::unique_ptr<ReportsWindowModel> m_model;
    qint32 m_contractor = 0;
    qint32 m_guest = 0;
    qint32 m_john = 0;
    qint32 m_ann = 0;
    qint32 m_mary = 0;
    qint32 m_tom = 0;
    qint32 m_oldVisit = 0;
    qint32 m_yesterday = 0;
    qint32 m_annToday = 0;
    qint32 m_johnToday = 0;

    // Empty until the model reports anyone; 0 means it reported that nobody is current.
    std::optional<qint32> m_visitorNow;
    std::optional<qint32> m_staffNow;
    std::vector<std::pair<ReportsWindowModel::Action, qint32>> m_performed;
    bool m_performAnswer = true;
    int m_customAsked = 0;
    bool m_customAnswer = false;
    std::pair<double, double> m_customPeriod;
    std::vector<QHash<QString, QString>> m_popUps;
    std::function<void()> m_onPopUp;
};
