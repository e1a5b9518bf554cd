/*
 * Builds the window that signs out a group and keeps its two lists in step with the model. Fill
 * opens the model on a visit and shows the host and both lists; from then on ShowLists redraws
 * from the model, while TakeTicks carries the operator's ticks the other way. A redraw empties the
 * lists first, so both the double-click handler and LogOut call TakeTicks before ShowLists, or the
 * ticks would be lost.
 */
#include "visitors/DoLogoutGroup.h"

#include "database/VisitorData.h"
#include "foundation/RUtilsPlacement.h"
#include "visitors/EditVisitor.h"
#include "visitors/GroupWindowParts.h"
#include "visitors/VisitorList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using GroupWindowParts::FramedList;

DoLogoutGroup::DoLogoutGroup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log-out Group"));
    auto* lists = new QHBoxLayout;
    m_here = FramedList(this, "VisitorsHere", QStringLiteral("Visitors still logged-in"), true, lists);
    m_gone = FramedList(this, "VisitorsGone", QStringLiteral("Visitors already logged-out"), false, lists);
    for (VisitorList* list : {m_here, m_gone}) {
        connect(list, &VisitorList::VisitorDblClick, this, [this](VisitorData& visitor) {
            // The lists are shown again afterwards: the ticks set so far go to the model first.
            TakeTicks();
            EditVisitor::DoModal(visitor.VisitorId, this);
            ShowLists();
        });
    }
    m_staffFrame = new GroupWindowParts::HostFrame(this);

    auto* logout = new QPushButton(QStringLiteral("Log-out"), this);
    logout->setObjectName(QStringLiteral("LogoutButton"));
    connect(logout, &QPushButton::clicked, this, &DoLogoutGroup::LogOut);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(logout);
    buttons->addWidget(m_cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_staffFrame);
    column->addLayout(lists, 1);
    column->addLayout(buttons);
}

void DoLogoutGroup::Fill(const EventData& visit)
{
    m_model.Open(visit);
    m_staffFrame->Show(m_model.Staff());
    ShowLists();
}

void DoLogoutGroup::ShowLists()
{
    m_here->Model().Clear();
    for (const DoLogoutGroupModel::Member& member : m_model.Here())
        m_here->Model().AddById(member.visitorId, member.ticked);
    m_gone->Model().Clear();
    for (const qint32 id : m_model.Gone())
        m_gone->Model().AddById(id, false);
    // The caption is set with each redraw, so it turns from Cancel to Close once a sign-out has
    // been tried.
    m_cancel->setText(m_model.CancelCaption());
}

void DoLogoutGroup::TakeTicks()
{
    // Row i stands for Here()[i] because ShowLists adds the members in that order. The second
    // bound keeps i within the list if it holds fewer rows than the model.
    for (int i = 0; i < m_model.Here().size() && i < m_here->Model().Count(); ++i)
        m_model.SetTicked(i, m_here->Model().CheckedVisitor(i));
}

void DoLogoutGroup::LogOut()
{
    TakeTicks();
    const bool close = m_model.DoLogouts();
    // DoLogouts has reloaded the group, so the rows on screen are out of date until this redraw.
    ShowLists();
    if (close)
        accept();
}

bool DoLogoutGroup::DoModal(EventData& visit)
{
    Fill(visit);
    RUtils::CentreForm(this);
    exec();
    return m_model.Changed();
}
