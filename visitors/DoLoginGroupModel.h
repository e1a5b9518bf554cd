// The group sign-in window "Log-in Group" without its widgets: the host of a group appointment,
// the members still expected (ticked to arrive) and those present already. "Log-in" signs the
// ticked members in, each with a visit of its own and, when asked, a printed pass; members can
// be added (found or created by the visitor search) and removed.
//
// Every member passes the sign-in refusals first: while the group's host has left nobody is
// signed in, and an excluded member is refused and the walk goes on. A member signed in
// meanwhile elsewhere is told and skipped; one whose visit could not be recorded is reported,
// stays expected and changes nothing.
#pragma once

#include "visitors/DoLogoutGroupModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class DoLoginGroupModel
{
public:
    using Host = DoLogoutGroupModel::Host;
    using Member = DoLogoutGroupModel::Member;
    // The visitor search, its company box filled: the chosen visitor's id, 0 for none.
    using VisitorFinder = std::function<qint32(const QString& company)>;

    // Loads the group and its host; errors reach the caller (the window is then not shown).
    void Open(qint32 groupId);

    const Host& Staff() const { return m_host; }
    const QList<Member>& Attendees() const { return m_attendees; }
    const QList<qint32>& Here() const { return m_here; }
    void SetTicked(int index, bool ticked);
    // The selected member of the expected list, -1 for none; "Delete Attendee" follows it.
    void Select(int index);
    int Selected() const { return m_selected; }
    bool DeleteEnabled() const { return m_selected >= 0; }
    bool ProducePrintedPass = true;

    // "Add Attendee" and "Delete Attendee"; each reports its own errors.
    void AddAttendee(const VisitorFinder& find);
    void DeleteAttendee();
    // "Log-in": answers whether the window is to close (nobody expected any more and the
    // operator confirms that the group is complete).
    bool DoLogins(const QDateTime& now = QDateTime::currentDateTime());

    // Set once a member was signed in or removed; the window's answer.
    bool Changed() const { return m_changed; }
    QString CancelCaption() const { return m_signedIn ? QStringLiteral("Close") : QStringLiteral("Cancel"); }

    // Reads the group again; errors reach the caller.
    void LoadAppointmentGroup();

private:
    enum class Outcome
    {
        SignedIn,
        Skipped,
        HostLeft,
    };
    Outcome LoginAttendee(qint32 visitorId, const QDateTime& now);
    bool IsListed(qint32 visitorId) const;

    qint32 m_groupId = 0;
    qint32 m_staffId = 0;
    Host m_host;
    QList<Member> m_attendees;
    QList<qint32> m_here;
    int m_selected = -1;
    bool m_changed = false;
    bool m_signedIn = false;
};
