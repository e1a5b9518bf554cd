// The model and painter behind one report grid: the columns and the layout of the visible ones,
// the rows, the time bands, the selected row, the first row on view, the horizontal offset and
// the sort. It turns a result-set row into a ReportRow, draws the header and the rows on a
// ReportSurface, answers hit tests in the surface's twips and sorts. It runs no query: the grid
// hands it the open result set.
//
// Geometry: the header is the band from y 0 to one row height; the row at position i is drawn
// from y (i - TopRowIndex + 1) x row height; a visible column's x is its LeftEdge less the
// horizontal offset.
#pragma once

#include "database/RecordSet.h"
#include "reports/ReportDateTexts.h"
#include "reports/ReportFieldInfoList.h"
#include "reports/ReportPrinterSettings.h"
#include "reports/ReportRowList.h"
#include "reports/ReportTimeRangeList.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class ReportSurface;

class ReportContainer
{
public:
    // Sort shading: the sort column's cells in unselected rows.
    static constexpr qint32 SortShading = 240 + 256 * 240 + 65536 * 245;

    void Init(const QString& sPrimaryKey, const QString& sTimeKey);
    // Rebuilds the visible list, the visible columns' left edges and the total width.
    void CalculateVisibleHeader();
    void AddColumn(const QString& FieldName, const QString& FormattedFieldname, const QString& Displayname,
                   qint32 Width, qint16 FieldType, bool CompareOnValue, qint16 Alignment, bool Visible);
    void AddTimeRange(const QString& StartDateCode, const QString& EndDateCode, qint32 ForeColour, qint32 BackColour);
    // Resolves the bands against the moment now again and keeps the date texts made only while the
    // regional settings are those they were made in (before each load).
    void RefreshTimes(double now)
    {
        m_timeRanges.RefreshTimes(now);
        m_dateTexts.BeginLoad();
    }
    void ClearReportData();
    // Makes room for this many rows at once, before a load that knows its count.
    void ReserveRows(qint64 count);
    // A row for the result set's current row, appended without cells: its id from the key
    // column, its colours from the band of the time column. Throws LbxError for a key that is
    // not a number or a time that is not a date, and for a column the result set lacks.
    ReportRow& NewRow(const RecordSet& rs);
    // NewRow, then one cell per column of the full list from the result set's current row. The
    // row is the one the row list holds.
    ReportRow& LoadRow(const RecordSet& rs);

    const ReportFieldInfoList& FieldInfoList() const { return m_fields; }
    const ReportFieldInfoList& VisibleFieldInfoList() const { return m_visibleFields; }
    const QString& PrimaryKeyField() const { return m_primaryKey; }

    // The visible position of the column under a report x: 1 for 0, -1 beyond every column.
    qint16 FindColumnIndex(qint32 Offset) const;
    // The same for a surface x (the report x less the horizontal offset).
    qint16 FindColumnIndexFromX(qint32 X) const { return FindColumnIndex(m_horizontalOffset + X); }
    // The visible position of the first column whose right edge lies under 3 pixels from the
    // surface x; 0 when none does.
    qint16 FindResizeColumn(double X) const;

    void DrawHeader(ReportSurface& Img, qint32 LeftEdge);
    void DrawRow(ReportSurface& Img, qint32 LeftEdge, const ReportRow& row);
    // Sets the row height from the surface's font and draws the header and the rows on view;
    // nothing at all without a visible column.
    void DrawReport(ReportSurface& Img, qint32 LeftEdge);

    // 0 in the header band, the row drawn at the surface y, or -1 below the last row.
    qint32 FindRowAt(qint32 Y) const;
    qint32 FindRowWithId(qint32 Id) const;
    std::shared_ptr<ReportRow> RowByIndex(qint32 Index) const { return m_rows.Items(Index); }
    const ReportRowList& Rows() const { return m_rows; }

    qint32 TotalReportWidth() const { return m_totalWidth; }
    qint32 RowCount() const { return m_rows.Count(); }
    qint32 TopRowIndex() const { return m_topRowIndex; }
    void SetTopRowIndex(qint32 index) { m_topRowIndex = index; }
    qint32 SelectedIndex() const { return m_selectedIndex; }
    // A value above RowCount is ignored.
    void SetSelectedIndex(qint32 index);
    qint32 SingleRowHeight() const { return m_rowHeight; }
    // Row height x (Index - TopRowIndex + 1): the row's top on the surface.
    qint32 GetY(const ReportRow& row) const { return m_rowHeight * (row.Index - m_topRowIndex + 1); }

    // Sorts on a column of the full list: ascending, or the other way when it is the sort
    // column already. Equal keys keep their order; null keys come first ascending and last
    // descending. With StopFlag set the rows stay as they are, the column still becomes the
    // sort column. Fewer than 2 rows change nothing.
    void SortOn(const ReportFieldInfo& col, const bool& StopFlag);
    // Puts newly loaded rows in the kept sort's order, without changing its direction.
    void ApplyKeptSort();
    const ReportFieldInfo* SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }

    // Prints the visible columns and the rows in their current order on the current printer.
    void PrintReport(const ReportPrinterSettings& Settings) const;

    // The screen's pixel in twips, for the hit tests' pixel distances and the drawing's insets.
    void SetTwipsPerPixel(double x, double y);

private:
    // Where the key, the time and each column's value and text are in a result set's rows.
    struct FieldPositions
    {
        std::shared_ptr<const RecordSet::Columns> columns;
        int key = -1;
        int time = -1;
        std::vector<std::pair<int, int>> cells;
    };
    // Rows are made in blocks that also hold the column store of their cells: a row handed out
    // keeps its block, and so its cells, while it is held.
    struct RowBlock
    {
        std::shared_ptr<ReportCellList> cells;
        std::vector<ReportRow> rows;
    };
    const FieldPositions& PositionsIn(const RecordSet& rs);
    // The result set's field at an index, read once for each row.
    const Variant& FieldOfRow(const RecordSet& rs, int index);
    ReportRow& NewRow(const RecordSet& rs, const FieldPositions& positions);
    // Room in the current block for this many more rows, with a store of the current columns.
    void EnsureRowRoom(qint64 count);
    void Sort(const ReportFieldInfo& col, bool ascending);
    // Writes the text in the cell, centred across and down.
    static void CentreText(ReportSurface& Img, double left, double top, double width, double height,
                           const QString& text, qint32 colour);

    ReportFieldInfoList m_fields;
    ReportFieldInfoList m_visibleFields;
    ReportRowList m_rows;
    ReportTimeRangeList m_timeRanges;
    QString m_primaryKey;
    QString m_timeKey;
    qint32 m_topRowIndex = 1;
    qint32 m_selectedIndex = -1;
    qint32 m_rowHeight = 0;
    qint32 m_totalWidth = 0;
    qint32 m_horizontalOffset = 0;
    const ReportFieldInfo* m_sortColumn = nullptr;
    bool m_sortAscending = false;
    double m_twipsPerPixelX = 15;
    double m_twipsPerPixelY = 15;
    FieldPositions m_positions;
    ReportDateTexts m_dateTexts;
    std::shared_ptr<RowBlock> m_block;
    // The fields read of the row being loaded, by index: read for the row numbered m_rowStamp.
    std::vector<Variant> m_rowFields;
    std::vector<quint64> m_rowFieldStamps;
    quint64 m_rowStamp = 0;
    // One row's cells while they are made, before they join the store together.
    std::vector<const Variant*> m_cellValues;
    std::vector<QString> m_cellTexts;
};
