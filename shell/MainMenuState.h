// The rules of the main window's items: which are enabled and visible, and the captions that the
// site's terms and the shown people give them. The window tells this model what happened (the
// start-up's settings, a visitor or staff member shown, an operator signed on, a section window
// activated) and applies Looks() in one loop; so the rules can be tried without a window.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

class QAction;

class MainMenuState
{
public:
    // What the rules say of one item; an unset part is left as the item has it.
    struct ItemLook
    {
        std::optional<bool> enabled;
        std::optional<bool> visible;
        std::optional<QString> caption;
    };

    // The start-up's settings that name and switch items.
    struct SiteTerms
    {
        QString staff = QStringLiteral("Staff");
        QString memberOfStaff = QStringLiteral("Member of Staff");
        QString department = QStringLiteral("Department");
        bool bureauEnabled = false;
    };

    struct ShownVisitor
    {
        QString formattedName;
        QString company;
        // The visitor has an open visit.
        bool signedIn = false;
    };

    struct ShownStaff
    {
        QString formattedName;
        QString department;
    };

    void ApplySiteTerms(const SiteTerms& terms);
    void SetHomePageCaption(const QString& oemName);
    void SetMaintenanceMode(bool on);
    // Nobody (nullopt) or the person now shown. With nobody, the person's captions stay.
    void VisitorIsNow(const std::optional<ShownVisitor>& visitor);
    void StaffMemberIsNow(const std::optional<ShownStaff>& staff);
    void SetOperatorIsSupervisor(bool supervisor);
    // The active section window shows the Visitor and the Staff menu, or not.
    void SectionIsNow(bool showsVisitorMenu, bool showsStaffMenu);

    bool OperatorIsSupervisor() const { return m_operatorIsSupervisor; }

    // Every item the rules speak of, by name.
    QHash<QString, ItemLook> Looks() const;
    // Gives each item of the window its look, all in one pass. An item the rules speak of that the
    // window does not have is an error: LbxError naming it, before any item is changed.
    void ApplyTo(const QHash<QString, QAction*>& items) const;

private:
    bool m_visitorShown = false;
    bool m_staffShown = false;
    bool m_visitorSignedIn = false;
    bool m_operatorIsSupervisor = false;
    bool m_bureauEnabled = false;
    bool m_maintenanceMode = false;
    std::optional<bool> m_visitorMenuShown;
    std::optional<bool> m_staffMenuShown;
    // The captions given so far; each stays until the next one is given.
    QHash<QString, QString> m_captions;
};
