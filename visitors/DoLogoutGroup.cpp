#include "visitors/DoLogoutGroup.h"

#include "controls/QorImageWidget.h"
#include "database/VisitorData.h"
#include "foundation/RUtilsPlacement.h"
#include "visitors/DeskEntryPoints.h"
#include "visitors/VisitorList.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

VisitorList* FramedList(QWidget* parent, const char* name, const QString& caption, bool ticks, QLayout* into)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* list = new VisitorList(frame);
    list->setObjectName(QString::fromLatin1(name));
    list->SetShowCheckboxes(ticks);
    list->setMinimumSize(260, 240);
    (new QVBoxLayout(frame))->addWidget(list);
    into->addWidget(frame);
    return list;
}

} // namespace

DoLogoutGroup::DoLogoutGroup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log-out Group"));
    auto* lists = new QHBoxLayout;
    m_here = FramedList(this, "VisitorsHere", QStringLiteral("Visitors still logged-in"), true, lists);
    m_gone = FramedList(this, "VisitorsGone", QStringLiteral("Visitors already logged-out"), false, lists);
    for (VisitorList* list : {m_here, m_gone}) {
        connect(list, &VisitorList::VisitorDblClick, this, [this](VisitorData& visitor) {
            DeskEntryPoints::EditVisitor(visitor.VisitorId, this);
            ShowLists();
        });
    }
    m_staffFrame = new QGroupBox(this);
    m_staffFrame->setObjectName(QStringLiteral("StaffFrame"));
    auto* staffForm = new QFormLayout;
    const std::pair<const char*, const char*> staff[] = {
        {"SName", "Surname:"}, {"SForeName", "Forename:"}, {"SDept", "Department:"}, {"STelNo", "Telephone Number:"}};
    for (std::size_t i = 0; i < m_staff.size(); ++i) {
        m_staff[i] = new QLineEdit(m_staffFrame);
        m_staff[i]->setObjectName(QString::fromLatin1(staff[i].first));
        m_staff[i]->setReadOnly(true);
        staffForm->addRow(QString::fromLatin1(staff[i].second), m_staff[i]);
    }
    m_staffImage = new QorImageWidget(m_staffFrame);
    m_staffImage->setObjectName(QStringLiteral("SImage"));
    m_staffImage->setFixedSize(96, 120);
    auto* staffRow = new QHBoxLayout(m_staffFrame);
    staffRow->addLayout(staffForm);
    staffRow->addWidget(m_staffImage);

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
    const DoLogoutGroupModel::Host& host = m_model.Staff();
    m_staffFrame->setTitle(host.caption);
    const QString texts[] = {host.surname, host.forename, host.dept, host.tel};
    for (std::size_t i = 0; i < m_staff.size(); ++i)
        m_staff[i]->setText(texts[i]);
    if (host.image.IsBlank())
        m_staffImage->Image().Blank();
    else
        m_staffImage->Image().SetPicture(host.image.Picture());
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
    m_cancel->setText(m_model.CancelCaption());
}

void DoLogoutGroup::LogOut()
{
    for (int i = 0; i < m_model.Here().size(); ++i)
        m_model.SetTicked(i, m_here->Model().CheckedVisitor(i));
    const bool close = m_model.DoLogouts();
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
