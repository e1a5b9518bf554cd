/*
 * Holds the picked days and the confirmation between Open and Result, turning the exclusive period
 * end into a last day and back.
 */
#include "reports/CustomReportDatesModel.h"

#include "foundation/DateSerial.h"
#include "foundation/RUtilsMessages.h"

#include <algorithm>

void CustomReportDatesModel::Open(double& reportStart, double& reportEnd)
{
    m_confirmed = false;
    reportStart = std::max(reportStart, DateSerial::FromDate(StartMinimum()));
    reportEnd = std::min(reportEnd, DateSerial::FromDate(Maximum()));
    SetStartDate(DateSerial::ToDate(reportStart));
    // An end of 1 May is shown as 30 April, and Result adds the day again. The setters then clamp
    // once more, which catches a start past the maximum or an end before the minimum.
    SetEndDate(DateSerial::ToDate(reportEnd - 1));
}

void CustomReportDatesModel::SetStartDate(const QDate& day)
{
    m_start = std::clamp(day, StartMinimum(), Maximum());
}

void CustomReportDatesModel::SetEndDate(const QDate& day)
{
    m_end = std::clamp(day, EndMinimum(), Maximum());
}

bool CustomReportDatesModel::Okay()
{
    // Equal days pass: they make a period of one day.
    if (m_start <= m_end) {
        m_confirmed = true;
        return true;
    }
    RUtils::ShowInfo(QStringLiteral("You have not selected a start and end date"), QStringLiteral("Note"));
    return false;
}

bool CustomReportDatesModel::Result(double& reportStart, double& reportEnd) const
{
    if (m_confirmed) {
        reportStart = DateSerial::FromDate(m_start);
        reportEnd = DateSerial::FromDate(m_end.addDays(1));
    }
    return m_confirmed;
}
