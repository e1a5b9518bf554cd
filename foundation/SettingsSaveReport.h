// Who tells the operator that a setting could not be saved: the settings store, once per file and
// naming it (Registry), unless a caller that reports the failure in its own words (what was not
// applied) holds a CallerReports while it saves.
#pragma once

namespace SettingsSaveReport {

class CallerReports
{
public:
    CallerReports();
    ~CallerReports();
    CallerReports(const CallerReports&) = delete;
    CallerReports& operator=(const CallerReports&) = delete;
};

// True while a CallerReports lives.
bool CallerIsReporting();

} // namespace SettingsSaveReport
