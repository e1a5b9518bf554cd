// The group sign-out window "Log-out Group" without its widgets: the group's host, the members
// whose visits are open (ticked to leave) and those signed out already. "Log-out" signs the
// ticked members out and reloads; the window closes once nobody is left.
#pragma once

#include "rendering/QorImage.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class EventData;

class DoLogoutGroupModel
{
public:
    // The host's boxes and photo.
    struct Host
    {
        QString caption; // the site's term for a member of staff
        QString surname, forename, dept, tel;
        QorImage image;
        // Loads the member's record; errors reach the caller.
        void Load(qint32 staffId);
    };
    struct Member
    {
        qint32 visitorId = 0;
        bool ticked = true;
    };

    // Takes the host and the group from the visit and loads both; an error is reported under the
    // failing routine's name.
    void Open(const EventData& visit);

    const Host& Staff() const { return m_host; }
    const QList<Member>& Here() const { return m_here; }
    const QList<qint32>& Gone() const { return m_gone; }
    void SetTicked(int index, bool ticked);

    // "Log-out": signs out each ticked member, reloads the group and answers whether the window
    // is to close (nobody left). A member whose sign-out failed is reported and stays listed.
    bool DoLogouts();

    // Set once the sign-out of a ticked member was tried, whether or not it succeeded; the
    // window's answer.
    bool Changed() const { return m_changed; }
    QString CancelCaption() const;

    // Reads the group's visits again.
    void LoadVisitLogGroup();

private:
    bool LogoutVisitor(qint32 visitorId);

    qint32 m_staffId = 0;
    qint32 m_groupId = 0;
    Host m_host;
    QList<Member> m_here;
    QList<qint32> m_gone;
    bool m_changed = false;
};
