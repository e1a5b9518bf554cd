// The reports window's wiring: its lists and title follow the model, the user's choice of a
// period reaches it, the report pop-up of a row gets its captions and runs the chosen item, and
// editing the row's visitor opens the visitor editor over the window.
#include "reports/OverviewReports.h"
#include "ReportsWindowFixture.h"
#include "reports/LobbrixReport.h"
#include "visitors/VisitorEditorOpenings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

// Drives a reports window through hooks that play the part of the main window, on each database
// engine in turn. Open() builds a menu of six actions and a link whose callbacks hand out that
// menu, note its captions when it would be shown and trigger the action in m_choose, as a user's
// click would. The tests emit signals of the grid's model and of the period list, then read the
// window's widgets, row ids and the notifier. The callbacks point into the fixture, so the window,
// a local of each test, has to go before the fixture does.
class OverviewReportsTest : public ReportsWindowFixture
{
protected:
    std::unique_ptr<OverviewReports> Open()
    {
        VisitorTypeTable::Program().Read();
        m_popUp = std::make_unique<QMenu>();
        // Each action starts with its own name as its text, so a caption such as "Visits by Acme"
        // can only come from the window. The menu owns the actions; the hash just points at them.
        for (const char* name : {"RepEditVisitor", "RepEditStaff", "RepVisitorVisits", "RepCompanyVisits",
                                 "RepStaffVisits", "RepDeptVisits"})
            m_items.insert(QString::fromLatin1(name), m_popUp->addAction(QString::fromLatin1(name)));
        OverviewReports::MainWindowLink link;
        link.visitorIsNow = [this](const VisitorData* visitor) { VisitorIsNow(visitor); };
        link.staffMemberIsNow = [this](const StaffData* staff) { StaffMemberIsNow(staff); };
        link.menu = [this](const QString& name) {
            return name == QStringLiteral("ReportWindowPopup") ? m_popUp.get() : nullptr;
        };
        link.item = [this](const QString& name) { return m_items.value(name); };
        // Takes the place of showing the menu, which would wait for a user. The captions are noted
        // before the trigger, while they are still those of the pop-up, and the clear leaves only
        // the latest pop-up's captions.
        link.popUp = [this](QMenu& menu) {
            m_shownCaptions.clear();
            for (QAction* action : menu.actions())
                m_shownCaptions << action->text();
            if (m_choose)
                m_choose->trigger();
        };
        link.memberOfStaffCaption = QStringLiteral("Host");
        // Read at each call, so "Today" and "Yesterday" are counted from the fixture's time and
        // not the machine's.
        link.clock = [this] { return m_now; };
        auto window = std::make_unique<OverviewReports>(std::move(link));
        window->resize(900, 500);
        window->show();
        return window;
    }

    // A missing child fails the test but does not end it, and null comes back: check the result
    // before using it.
    template <typename T> static T* Child(QWidget& window, const char* name)
    {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    std::unique_ptr<QMenu> m_popUp;
    QHash<QString, QAction*> m_items;
    // Null lets a pop-up pass with its captions noted and nothing chosen.
    QAction* m_choose = nullptr;
    QStringList m_shownCaptions;
};

TEST_P(OverviewReportsTest, TheListsAndTitleFollowTheReport)
{
    auto window = Open();
    QComboBox* duration = Child<QComboBox>(*window, "ReportDuration");
    QComboBox* type = Child<QComboBox>(*window, "TypeCombo");
    QLabel* title = Child<QLabel>(*window, "ReportLabel");
    ASSERT_TRUE(duration && type && title);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Reports"));
    EXPECT_EQ(duration->count(), 9);
    EXPECT_EQ(duration->currentText(), QStringLiteral("Today"));
    EXPECT_EQ(type->count(), 3);
    EXPECT_TRUE(type->isEnabled());
    EXPECT_EQ(title->text(), QStringLiteral("Report: Visitors Today"));
    EXPECT_EQ(window->Grid().SectionName(), QStringLiteral("OverviewReport"));
    EXPECT_NE(Child<QPushButton>(*window, "PrintReport"), nullptr);

    duration->setCurrentIndex(ReportsWindowModel::Yesterday);
    // Qt sends activated only for a choice the user makes, not for setCurrentIndex, so the test
    // sends it itself.
    emit duration->activated(ReportsWindowModel::Yesterday);
    EXPECT_EQ(title->text(), QStringLiteral("Report: Visitors Yesterday"));
    EXPECT_EQ(RowIds(window->Grid().Model()), std::vector<qint32>{m_yesterday});

    // A follow-up from the row's pop-up: the captions are set, the item runs, the list shows "All".
    m_choose = m_items.value(QStringLiteral("RepStaffVisits"));
    // Has to be connected before the right click, since the hook triggers the action while that
    // signal is still being handled.
    QObject::connect(m_choose, &QAction::triggered, window.get(), [&] {
        qint32 mark = -1;
        window->RepStaff(mark);
    });
    emit window->Grid().Model().RecordRightClick(*RowOf(window->Grid().Model(), m_yesterday));
    EXPECT_TRUE(m_shownCaptions.contains(QStringLiteral("Visits to Green, Tom")))
        << m_shownCaptions.join(u'|').toStdString();
    EXPECT_TRUE(m_shownCaptions.contains(QStringLiteral("Visits by Acme")));
    EXPECT_EQ(duration->currentText(), QStringLiteral("All"));
    EXPECT_EQ(title->text(), QStringLiteral("Report: Visits to Green, Tom "));
    EXPECT_EQ(RowIds(window->Grid().Model()), (std::vector<qint32>{m_yesterday, m_annToday}));
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
}

TEST_P(OverviewReportsTest, EditingTheRowsVisitorOpensTheVisitorEditorOverTheWindow)
{
    // The editor opens only a visitor of a type the table holds.
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"), {m_guest, m_john});
    auto window = Open();
    const VisitorEditorOpenings editors;
    // EditVisitorRec takes no row, so the selection sent here is what tells the window whose
    // visitor to edit.
    emit window->Grid().Model().RecordSelected(*RowOf(window->Grid().Model(), m_johnToday));
    window->EditVisitorRec();
    EXPECT_EQ(editors.Opened(), (std::vector<VisitorEditorOpenings::Opening>{
                                    {m_john, QStringLiteral("Smith, John"), window.get()}}));
    EXPECT_TRUE(m_notifier.Messages().empty()) << m_notifier.Shown().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, OverviewReportsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
