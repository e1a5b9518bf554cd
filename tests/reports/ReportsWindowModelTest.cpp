// The reports window's decisions at a fixed clock: its periods, the visit report procedures on
// both engines, the visitor-type filter, the follow-up reports from a row, the custom period and
// the record commands, with a host that records what the window asks of the main window.
#include "reports/ReportsWindowModel.h"
#include "ReportsWindowFixture.h"

#include "database/SqlDialect.h"
#include "foundation/DateSerial.h"
#include "reports/ReportRow.h"
#include "shell/MenuCommand.h"

#include <QTimeZone>

namespace {

// Checks the model at fixed moments, first its period arithmetic and then its behaviour over a
// seeded database. The period tests call the static RangeOf with a clock value and need no
// database. The others run once per engine: one queries the report procedures directly, and the
// rest load a window and compare the grid's visit ids, the title line and the calls recorded by
// the fixture. Follow-up reports are started from the pop-up callback, because they take their
// subject from the visit that was right-clicked. A reload clears that selection, which several
// tests rely on between steps.
QDateTime At(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

double Serial(const QDateTime& moment)
{
    return DateSerial::FromDateTime(moment);
}

} // namespace

// "Last 60 minutes" counts real time across a clock change: in the hour after the clocks go back
// it spans every wall-clock time of that real hour, and in the hour after they go forward the
// hour that did not exist.
TEST(ReportsWindowPeriodsTest, TheLastHourAcrossAClockChange)
{
    const QTimeZone london("Europe/London");
    ASSERT_TRUE(london.isValid());
    // Gives the serial of a London wall-clock time in 2024, the form in which the expected ends
    // are written.
    const auto wall = [&](int month, int day, int hour, int minute) {
        return DateSerial::FromDateTime(QDateTime(QDate(2024, month, day), QTime(hour, minute), london));
    };
    // The moments are given in UTC because 01:15 on 27 October names two different instants in
    // London. An hour before the second 01:15 the clock also read 01:15, so taking the wall times
    // of both ends would give an empty period; the real hour ran from 01:15 to 01:59, then from
    // 01:00 to 01:15, hence 01:00 to 01:59. In March, 01:30 UTC is 02:30 in London and an hour
    // earlier was 00:30, so the period looks two hours long.
    const struct
    {
        const char* name;
        QDateTime nowUtc;
        double start;
        // Adding 59.999 / 86400 of a day to 01:59 makes the October end 01:59:59.999.
        double end;
        const char* text;
    } cases[] = {
        // 27 October 2024: 02:00 BST became 01:00 GMT; 01:15 GMT is the second 01:15 of the night.
        {"after the clocks went back", QDateTime(QDate(2024, 10, 27), QTime(1, 15), QTimeZone::utc()),
         wall(10, 27, 1, 0), wall(10, 27, 1, 59) + 59.999 / 86400, "01:00 to 01:59"},
        // 31 March 2024: 01:00 GMT became 02:00 BST.
        {"after the clocks went forward", QDateTime(QDate(2024, 3, 31), QTime(1, 30), QTimeZone::utc()),
         wall(3, 31, 0, 30), wall(3, 31, 2, 30), "00:30 to 02:30"},
        {"a plain hour", QDateTime(QDate(2024, 6, 1), QTime(9, 0), QTimeZone::utc()), wall(6, 1, 9, 0),
         wall(6, 1, 10, 0), "09:00 to 10:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The moment is converted to London time first, so that RangeOf sees the zone whose clocks
        // change.
        const auto range = ReportsWindowModel::RangeOf(ReportsWindowModel::Last60Minutes, c.nowUtc.toTimeZone(london));
        ASSERT_TRUE(range);
        // The tolerance of 1e-7 of a day is about 9 milliseconds.
        EXPECT_NEAR(range->start, c.start, 1e-7);
        EXPECT_NEAR(range->end, c.end, 1e-7);
        // The ends must differ even when the clock showed the same time an hour ago.
        EXPECT_LT(range->start, range->end);
        EXPECT_EQ(range->text, QString::fromLatin1(c.text));
    }
}

TEST(ReportsWindowPeriodsTest, EachPeriodAtAFixedClock)
{
    // 17 December 2026 is a Thursday; the 20th a Sunday.
    const struct
    {
        int period;
        QDateTime now;
        // Weeks begin on Sunday: from Thursday the 17th this week starts on the 13th, while on
        // Sunday the 20th it starts that same day and last week is the 13th up to the 20th.
        // Twenty-eight days back from 17 December is 19 November, taken from midnight. At 00:30
        // the last hour starts on the previous day.
        QDateTime start;
        // The periods that run up to the present end one day after now, at 10:00 on the 18th for a
        // clock of 10:00 on the 17th. Today, yesterday and last week end at a midnight, and the
        // last hour ends at now itself.
        QDateTime end;
        // The period's words in the title line; empty for All, which leaves the title without a
        // period.
        const char* text;
    } cases[] = {
        {ReportsWindowModel::Today, At(2026, 12, 17, 10, 0), At(2026, 12, 17, 0, 0), At(2026, 12, 18, 0, 0), "Today"},
        {ReportsWindowModel::Last60Minutes, At(2026, 12, 17, 0, 30), At(2026, 12, 16, 23, 30), At(2026, 12, 17, 0, 30),
         "23:30 to 00:30"},
        {ReportsWindowModel::Yesterday, At(2026, 12, 17, 10, 0), At(2026, 12, 16, 0, 0), At(2026, 12, 17, 0, 0),
         "Yesterday"},
        {ReportsWindowModel::ThisWeek, At(2026, 12, 17, 10, 0), At(2026, 12, 13, 0, 0), At(2026, 12, 18, 10, 0),
         "This Week"},
        {ReportsWindowModel::ThisWeek, At(2026, 12, 20, 10, 0), At(2026, 12, 20, 0, 0), At(2026, 12, 21, 10, 0),
         "This Week"},
        {ReportsWindowModel::LastWeek, At(2026, 12, 20, 10, 0), At(2026, 12, 13, 0, 0), At(2026, 12, 20, 0, 0),
         "Last Week"},
        {ReportsWindowModel::ThisMonth, At(2026, 12, 17, 10, 0), At(2026, 12, 1, 0, 0), At(2026, 12, 18, 10, 0),
         "This Month"},
        {ReportsWindowModel::Last28Days, At(2026, 12, 17, 10, 0), At(2026, 11, 19, 0, 0), At(2026, 12, 18, 10, 0),
         "in the last 28 days"},
        {ReportsWindowModel::All, At(2026, 12, 17, 10, 0), At(1990, 1, 1, 0, 0), At(2026, 12, 18, 10, 0), ""},
    };
    for (const auto& c : cases) {
        const auto range = ReportsWindowModel::RangeOf(c.period, c.now);
        // Stops the test when there is no range, since the lines below dereference it.
        ASSERT_TRUE(range) << c.period;
        EXPECT_NEAR(range->start, Serial(c.start), 1e-6) << c.period << " " << c.text;
        EXPECT_NEAR(range->end, Serial(c.end), 1e-6) << c.period << " " << c.text;
        EXPECT_EQ(range->text, QString::fromLatin1(c.text)) << c.period;
    }
    // A custom period cannot be worked out from the clock; its dates come from the host, so there
    // is no range to return.
    EXPECT_FALSE(ReportsWindowModel::RangeOf(ReportsWindowModel::Custom, At(2026, 12, 17, 10, 0)));
    // The eight different periods of the table above, and Custom.
    EXPECT_EQ(ReportsWindowModel::PeriodEntries().size(), 9);
}

class ReportsWindowModelTest : public ReportsWindowFixture
{
protected:
    // Reads whichever grid the last Window() call made, so it shows the effect of the latest
    // reload.
    std::vector<qint32> Shown() { return RowIds(); }
};

TEST_P(ReportsWindowModelTest, TheProceduresTakeTheStartAndLeaveTheEndOut)
{
    const QDateTime today(m_now.date(), QTime(0, 0));
    const struct
    {
        const char* procedure;
        // Three kinds of argument: an invalid variant adds no parameter, a string adds a text one
        // even when it is empty, and a number adds an integer one.
        QVariant argument;
        // No value leaves the type parameter out altogether. Passing 0 instead would ask for
        // Contractor, whose type is 0.
        std::optional<qint32> type;
        std::vector<qint32> ids;
    } cases[] = {
        {"ReportWindowRange", {}, std::nullopt, {m_oldVisit, m_yesterday, m_annToday, m_johnToday}},
        {"ReportWindowRange", {}, m_guest, {m_yesterday, m_annToday}},
        {"ReportWindowCompanyRange", QStringLiteral("Acme"), std::nullopt, {m_yesterday, m_johnToday}},
        {"ReportWindowCompanyRange", QStringLiteral(""), std::nullopt, {m_oldVisit, m_annToday}},
        {"ReportWindowCompanyRange", QStringLiteral(""), m_contractor, {m_oldVisit}},
        {"ReportWindowDeptRange", QStringLiteral("Sales"), std::nullopt, {m_oldVisit, m_johnToday}},
        {"ReportWindowDeptRange", QStringLiteral(""), std::nullopt, {m_yesterday, m_annToday}},
        {"ReportWindowVisitorRange", m_john, std::nullopt, {m_yesterday, m_johnToday}},
        {"ReportWindowStaffRange", m_tom, std::nullopt, {m_yesterday, m_annToday}},
        {"ReportWindowLoggedIn", {}, std::nullopt, {m_johnToday}},
    };
    for (const auto& c : cases) {
        DBQuery query = Db().CreateQuery(QString::fromLatin1(c.procedure));
        // From 2000 to next midnight covers all four seeded visits, so only the argument and the
        // type narrow the result.
        query.AddDateParameter(QStringLiteral("@From"), Serial(QDateTime(QDate(2000, 1, 1), QTime(0, 0))));
        query.AddDateParameter(QStringLiteral("@To"), Serial(today.addDays(1)));
        // Tests the variant's type and not its text, because an empty string is a real argument
        // here: it asks for the visits with no company or department.
        if (c.argument.typeId() == QMetaType::QString)
            query.AddStringParameter(QStringLiteral("@Arg"), c.argument.toString(), 60);
        else if (c.argument.isValid())
            query.AddIntParameter(QStringLiteral("@Arg"), c.argument.toInt());
        if (c.type)
            query.AddIntParameter(QStringLiteral("@VType"), *c.type);
        // The order of the ids is compared as well as their presence.
        EXPECT_EQ(Ids(query.OpenQuery()), c.ids) << c.procedure << " " << c.argument.toString().toStdString();
    }
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();

    // Ann's visit began at 08:00 and John's at 09:00: a period from 08:00 to 09:00 holds Ann's only.
    DBQuery hour = Db().CreateQuery(QStringLiteral("ReportWindowRange"));
    hour.AddDateParameter(QStringLiteral("@From"), Serial(today.addSecs(8 * 3600)));
    hour.AddDateParameter(QStringLiteral("@To"), Serial(today.addSecs(9 * 3600)));
    const std::shared_ptr<RecordSet> row = hour.OpenQuery();
    ASSERT_EQ(Ids(row), std::vector<qint32>{m_annToday});
    // Every field the window shows; the name is the one recorded with the visit.
    hour.AddIntParameter(QStringLiteral("@VType"), m_guest);
    // Opened again because Ids() ran the first record set to its end. The same query object is
    // reused with a type added, and Ann's visit is of type Guest, so it still matches.
    const std::shared_ptr<RecordSet> fields = hour.OpenQuery();
    ASSERT_TRUE(fields && !fields->AtEnd());
    EXPECT_EQ(fields->Field(QStringLiteral("Name")).ToText(), QStringLiteral("Brown!Ann (as recorded)"));
    EXPECT_EQ(fields->Field(QStringLiteral("VisitorID")).ToLong(), m_ann);
    EXPECT_EQ(fields->Field(QStringLiteral("HostID")).ToLong(), m_tom);
    EXPECT_EQ(fields->Field(QStringLiteral("StaffName")).ToText(), QStringLiteral("Green!Tom"));
    // Ann has no company and Tom no department; both must read as empty text.
    EXPECT_EQ(fields->Field(QStringLiteral("Company")).ToText(), QString());
    EXPECT_EQ(fields->Field(QStringLiteral("Dept")).ToText(), QString());
    EXPECT_EQ(fields->Field(QStringLiteral("Comments")).ToText(), QStringLiteral("Delivery"));
    EXPECT_FALSE(fields->Field(QStringLiteral("Logout")).IsNull());
}

TEST_P(ReportsWindowModelTest, OneVisitorTypeOffersAllOnlyAndPassesNoType)
{
    // Deleted before Window() reads the types, leaving Contractor alone.
    RunScript(QStringLiteral("DELETE FROM VisitorTypes WHERE Name = 'Guest'\nGO\n"));
    auto model = Window();
    EXPECT_EQ(model->TypeEntries(), QStringList{QStringLiteral("All")});
    EXPECT_FALSE(model->TypeListEnabled());
    EXPECT_EQ(model->TitleLine(), QStringLiteral("Report: Visitors Today"));
    // Ann's visit today still carries the deleted type's id. It is listed because the single
    // remaining type is not used as a filter; with Contractor passed, only John's would show.
    EXPECT_EQ(Shown(), (std::vector<qint32>{m_annToday, m_johnToday}));
    EXPECT_EQ(Grid().Container().Rows().Count(), 2);
}

TEST_P(ReportsWindowModelTest, AChosenTypeShowsItsVisitsAndNamesItInTheTitle)
{
    auto model = Window();
    EXPECT_EQ(model->TypeEntries(),
              (QStringList{QStringLiteral("All"), QStringLiteral("Contractor"), QStringLiteral("Guest")}));
    EXPECT_TRUE(model->TypeListEnabled());
    // The number is a position in the list, not a type id: 0 is All, 1 Contractor and 2 Guest.
    model->ChooseType(2);
    EXPECT_EQ(Shown(), std::vector<qint32>{m_annToday});
    EXPECT_EQ(model->TitleLine(), QStringLiteral("Report: Visitors Today (of type Guest)"));
    model->ChoosePeriod(ReportsWindowModel::All);
    // The chosen type survives a change of period, so yesterday's Guest visit joins today's while
    // the two Contractor visits stay out.
    EXPECT_EQ(Shown(), (std::vector<qint32>{m_yesterday, m_annToday}));
    // The two spaces surround the empty text of the All period; without a type the title keeps one
    // trailing space.
    EXPECT_EQ(model->TitleLine(), QStringLiteral("Report: Visitors  (of type Guest)"));
    model->ChooseType(0);
    EXPECT_EQ(model->TitleLine(), QStringLiteral("Report: Visitors "));
    EXPECT_EQ(Shown().size(), 4u);
}

TEST_P(ReportsWindowModelTest, TheRowsPopUpCaptionsNameTheVisitOrSayWhatIsMissing)
{
    auto model = Window();
    model->ChoosePeriod(ReportsWindowModel::All);
    const struct
    {
        qint32 visit;
        const char* company;
        const char* dept;
        const char* visitor;
        const char* staff;
    } cases[] = {
        {m_johnToday, "Visits by Acme", "Visits to Sales", "Smith, John", "Jones, Mary"},
        {m_annToday, "Visits with no company set", "Visits with no department set", "Brown, Ann", "Green, Tom"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that the size check below proves one right-click gives exactly
        // one menu.
        m_popUps.clear();
        RightClick(*model, c.visit);
        ASSERT_EQ(m_popUps.size(), 1u) << c.visit;
        const QHash<QString, QString>& captions = m_popUps.front();
        EXPECT_EQ(captions.value(QStringLiteral("RepCompanyVisits")), QString::fromLatin1(c.company));
        // The captions name Ann as "Brown, Ann", although the visit was recorded under "Brown!Ann
        // (as recorded)": they use the visitor's own record.
        EXPECT_EQ(captions.value(QStringLiteral("RepDeptVisits")), QString::fromLatin1(c.dept));
        EXPECT_EQ(captions.value(QStringLiteral("RepVisitorVisits")),
                  QStringLiteral("Visits by ") + QString::fromLatin1(c.visitor));
        EXPECT_EQ(captions.value(QStringLiteral("RepStaffVisits")),
                  QStringLiteral("Visits to ") + QString::fromLatin1(c.staff));
        EXPECT_EQ(captions.value(QStringLiteral("RepEditVisitor")),
                  QStringLiteral("Edit ") + QString::fromLatin1(c.visitor) + QStringLiteral(" ..."));
        EXPECT_EQ(captions.value(QStringLiteral("RepEditStaff")),
                  QStringLiteral("Edit ") + QString::fromLatin1(c.staff) + QStringLiteral(" ..."));
        // Nobody is current once the menu has gone, but the visit stays selected for its commands.
        EXPECT_TRUE(m_visitorNow.has_value() && *m_visitorNow == 0);
        EXPECT_TRUE(m_staffNow.has_value() && *m_staffNow == 0);
        // Must hold before the next line dereferences the visit.
        ASSERT_TRUE(model->SelectedVisit());
        EXPECT_EQ(model->SelectedVisit()->EventId, c.visit);
    }
}

TEST_P(ReportsWindowModelTest, FollowUpsFromTheMenuShowAllTheirVisits)
{
    using Model = ReportsWindowModel;
    const struct
    {
        const char* name;
        // Called from inside the pop-up, while the right-clicked visit is still selected.
        std::function<void(Model&)> item;
        std::vector<qint32> ids;
        const char* title;
    } cases[] = {
        {"company",
         [](Model& m) {
             // The two bars ask for the selected visit's company. They go in through a variable
             // because the procedure writes the real value back into it; -1 does the same for a
             // visitor or a member of staff.
             QString c = QStringLiteral("||");
             m.RepCompany(c);
         },
         {m_oldVisit, m_annToday},
         "Report: Visits made by people from  "},
        {"department",
         [](Model& m) {
             // Tom's department is empty, so this lists the visits to staff without one, and the
             // title says so in words.
             QString d = QStringLiteral("||");
             m.RepDept(d);
         },
         {m_yesterday, m_annToday},
         "Report: Visits made with no department set "},
        {"visitor",
         [](Model& m) {
             qint32 v = -1;
             m.RepVisitor(v);
         },
         {m_oldVisit, m_annToday},
         "Report: Visits made by Brown, Ann "},
        {"staff",
         [](Model& m) {
             qint32 s = -1;
             m.RepStaff(s);
         },
         {m_yesterday, m_annToday},
         "Report: Visits to Green, Tom "},
    };
    for (const auto& c : cases) {
        auto model = Window();
        // The callback holds references to this pass's case and model, so it is replaced before
        // each further right-click.
        m_onPopUp = [&] { c.item(*model); };
        RightClick(*model, m_annToday);
        // A follow-up widens the period from Today to All, which is how the visit of 2020 gets
        // into the lists.
        EXPECT_EQ(model->PeriodIndex(), Model::All) << c.name;
        EXPECT_EQ(Shown(), c.ids) << c.name;
        EXPECT_EQ(model->TitleLine(), QString::fromLatin1(c.title)) << c.name;
        EXPECT_FALSE(model->SelectedVisit()) << "a reload selects nothing: " << c.name;
    }
    // With "All" already shown, the next follow-up only reloads: the title has no period after it.
    auto model = Window();
    model->ChoosePeriod(Model::All);
    // Replaces the callback of the loop's last pass, whose references ended with the loop.
    m_onPopUp = [&] {
        qint32 visitor = -1;
        model->RepVisitor(visitor);
        EXPECT_EQ(visitor, m_john) << "the mark is replaced by the visit's visitor";
    };
    RightClick(*model, m_johnToday);
    EXPECT_EQ(model->TitleLine(), QStringLiteral("Report: Visits made by Smith, John"));
    EXPECT_EQ(Shown(), (std::vector<qint32>{m_yesterday, m_johnToday}));
    // A named company needs no selected visit; the marks do.
    QString company = QStringLiteral("Acme");
    // The reload has just cleared the selection, so this call has only the name to go by.
    model->RepCompany(company);
    EXPECT_EQ(model->TitleLine(), QStringLiteral("Report: Visits made by people from Acme"));
    QString mark = QStringLiteral("||");
    qint32 none = -1;
    // With nothing selected, the bars and -1 have no visit to take a value from: the calls change
    // neither the mark nor the report.
    model->RepDept(mark);
    model->RepStaff(none);
    EXPECT_EQ(mark, QStringLiteral("||"));
    EXPECT_EQ(model->TitleLine(), QStringLiteral("Report: Visits made by people from Acme"));
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
}

TEST_P(ReportsWindowModelTest, AVisitDeletedSinceTheLoadShowsNoMenu)
{
    auto model = Window();
    // Deleted behind the model's back, so the grid still has the row to click on.
    RunScript(QStringLiteral("DELETE FROM Visit WHERE Id = %1\nGO\n").arg(m_annToday));
    RightClick(*model, m_annToday);
    EXPECT_TRUE(m_popUps.empty());
    // The deleted visit does not become the selection, so the picture command and the editor below
    // have nothing to act on and the host is never asked.
    EXPECT_FALSE(model->SelectedVisit());
    qint32 command = MenuCommand::GrabVisitorImage;
    model->MenuRequest(command);
    model->EditVisitorRec();
    EXPECT_TRUE(m_performed.empty());
}

TEST_P(ReportsWindowModelTest, ACancelledCustomPeriodKeepsTheReportUntilTheTypeChanges)
{
    auto model = Window();
    m_customAnswer = false;
    model->ChoosePeriod(ReportsWindowModel::Custom);
    // The list moves to Custom even though the dialog was cancelled; the title and rows remain
    // those of today.
    EXPECT_EQ(model->PeriodIndex(), ReportsWindowModel::Custom);
    EXPECT_EQ(model->TitleLine(), QStringLiteral("Report: Visitors Today"));
    EXPECT_EQ(Shown(), (std::vector<qint32>{m_annToday, m_johnToday}));
    // The type change runs the stored period, today, without asking again.
    model->ChooseType(1);
    EXPECT_EQ(m_customAsked, 1);
    // Of today's two visits only John's is of type Contractor.
    EXPECT_EQ(Shown(), std::vector<qint32>{m_johnToday});
    // The title now takes the form of a custom period, though the dates behind it are still
    // today's.
    EXPECT_TRUE(model->TitleLine().startsWith(QStringLiteral("Report: Visitors from ")))
        << model->TitleLine().toStdString();
    EXPECT_TRUE(model->TitleLine().endsWith(QStringLiteral(" (of type Contractor)")));

    // Confirmed: yesterday alone.
    m_customAnswer = true;
    // The end is left out of a period, so midnight to midnight holds yesterday's 15:00 visit and
    // nothing of today.
    m_customPeriod = {Serial(QDateTime(m_now.date().addDays(-1), QTime(0, 0))),
                      Serial(QDateTime(m_now.date(), QTime(0, 0)))};
    // Yesterday's visit is of type Guest, so the Contractor filter has to go first or the list
    // would be empty.
    model->ChooseType(0);
    model->ChoosePeriod(ReportsWindowModel::Custom);
    EXPECT_EQ(Shown(), std::vector<qint32>{m_yesterday});
}

TEST_P(ReportsWindowModelTest, CommandsActOnTheSelectedVisit)
{
    using Action = ReportsWindowModel::Action;
    auto model = Window();
    const struct
    {
        qint32 command;
        Action action;
        // Whether the command concerns the visit's host or its visitor: for Ann's visit today, Tom
        // or Ann.
        bool onStaff;
    } cases[] = {
        {MenuCommand::GrabVisitorImage, Action::TakeVisitorPicture, false},
        {MenuCommand::GrabStaffImage, Action::TakeStaffPicture, true},
        {MenuCommand::LoadVisitorImage, Action::LoadVisitorPicture, false},
        {MenuCommand::LoadStaffImage, Action::LoadStaffPicture, true},
        {MenuCommand::SaveVisitorImage, Action::SaveVisitorPicture, false},
        {MenuCommand::SaveStaffImage, Action::SaveStaffPicture, true},
    };
    for (const auto& c : cases) {
        qint32 command = c.command;
        m_performed.clear();
        model->MenuRequest(command);
        // Without a selected visit the picture commands do not reach the host.
        EXPECT_TRUE(m_performed.empty()) << "no visit selected: " << c.command;
        Select(*model, m_annToday);
        model->MenuRequest(command);
        ASSERT_EQ(m_performed.size(), 1u) << c.command;
        EXPECT_EQ(m_performed.front().first, c.action);
        EXPECT_EQ(m_performed.front().second, c.onStaff ? m_tom : m_ann);
        // Reloads the report and so clears the selection, which lets the next case start with
        // none.
        model->TodaysVisitors();
    }
    // Adding a visitor needs no visit; the periodic refresh and other numbers do nothing.
    m_performed.clear();
    for (qint32 command : {qint32(MenuCommand::AddVisitor), qint32(MenuCommand::PeriodicRefresh), qint32(2)})
        model->MenuRequest(command);
    // Three commands were sent and a single request arrived, the one for adding a visitor.
    ASSERT_EQ(m_performed.size(), 1u);
    EXPECT_EQ(m_performed.front().first, Action::AddVisitor);

    // An editor that saved reloads the report, which selects nothing.
    Select(*model, m_johnToday);
    EXPECT_TRUE(m_visitorNow.has_value() && *m_visitorNow == m_john);
    // An answer of false means nothing was saved: no reload follows, and the visit stays selected.
    m_performAnswer = false;
    model->EditStaffRec();
    EXPECT_TRUE(model->SelectedVisit());
    m_performAnswer = true;
    model->EditVisitorRec();
    EXPECT_EQ(m_performed.back(), std::make_pair(Action::EditVisitor, m_john));
    EXPECT_FALSE(model->SelectedVisit());
    // The host is also told that nobody is current, so the main window does not keep showing John.
    EXPECT_TRUE(m_visitorNow.has_value() && *m_visitorNow == 0);
}

TEST_P(ReportsWindowModelTest, AFailingProcedureIsLoggedAndLeavesTheGridAsItsLoadLeftIt)
{
    // Puts a failing body under the visitor report's name, with the parameters that report passes.
    // The window's first load runs another procedure and still succeeds.
    RunScript(QStringLiteral("CREATE PROCEDURE ReportWindowVisitorRange @From datetime, @To datetime, "
                             "@VisitorId int, @VType int = NULL AS\nSELECT Id FROM NoSuchTable\nGO\n"));
    auto model = Window();
    qint32 visitor = m_john;
    model->RepVisitor(visitor);
    // The failed reload leaves today's two rows in place instead of emptying the grid.
    EXPECT_EQ(Shown(), (std::vector<qint32>{m_annToday, m_johnToday}));
    // The logged message names the routine in which the query failed.
    EXPECT_TRUE(m_notifier.Shown().contains(QStringLiteral("RefreshReport"))) << m_notifier.Shown().toStdString();
    EXPECT_FALSE(model->SelectedVisit());
}

// Runs each TEST_P above once per engine, with EngineName labelling the runs.
INSTANTIATE_TEST_SUITE_P(Engines, ReportsWindowModelTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         EngineName);
