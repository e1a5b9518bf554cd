/*
 * Turns what has happened in the program into a look for each named menu item. The setters only
 * record flags and captions; nothing reaches the window until ApplyTo runs, so a change shows only
 * after that call. Looks() works out enabling and visibility afresh from the flags, so the order
 * of the setters does not matter there. It does matter for captions, where the site's terms and
 * the shown member of staff write some of the same keys and the last writer wins.
 */
#include "shell/MainMenuState.h"

#include "foundation/LbxError.h"

#include <QAction>

void MainMenuState::ApplySiteTerms(const SiteTerms& terms)
{
    m_bureauEnabled = terms.bureauEnabled;
    // insert() replaces the value of a key that is already there. With the default terms
    // StaffTitle becomes "&Staff" and DeleteMember "&Delete Member of Staff". Qt shows the text
    // after the tab in the exit caption in the shortcut column but registers no shortcut for it.
    m_captions.insert({
        {QStringLiteral("ExitProgram"), QStringLiteral("E&xit\tAlt+F4")},
        {QStringLiteral("StaffVisitorReport"), terms.memberOfStaff + QStringLiteral("'s Visitors")},
        {QStringLiteral("DeptVisitorReport"), terms.department + QStringLiteral("'s Visitors")},
        {QStringLiteral("StaffTitle"), u'&' + terms.staff},
        {QStringLiteral("AddStaff"), QStringLiteral("&Add New ") + terms.memberOfStaff + QStringLiteral("...")},
        {QStringLiteral("DeleteMember"), QStringLiteral("&Delete ") + terms.memberOfStaff},
        {QStringLiteral("StaffWindow"), terms.staff},
    });
}

void MainMenuState::SetHomePageCaption(const QString& oemName)
{
    m_captions.insert(QStringLiteral("mHomePage"), oemName + QStringLiteral(" on the web"));
}

void MainMenuState::SetMaintenanceMode(bool on)
{
    m_maintenanceMode = on;
}

void MainMenuState::VisitorIsNow(const std::optional<ShownVisitor>& visitor)
{
    m_visitorShown = visitor.has_value();
    // With nobody shown this is false as well, so a sign-in state from the last visitor cannot
    // linger.
    m_visitorSignedIn = visitor && visitor->signedIn;
    if (!visitor)
        return;
    m_captions.insert({
        {QStringLiteral("SVisitorReport"), QStringLiteral("Visits made by ") + visitor->formattedName},
        {QStringLiteral("VisitorsFromCompany"), QStringLiteral("Visits from ") + visitor->company},
    });
}

void MainMenuState::StaffMemberIsNow(const std::optional<ShownStaff>& staff)
{
    m_staffShown = staff.has_value();
    if (!staff)
        return;
    // These two keys also belong to ApplySiteTerms: calling that again while a member is shown
    // brings the general captions back until the next member is shown.
    m_captions.insert({
        {QStringLiteral("StaffVisitorReport"), QStringLiteral("Visitors to see ") + staff->formattedName},
        {QStringLiteral("DeptVisitorReport"), QStringLiteral("Visits to ") + staff->department},
    });
}

void MainMenuState::SetOperatorIsSupervisor(bool supervisor)
{
    m_operatorIsSupervisor = supervisor;
}

void MainMenuState::SectionIsNow(bool showsVisitorMenu, bool showsStaffMenu)
{
    m_visitorMenuShown = showsVisitorMenu;
    m_staffMenuShown = showsStaffMenu;
}

QHash<QString, MainMenuState::ItemLook> MainMenuState::Looks() const
{
    const bool v = m_visitorShown;
    const bool s = m_staffShown;
    const bool supervisor = m_operatorIsSupervisor;
    QHash<QString, ItemLook> looks;
    // operator[] makes an empty look at the first mention of a name, so enable and show on one
    // name fill the same entry, as for RequestID.
    const auto enable = [&looks](const char* name, bool on) { looks[QString::fromLatin1(name)].enabled = on; };
    const auto show = [&looks](const char* name, bool on) { looks[QString::fromLatin1(name)].visible = on; };

    // A visit or an appointment needs both sides: with a visitor but no member of staff shown,
    // LogHimOut is enabled while Login and BookIn are not.
    enable("Login", v && s);
    enable("BookIn", v && s);
    for (const char* name : {"LogHimOut", "GrabImage", "AttachMessage", "VisitorLoadImage", "VisitorSaveImage",
                             "SVisitorReport", "VisitorsFromCompany"})
        enable(name, v);
    enable("DeleteVisitorsRecord", v && supervisor);
    enable("mnuReprintPass", v && m_visitorSignedIn);
    for (const char* name : {"GrabStaff", "PrintStaffPass", "StaffLoadImage", "StaffSaveImage", "mnuBlankImage",
                             "StaffVisitorReport", "DeptVisitorReport"})
        enable(name, s);
    enable("DeleteMember", s && supervisor);

    // The bureau's item is there only for a site that uses the bureau.
    enable("RequestID", s && m_bureauEnabled);
    show("RequestID", m_bureauEnabled);
    show("RequestIDSeparator", m_bureauEnabled);

    for (const char* name : {"mnuSelectTWAINSource", "VisitorSupervisorMenu", "StaffSupervisorMenu"})
        enable(name, supervisor);
    show("AdminTitle", supervisor);
    show("mQorInternalUse", m_maintenanceMode);
    // Until SectionIsNow has been called once the value is unset, and the menu's visibility is
    // left alone.
    if (m_visitorMenuShown)
        show("VisitorTitle", *m_visitorMenuShown);
    if (m_staffMenuShown)
        show("StaffTitle", *m_staffMenuShown);

    // This may add entries with a caption only, such as mHomePage, whose enabled and visible parts
    // stay unset.
    for (auto it = m_captions.constBegin(); it != m_captions.constEnd(); ++it)
        looks[it.key()].caption = it.value();
    return looks;
}

void MainMenuState::ApplyTo(const QHash<QString, QAction*>& items) const
{
    const QHash<QString, ItemLook> looks = Looks();
    // A whole pass of checks comes before the pass of changes, so an error cannot leave the menus
    // half updated. A null pointer stored under a name counts as missing too.
    for (auto it = looks.constBegin(); it != looks.constEnd(); ++it) {
        if (!items.value(it.key()))
            throw LbxError(LbxError::ObjectNotSet,
                           QStringLiteral("The main window has no menu item named ") + it.key());
    }
    for (auto it = looks.constBegin(); it != looks.constEnd(); ++it) {
        QAction* item = items.value(it.key());
        const ItemLook& look = it.value();
        if (look.enabled)
            item->setEnabled(*look.enabled);
        if (look.visible)
            item->setVisible(*look.visible);
        if (look.caption)
            item->setText(*look.caption);
    }
}
