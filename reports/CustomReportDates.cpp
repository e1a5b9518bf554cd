/*
 * Puts two calendars side by side in a modal dialog. A pick in a calendar is copied into the model
 * at once through selectionChanged; OK asks the model whether the days will do, and Cancel, Esc or
 * the close box end in reject, which takes the confirmation back. DoModal opens the model, then
 * sets the calendars from it, and takes the outcome from the model rather than from what exec
 * returns.
 */
#include "reports/CustomReportDates.h"

#include "foundation/PlainText.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QCalendarWidget* AddCalendar(QGridLayout* grid, int column, const QString& labelName, const QString& caption,
                             const QString& name, const QDate& minimum, QWidget* parent)
{
    auto* label = PlainLabel(caption, parent);
    label->setObjectName(labelName);
    auto* calendar = new QCalendarWidget(parent);
    calendar->setObjectName(name);
    calendar->setDateRange(minimum, CustomReportDatesModel::Maximum());
    // The calendar's year box only turns its page to the typed year; the operator means the date
    // in that year, also when Enter then closes the dialog.
    if (auto* year = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"))) {
        // With 15 March 2024 selected and 2021 typed, the difference of -3 years gives 15 March
        // 2021. From 29 February, addYears goes to the 28th in a year without that day.
        QObject::connect(year, &QSpinBox::editingFinished, calendar, [calendar, year] {
            const QDate selected = calendar->selectedDate();
            calendar->setSelectedDate(selected.addYears(year->value() - selected.year()));
        });
    }
    grid->addWidget(label, 0, column);
    grid->addWidget(calendar, 1, column);
    return calendar;
}

} // namespace

CustomReportDates::CustomReportDates(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CustomReportDates"));
    setWindowTitle(QStringLiteral("Custom Report Dates"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_startDate = AddCalendar(grid, 0, QStringLiteral("Label1"), QStringLiteral("Start Date"),
                              QStringLiteral("StartDate"), CustomReportDatesModel::StartMinimum(), this);
    m_endDate = AddCalendar(grid, 1, QStringLiteral("Label2"), QStringLiteral("End Date"), QStringLiteral("EndDate"),
                            CustomReportDatesModel::EndMinimum(), this);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* okay = new QPushButton(QStringLiteral("OK"), this);
    okay->setObjectName(QStringLiteral("Okay"));
    okay->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(okay);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_startDate, &QCalendarWidget::selectionChanged, this,
            [this] { m_model.SetStartDate(m_startDate->selectedDate()); });
    connect(m_endDate, &QCalendarWidget::selectionChanged, this,
            [this] { m_model.SetEndDate(m_endDate->selectedDate()); });
    // A refusal leaves the dialog open with both picks as they were. accept does not raise
    // rejected, so the confirmation is still there when DoModal reads it.
    connect(okay, &QPushButton::clicked, this, [this] {
        if (m_model.Okay())
            accept();
    });
    // Esc and the window's close box come here too.
    connect(this, &QDialog::rejected, this, [this] { m_model.Cancel(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CustomReportDates::DoModal(double& ReportStartDate, double& ReportEndDate)
{
    // Open has to come first: it moves the period into range and fills the model. Setting a
    // calendar to the day it already shows raises no signal, so the calendars could not be relied
    // on to fill the model.
    m_model.Open(ReportStartDate, ReportEndDate);
    m_startDate->setSelectedDate(m_model.StartDate());
    m_endDate->setSelectedDate(m_model.EndDate());
    exec();
    return m_model.Result(ReportStartDate, ReportEndDate);
}
