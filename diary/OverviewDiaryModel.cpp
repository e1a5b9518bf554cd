#include "diary/OverviewDiaryModel.h"

#include <QLocale>

void OverviewDiaryModel::Shown(const QDateTime& date)
{
    m_date = date;
    m_month = date.date().month();
    m_scroller = m_month;
}

QString OverviewDiaryModel::Caption() const
{
    return QLocale(QLocale::English).toString(m_date.date(), QStringLiteral("MMMM yyyy"));
}

std::optional<QDateTime> OverviewDiaryModel::ScrollBy(int step)
{
    const int value = m_scroller + step;
    // Past either end of the year the date moves by a month and the bar follows it round.
    if (value < ScrollerMin || value > ScrollerMax)
        return m_date.addMonths(value < ScrollerMin ? -1 : 1);
    return ScrollerChanged(value);
}

std::optional<QDateTime> OverviewDiaryModel::ScrollerChanged(int value)
{
    m_scroller = value;
    if (value == m_month)
        return std::nullopt;
    return m_date.addMonths(value - m_date.date().month());
}
