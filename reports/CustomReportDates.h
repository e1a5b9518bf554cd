// The modal dialog "Custom Report Dates": a calendar for the first day of the report period, one
// for the last, OK and Cancel. CustomReportDatesModel decides; the dialog copies the picked days
// into it and closes when it says so.
#pragma once

#include "reports/CustomReportDatesModel.h"

#include <QDialog>

class QCalendarWidget;

class CustomReportDates : public QDialog
{
public:
    explicit CustomReportDates(QWidget* parent = nullptr);

    // The period start and end (exclusive) as date serials, by reference. Returns True with the
    // new period in them when the user confirmed; False when cancelled. A period the calendars
    // cannot show is moved into their range in the variables either way.
    bool DoModal(double& ReportStartDate, double& ReportEndDate);

private:
    CustomReportDatesModel m_model;
    QCalendarWidget* m_startDate;
    QCalendarWidget* m_endDate;
};
