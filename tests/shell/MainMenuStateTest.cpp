// The main window's item rules without a window or a database: what the shown people and the
// operator's rights enable, the captions of the site's terms and of the shown people (which stay
// when nobody is shown), the bureau and maintenance switches, and applying them in one pass,
// where an item the window lacks is an error that names it.
#include "shell/MainMenuState.h"
#include "foundation/LbxError.h"
#include "shell/MainMenuTable.h"

#include <QAction>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Looks = QHash<QString, MainMenuState::ItemLook>;

// Looking up a name with no entry yields a default ItemLook whose enabled is empty, so the
// expectation fails for a missing item just as for an item without such a rule. The false returned
// afterwards lets the test run on to its other checks.
bool Enabled(const Looks& looks, const char* name)
{
    const MainMenuState::ItemLook look = looks.value(QString::fromLatin1(name));
    EXPECT_TRUE(look.enabled.has_value()) << name;
    return look.enabled.value_or(false);
}

bool Visible(const Looks& looks, const char* name)
{
    const MainMenuState::ItemLook look = looks.value(QString::fromLatin1(name));
    EXPECT_TRUE(look.visible.has_value()) << name;
    return look.visible.value_or(false);
}

QString Caption(const Looks& looks, const char* name)
{
    return looks.value(QString::fromLatin1(name)).caption.value_or(QStringLiteral("<none>"));
}

// These texts come back word for word in the captions, such as "Visits made by Smith, John" and
// "Visits from Acme".
const MainMenuState::ShownVisitor Visitor{QStringLiteral("Smith, John"), QStringLiteral("Acme"), false};
const MainMenuState::ShownStaff Host{QStringLiteral("Jones, Mary"), QStringLiteral("Sales")};

TEST(MainMenuStateTest, TheShownPeopleAndTheOperatorEnableTheirItems)
{
    struct Case
    {
        bool visitor;
        bool signedIn;
        bool staff;
        bool supervisor;
        bool bureau;
    };
    // The rows are chosen so that each two-part rule is met at least once and also fails for want
    // of one part. The fourth row, staff and bureau alone, enables RequestID but leaves Login
    // disabled because no visitor is shown; the last row shows staff with the bureau off, so
    // RequestID is disabled and hidden.
    const Case cases[] = {
        {false, false, false, false, false}, {true, false, false, false, false}, {true, true, false, true, false},
        {false, false, true, false, true},   {true, false, true, true, true},    {true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "visitor " << c.visitor << " signed in " << c.signedIn << " staff "
                                        << c.staff << " supervisor " << c.supervisor << " bureau " << c.bureau);
        MainMenuState state;
        MainMenuState::SiteTerms terms;
        terms.bureauEnabled = c.bureau;
        state.ApplySiteTerms(terms);
        MainMenuState::ShownVisitor visitor = Visitor;
        visitor.signedIn = c.signedIn;
        // An empty optional means that nobody is shown. The signed-in flag travels inside the
        // visitor, so it goes when the visitor does.
        state.VisitorIsNow(c.visitor ? std::optional(visitor) : std::nullopt);
        state.StaffMemberIsNow(c.staff ? std::optional(Host) : std::nullopt);
        state.SetOperatorIsSupervisor(c.supervisor);
        const Looks looks = state.Looks();

        // Signing in and booking both need a visitor and a host, so either one alone leaves them
        // disabled.
        EXPECT_EQ(Enabled(looks, "Login"), c.visitor && c.staff);
        EXPECT_EQ(Enabled(looks, "BookIn"), c.visitor && c.staff);
        for (const char* name : {"LogHimOut", "GrabImage", "AttachMessage", "VisitorLoadImage", "VisitorSaveImage",
                                 "SVisitorReport", "VisitorsFromCompany"})
            EXPECT_EQ(Enabled(looks, name), c.visitor) << name;
        EXPECT_EQ(Enabled(looks, "mnuReprintPass"), c.visitor && c.signedIn);
        EXPECT_EQ(Enabled(looks, "DeleteVisitorsRecord"), c.visitor && c.supervisor);
        for (const char* name : {"GrabStaff", "PrintStaffPass", "StaffLoadImage", "StaffSaveImage", "mnuBlankImage",
                                 "StaffVisitorReport", "DeptVisitorReport"})
            EXPECT_EQ(Enabled(looks, name), c.staff) << name;
        EXPECT_EQ(Enabled(looks, "DeleteMember"), c.staff && c.supervisor);
        EXPECT_EQ(Enabled(looks, "RequestID"), c.staff && c.bureau);
        // Visibility follows the bureau switch alone, while enabling also needs a staff member:
        // with the bureau on and nobody shown the item would be visible but grey. The separator
        // has to go with its item, or a stray line would stay in the menu.
        EXPECT_EQ(Visible(looks, "RequestID"), c.bureau);
        EXPECT_EQ(Visible(looks, "RequestIDSeparator"), c.bureau);
        for (const char* name : {"mnuSelectTWAINSource", "VisitorSupervisorMenu", "StaffSupervisorMenu"})
            EXPECT_EQ(Enabled(looks, name), c.supervisor) << name;
        EXPECT_EQ(Visible(looks, "AdminTitle"), c.supervisor);
    }
}

