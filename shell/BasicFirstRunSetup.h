// The smallest set-up of a new site: the company's name and, on a database without any operator
// account, the first account, made a supervisor so that someone can administer the site.
#pragma once

#include "shell/FirstRunSetup.h"

class InputBox;

class BasicFirstRunSetup : public FirstRunSetup
{
public:
    explicit BasicFirstRunSetup(InputBox& input) : m_input(input) {}

    bool DoModal(LbxDatabase& database) override;

private:
    InputBox& m_input;
};
