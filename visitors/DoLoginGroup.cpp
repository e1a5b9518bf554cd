/*
 * Runs the window that signs in a group, with one list of attendees still to come and one of
 * visitors already present. The model holds the group, and both lists are emptied and refilled
 * from it after each action. Ticks live only in the controls until CopyTicks takes them over, so
 * an action that ends in ShowLists must call CopyTicks first, or the operator's ticks are lost.
 * Adding, deleting, editing and logging in all follow that order.
 */
#include "visitors/DoLoginGroup.h"

#include "database/VisitorData.h"
#include "foundation/RUtilsPlacement.h"
#include "visitors/EditVisitor.h"
#include "visitors/FindOrAddVisitor.h"
#include "visitors/GroupWindowParts.h"
#include "visitors/VisitorList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using GroupWindowParts::FramedList;

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

DoLoginGroup::DoLoginGroup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log-in Group"));
    auto* lists = new QHBoxLayout;
    m_attendees = FramedList(this, "VisitorAttendees", QStringLiteral("Visitors not logged-in yet"), true, lists);
    m_here = FramedList(this, "VisitorsHere", QStringLiteral("Visitors already present"), false, lists);
    // Both lists open the editor on a double-click. The lists are refilled whether or not the
    // editor saved, as its answer isn't looked at.
    for (VisitorList* list : {m_attendees, m_here}) {
        connect(list, &VisitorList::VisitorDblClick, this, [this](VisitorData& visitor) {
            CopyTicks();
            EditVisitor::DoModal(visitor.VisitorId, this);
            ShowLists();
        });
    }
    // Selecting a row changes only what Delete Attendee would act on, so the button is updated
    // without refilling the lists.
    connect(m_attendees, &VisitorList::VisitorSelected, this, [this](VisitorData*) {
        m_model.Select(m_attendees->Model().SelectedIndex());
        m_delete->setEnabled(m_model.DeleteEnabled());
    });
    m_staffFrame = new GroupWindowParts::HostFrame(this);

    m_print = new QCheckBox(QStringLiteral("Produce Printed Pass"), this);
    m_print->setObjectName(QStringLiteral("ProducePrintedPass"));
    auto* add = Button(this, "bAddAttendee", QStringLiteral("Add Attendee"));
    connect(add, &QPushButton::clicked, this, [this] {
        CopyTicks();
        m_model.AddAttendee(
            [this](const QString& company) { return FindOrAddVisitor::DoModal(company, this); });
        ShowLists();
    });
    m_delete = Button(this, "bDeleteAttendee", QStringLiteral("Delete Attendee"));
    connect(m_delete, &QPushButton::clicked, this, [this] {
        CopyTicks();
        m_model.DeleteAttendee();
        ShowLists();
    });
    auto* login = Button(this, "LoginButton", QStringLiteral("Log-in"));
    login->setDefault(true);
    connect(login, &QPushButton::clicked, this, &DoLoginGroup::LogIn);
    m_cancel = Button(this, "Cancel", QStringLiteral("Cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(login);
    buttons->addWidget(m_cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_staffFrame);
    column->addLayout(lists, 1);
    column->addLayout(buttons);
}

void DoLoginGroup::Fill(qint32 groupId)
{
    m_model.Open(groupId);
    m_staffFrame->Show(m_model.Staff());
    m_print->setChecked(m_model.ProducePrintedPass);
    ShowLists();
}

void DoLoginGroup::ShowLists()
{
    // Read before the lists are emptied: the VisitorSelected handler writes the list's selection
    // into the model, so a signal during the refill could replace the index that is put back
    // below.
    const int selected = m_model.Selected();
    m_attendees->Model().Clear();
    for (const DoLoginGroupModel::Member& member : m_model.Attendees())
        m_attendees->Model().AddById(member.visitorId, member.ticked);
    m_here->Model().Clear();
    for (const qint32 id : m_model.Here())
        m_here->Model().AddById(id, false);
    m_attendees->Model().SetSelectedIndex(selected);
    m_delete->setEnabled(m_model.DeleteEnabled());
    m_cancel->setText(m_model.CancelCaption());
}

void DoLoginGroup::CopyTicks()
{
    // Row i of the list stands for attendee i of the model, which holds because ShowLists adds
    // them in that order. Copy the ticks before the model adds or removes anybody, or they would
    // land on the wrong people.
    for (int i = 0; i < m_model.Attendees().size(); ++i)
        m_model.SetTicked(i, m_attendees->Model().CheckedVisitor(i));
    m_model.ProducePrintedPass = m_print->isChecked();
}

void DoLoginGroup::LogIn()
{
    CopyTicks();
    // The model decides whether the window is finished. The lists are refilled either way, so a
    // window that stays open shows the state after the log-ins.
    const bool close = m_model.DoLogins();
    ShowLists();
    if (close)
        accept();
}

bool DoLoginGroup::DoModal(qint32 groupId)
{
    Fill(groupId);
    RUtils::CentreForm(this);
    exec();
    // Answers whether the model changed anything, not which button closed the window, so the
    // caller must not read False as "cancelled" or True as "logged in".
    return m_model.Changed();
}
