/*
 * Shows one visit's details and photo and asks the operator to confirm the sign-out. DoModal hands
 * ShowModal to a DoLogoutModel as the step that displays the window, and the answer travels back
 * to the model through m_confirmed. The sign-out itself is left to the model.
 */
#include "visitors/DoLogout.h"

#include "controls/QorImageWidget.h"
#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The object name lets the label be found from outside the class, for instance with findChild.
QLabel* Field(QWidget* parent, const char* name)
{
    auto* label = PlainLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

DoLogout::DoLogout(QWidget* parent)
    : QDialog(parent), m_visitorName(Field(this, "VisitorName")), m_staffMember(Field(this, "StaffMember")),
      m_loginTime(Field(this, "LoginTime")), m_logoutTime(Field(this, "LogoutTime")), m_comment(Field(this, "Comment")),
      m_image(new QorImageWidget(this))
{
    setWindowTitle(QStringLiteral("Log-out Visitor"));
    m_comment->setWordWrap(true);
    m_image->setObjectName(QStringLiteral("VImage"));
    m_image->setFixedSize(120, 150);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Visitor Name:"), m_visitorName);
    form->addRow(QStringLiteral("Member of Staff:"), m_staffMember);
    form->addRow(QStringLiteral("Log-in Time:"), m_loginTime);
    form->addRow(QStringLiteral("Log-out Time:"), m_logoutTime);
    form->addRow(QStringLiteral("Comment:"), m_comment);
    auto* logout = new QPushButton(QStringLiteral("Log-out"), this);
    logout->setObjectName(QStringLiteral("LogoutButton"));
    // As the default button it also answers the Enter key.
    logout->setDefault(true);
    // The flag must be set before accept() ends the exec() in ShowModal, which reads it next.
    connect(logout, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        accept();
    });
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    // Cancel leaves m_confirmed False, as does closing the window by Escape.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(logout);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_image);
    row->addLayout(form, 1);
    row->addLayout(buttons);
}

bool DoLogout::ShowModal(DoLogoutModel& model)
{
    m_visitorName->setText(model.VisitorName);
    m_staffMember->setText(model.StaffMember);
    m_loginTime->setText(model.LoginTime);
    m_logoutTime->setText(model.LogoutTime);
    m_comment->setText(model.Comment);
    // The widget keeps its picture between uses, so a visitor without a photo needs it blanked, or
    // the previous face would remain.
    if (model.VImage.IsBlank())
        m_image->Image().Blank();
    else
        m_image->Image().SetPicture(model.VImage.Picture());
    // Reset for each showing, since a window used twice would otherwise still hold the earlier
    // confirmation.
    m_confirmed = false;
    RUtils::CentreForm(this);
    exec();
    return m_confirmed;
}

bool DoLogout::DoModal(EventData& visit)
{
    DoLogoutModel model;
    // The model calls back with itself, so the window shows what the model has filled in by then.
    return model.DoModal(visit, [this](DoLogoutModel& shown) { return ShowModal(shown); });
}
