// The car-registration search "Search for Car Registration" without its widgets: as the operator
// types the beginning of a registration, the grid lists the visitors and the members of staff
// whose car registration begins with it, a signed-in visitor with the host. The rows are keyed on
// RowKey, unique per row, so a visitor and a member of staff with the same id are two rows.
#pragma once

#include "reports/ReportParameters.h"

#include <QString>

class LobbrixReportModel;

class SearchCarRegModel
{
public:
    // A registration is searched with at most this many characters, and only from this many.
    static constexpr int SearchLength = 8;
    static constexpr int MinimumLength = 2;

    // Where the resize puts the grid and the Done button, in twips.
    struct Placement
    {
        qint32 gridWidth = 0;
        qint32 gridHeight = 0;
        qint32 doneLeft = 0;
    };
    static Placement PlacementFor(qint32 windowWidth, qint32 windowHeight);

    explicit SearchCarRegModel(LobbrixReportModel& grid) : m_grid(grid) {}

    // Sets the grid up, its staff columns under the site's terms, and runs the empty search.
    void Load(const QString& memberOfStaffCaption, const QString& departmentCaption);
    // The registration box changed: a text of at least MinimumLength characters searches; a
    // shorter one leaves the grid as it is.
    void TextChanged(const QString& text);
    const ReportParameters& Report() const { return m_report; }

private:
    void RefreshReport();

    LobbrixReportModel& m_grid;
    ReportParameters m_report;
    QString m_text;
};