TEST(MainMenuStateTest, CaptionsComeFromTheSiteTermsAndTheShownPeopleAndStayWithNobody)
{
    MainMenuState state;
    // The terms are given in the order plural, singular, department, bureau switch, as the
    // captions below show: "Employees" names the menu, "Employee" goes into "&Add New Employee..."
    // and "Team" into "Team's Visitors".
    state.ApplySiteTerms({QStringLiteral("Employees"), QStringLiteral("Employee"), QStringLiteral("Team"), false});
    state.SetHomePageCaption(QStringLiteral("Qor"));
    Looks looks = state.Looks();
    // In a Qt menu text the ampersand marks the access key and the text after the tab is shown as
    // the shortcut, so both belong to the expected caption.
    EXPECT_EQ(Caption(looks, "ExitProgram"), QStringLiteral("E&xit\tAlt+F4"));
    EXPECT_EQ(Caption(looks, "StaffTitle"), QStringLiteral("&Employees"));
    EXPECT_EQ(Caption(looks, "AddStaff"), QStringLiteral("&Add New Employee..."));
    EXPECT_EQ(Caption(looks, "DeleteMember"), QStringLiteral("&Delete Employee"));
    EXPECT_EQ(Caption(looks, "StaffWindow"), QStringLiteral("Employees"));
    // With no staff member shown yet, the two report captions are built from the site's words;
    // once Mary Jones is shown they carry her name and department instead.
    EXPECT_EQ(Caption(looks, "StaffVisitorReport"), QStringLiteral("Employee's Visitors"));
    EXPECT_EQ(Caption(looks, "DeptVisitorReport"), QStringLiteral("Team's Visitors"));
    EXPECT_EQ(Caption(looks, "mHomePage"), QStringLiteral("Qor on the web"));
    EXPECT_EQ(Caption(looks, "SVisitorReport"), QStringLiteral("<none>")) << "the designed caption stands";

    state.VisitorIsNow(Visitor);
    state.StaffMemberIsNow(Host);
    looks = state.Looks();
    EXPECT_EQ(Caption(looks, "SVisitorReport"), QStringLiteral("Visits made by Smith, John"));
    EXPECT_EQ(Caption(looks, "VisitorsFromCompany"), QStringLiteral("Visits from Acme"));
    EXPECT_EQ(Caption(looks, "StaffVisitorReport"), QStringLiteral("Visitors to see Jones, Mary"));
    EXPECT_EQ(Caption(looks, "DeptVisitorReport"), QStringLiteral("Visits to Sales"));

    // The state remembers the last captions, so the department report still reads "Visits to
    // Sales" here and does not fall back to "Team's Visitors". Only the enabling reacts to the
    // people leaving.
    state.VisitorIsNow(std::nullopt);
    state.StaffMemberIsNow(std::nullopt);
    looks = state.Looks();
    EXPECT_FALSE(Enabled(looks, "SVisitorReport"));
    EXPECT_EQ(Caption(looks, "SVisitorReport"), QStringLiteral("Visits made by Smith, John"));
    EXPECT_EQ(Caption(looks, "DeptVisitorReport"), QStringLiteral("Visits to Sales"));
}

