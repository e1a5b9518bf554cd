/*
 * Turns the operator's choices into the cut-off and the flag that a purge needs. Choose works out
 * a fixed cut-off from the day given at construction, and Purge settles whether that date or the
 * typed one counts, converts it to a date serial and checks the types. The two results are meant
 * to be read only after Purge has returned true.
 */
#include "shell/PurgeLogModel.h"

#include "foundation/DateSerial.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RegionalSettings.h"
#include "visitors/LbxBAS.h"

PurgeLogModel::PurgeLogModel(const QDate& today) : m_today(today)
{
    // The default of m_chosen alone would leave m_cutOff an invalid date; going through Choose
    // sets both.
    Choose(Age::OneYear);
}

QString PurgeLogModel::PurgeQuestion(double cutOff, const VisitorLogPurgeCounts& counts)
{
    return QStringLiteral("Everything in the visitor log from before %1 will be removed: %2 visits, %3 visitors and "
                          "%4 messages. This cannot be undone.\r\n\r\nDo you want to purge the visitor log?")
        .arg(LbxBAS::FormatShortDate(cutOff))
        .arg(counts.visits)
        .arg(counts.visitors)
        .arg(counts.messages);
}

QString PurgeLogModel::DeleteVisitorsCaption()
{
    return QStringLiteral("Delete visitors who have not visited since");
}

void PurgeLogModel::Choose(Age age)
{
    m_chosen = age;
    switch (age) {
    case Age::OneMonth:
        // The shorter ages are whole weeks, 4, 13 and 26 of them, not calendar months: from 31
        // March, one month back is 3 March.
        m_cutOff = m_today.addDays(-28);
        break;
    case Age::ThreeMonths:
        m_cutOff = m_today.addDays(-91);
        break;
    case Age::SixMonths:
        m_cutOff = m_today.addDays(-182);
        break;
    case Age::OneYear:
        m_cutOff = m_today.addDays(-365);
        break;
    case Age::OlderThan:
        break;
    }
}

PurgeLogModel::ButtonStates PurgeLogModel::DoButtons(bool deleteVisitors, int selectedTypes, int typeCount)
{
    if (!deleteVisitors)
        return ButtonStates();
    // With three types, none selected gives All only, one selected gives both buttons, and three
    // selected gives None only. An empty list gives neither, since 0 equals 0.
    return ButtonStates{true, selectedTypes > 0, selectedTypes != typeCount};
}

bool PurgeLogModel::Purge(bool deleteVisitors, const QString& olderThanText, int selectedTypes)
{
    const QString title = QStringLiteral("Invalid Date");
    if (m_chosen == Age::OlderThan) {
        const std::optional<double> typed = RegionalSettings::ParseDate(olderThanText);
        if (!typed) {
            RUtils::ShowError(QStringLiteral("You must enter a valid date."), title);
            return false;
        }
        // The result is stored before the remaining checks, so it can already have changed when
        // Purge returns false.
        m_result = *typed;
        // Today at midnight is accepted; a later time of today counts as the future.
        if (*typed > DateSerial::FromDate(m_today)) {
            RUtils::ShowError(QStringLiteral("You cannot purge from a date in the future."), title);
            return false;
        }
    } else {
        m_result = DateSerial::FromDate(m_cutOff);
    }
    // The selection matters only when visitors are to be deleted; otherwise an empty one passes.
    if (deleteVisitors && selectedTypes == 0) {
        RUtils::ShowError(
            QStringLiteral("You must select at least one type of visitor that can be deleted if they have "
                           "not made any visits since the purge date. You can elect not to delete any "
                           "visitors by deselecting the check-box labeled '") +
                DeleteVisitorsCaption() + QStringLiteral("'."),
            QStringLiteral("Error"));
        return false;
    }
    m_deleteVisitors = deleteVisitors;
    return true;
}
