// The smallest set-up of a new site: the company's name and a supervisor account with a password,
// so that someone can sign on and administer the site. The set-up does not end without such an
// account unless the operator declines to make one; each time an answer leaves none, it says why
// and asks whether to try again. An empty company name leaves the set-up unfinished (it runs
// again at the next start), but the account is still asked for.
#pragma once

#include "shell/FirstRunSetup.h"

#include <QString>

class InputBox;

class BasicFirstRunSetup : public FirstRunSetup
{
public:
    explicit BasicFirstRunSetup(InputBox& input) : m_input(input) {}

    bool DoModal(LbxDatabase& database) override;

    // True when some supervisor account exists. The set-up makes accounts only with a password,
    // and the database signs a supervisor on only with one.
    static bool HasSupervisor();

private:
    QString AskCompanyName();
    bool MakeSupervisor();

    InputBox& m_input;
};
