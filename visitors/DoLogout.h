// The sign-out window "Log-out Visitor" for one visit that belongs to no group. What it shows and
// does is DoLogoutModel's.
#pragma once

#include "visitors/DoLogoutModel.h"

#include <QDialog>

class QLabel;
class QorImageWidget;

class DoLogout : public QDialog
{
public:
    explicit DoLogout(QWidget* parent = nullptr);

    // Shows the visit and signs it out when the operator confirms; True when the visit is out.
    bool DoModal(EventData& visit);
    // The model's modal step: fills the window, shows it and answers whether "Log-out" was pressed.
    bool ShowModal(DoLogoutModel& model);

private:
    QLabel* m_visitorName;
    QLabel* m_staffMember;
    QLabel* m_loginTime;
    QLabel* m_logoutTime;
    QLabel* m_comment;
    QorImageWidget* m_image;
    bool m_confirmed = false;
};
