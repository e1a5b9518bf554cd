// The first-run set-up of a new site, which the start-up runs while the site-wide setting
// "CompanyName" is empty: the program's is the setup wizard (SetupWizard).
#pragma once

class LbxDatabase;

class FirstRunSetup
{
public:
    virtual ~FirstRunSetup() = default;

    // True when the set-up was finished; the start-up goes on either way, and an unfinished
    // set-up runs again at the next start.
    virtual bool DoModal(LbxDatabase& database) = 0;
};
