/*
 * Counts the living CallerReports objects, so with nested ones CallerIsReporting stays true until
 * the last is destroyed.
 */
#include "foundation/SettingsSaveReport.h"

namespace SettingsSaveReport {

namespace {

int g_callersReporting = 0;

} // namespace

CallerReports::CallerReports()
{
    ++g_callersReporting;
}

CallerReports::~CallerReports()
{
    --g_callersReporting;
}

bool CallerIsReporting()
{
    return g_callersReporting > 0;
}

} // namespace SettingsSaveReport
