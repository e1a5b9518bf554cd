// The choices of the purge window, without its widgets: the cut-off date (a fixed age or a typed
// date), whether idle visitors of chosen types go too, the enabled states of the type list and
// its buttons, and the checks of Purge with their messages.
#pragma once

#include "database/VisitorLogPurge.h"

#include <QDate>
#include <QString>

class PurgeLogModel
{
public:
    enum class Age
    {
        OneMonth,
        ThreeMonths,
        SixMonths,
        OneYear,
        OlderThan,
    };

    // Opens with "Older than one year" chosen.
    explicit PurgeLogModel(const QDate& today);

    // A fixed age sets the cut-off to today minus 28, 91, 182 or 365 days; OlderThan leaves it
    // to the typed date.
    void Choose(Age age);
    Age Chosen() const { return m_chosen; }
    QDate FixedCutOff() const { return m_cutOff; }

    struct ButtonStates
    {
        bool typeList = false;
        bool selectNone = false;
        bool selectAll = false;
    };
    static ButtonStates DoButtons(bool deleteVisitors, int selectedTypes, int typeCount);

    // The checks of Purge; False after the message, the choices kept. Afterwards
    // ModalDialogResult() holds the cut-off (a date serial) and PurgeDeleteVisitors() the flag.
    bool Purge(bool deleteVisitors, const QString& olderThanText, int selectedTypes);
    double ModalDialogResult() const { return m_result; }
    bool PurgeDeleteVisitors() const { return m_deleteVisitors; }

    static QString DeleteVisitorsCaption();
    // The question asked before anything is removed: the cut-off and what will go.
    static QString PurgeQuestion(double cutOff, const VisitorLogPurgeCounts& counts);

private:
    QDate m_today;
    QDate m_cutOff;
    Age m_chosen = Age::OneYear;
    double m_result = 0;
    bool m_deleteVisitors = false;
};