TEST(MainMenuStateTest, TheMaintenanceItemAndTheSectionMenusShowOnlyWhenTold)
{
    MainMenuState state;
    Looks looks = state.Looks();
    EXPECT_FALSE(Visible(looks, "mQorInternalUse"));
    // The optional is read directly because Visible() would report a failure for the empty value
    // that is expected here.
    EXPECT_FALSE(looks.value(QStringLiteral("VisitorTitle")).visible.has_value()) << "as designed until a section";
    state.SetMaintenanceMode(true);
    // The first flag is for the visitor menu and the second for the staff menu; differing values
    // would expose a swap of the two.
    state.SectionIsNow(false, true);
    looks = state.Looks();
    EXPECT_TRUE(Visible(looks, "mQorInternalUse"));
    EXPECT_FALSE(Visible(looks, "VisitorTitle"));
    EXPECT_TRUE(Visible(looks, "StaffTitle"));
}

// Every item the rules speak of is in the main window's table, so the window always has it.
TEST(MainMenuStateTest, EveryRuledItemIsInTheMenuTable)
{
    // The looks are keyed by name alone, for menus and items alike, so both tables go into one
    // set.
    QSet<QString> names;
    for (const MainMenuTable::Menu& menu : MainMenuTable::Menus())
        names.insert(menu.name);
    for (const MainMenuTable::Item& item : MainMenuTable::Items())
        names.insert(item.name);
    // Some looks exist only after their setter has run: VisitorTitle has no visibility before
    // SectionIsNow, and SVisitorReport no caption before a visitor is shown. The maintenance item
    // needs no call, since a fresh state already rules on it.
    MainMenuState state;
    state.ApplySiteTerms({});
    state.SetHomePageCaption(QStringLiteral("Qor"));
    state.VisitorIsNow(Visitor);
    state.StaffMemberIsNow(Host);
    state.SectionIsNow(true, true);
    const Looks looks = state.Looks();
    // The check runs one way: an item in the table without any rule is fine, but a rule for a name
    // outside the table is not.
    for (auto it = looks.constBegin(); it != looks.constEnd(); ++it)
        EXPECT_TRUE(names.contains(it.key())) << it.key().toStdString();
}

TEST(MainMenuStateTest, ApplyingGivesEachItemItsLookAndNamesAMissingItem)
{
    MainMenuState state;
    state.SetOperatorIsSupervisor(true);
    state.VisitorIsNow(Visitor);
    // The vector owns the actions and the hash below holds plain pointers to them. Through
    // unique_ptr the actions stay at their addresses while the vector grows.
    std::vector<std::unique_ptr<QAction>> actions;
    QHash<QString, QAction*> items;
    const Looks looks = state.Looks();
    // Building the items from the looks' own keys guarantees that the first ApplyTo finds all it
    // asks for.
    for (auto it = looks.constBegin(); it != looks.constEnd(); ++it) {
        actions.push_back(std::make_unique<QAction>(QStringLiteral("designed")));
        items.insert(it.key(), actions.back().get());
    }
    state.ApplyTo(items);
    EXPECT_TRUE(items.value(QStringLiteral("DeleteVisitorsRecord"))->isEnabled());
    // No host is shown, so Login is disabled, and no site terms were applied, so the bureau item
    // below is hidden by default.
    EXPECT_FALSE(items.value(QStringLiteral("Login"))->isEnabled());
    EXPECT_FALSE(items.value(QStringLiteral("RequestID"))->isVisible());
    EXPECT_EQ(items.value(QStringLiteral("SVisitorReport"))->text(), QStringLiteral("Visits made by Smith, John"));
    // Login has no caption rule, so its text must survive the pass unchanged.
    EXPECT_EQ(items.value(QStringLiteral("Login"))->text(), QStringLiteral("designed"));

    items.remove(QStringLiteral("mnuReprintPass"));
    // Taking the visitor away gives the second pass something to change: if it were carried out,
    // SVisitorReport would become disabled.
    state.VisitorIsNow(std::nullopt);
    try {
        state.ApplyTo(items);
        ADD_FAILURE() << "a missing item must be an error";
    } catch (const LbxError& error) {
        EXPECT_TRUE(error.Description().contains(QStringLiteral("mnuReprintPass")))
            << error.Description().toStdString();
    }
    // ApplyTo has to find all items before it touches one; otherwise a missing item could leave
    // the menus half updated. The report item is still enabled from the first pass, although the
    // state now says disabled.
    EXPECT_EQ(items.value(QStringLiteral("SVisitorReport"))->isEnabled(), true) << "nothing changed before the error";
}

} // namespace
