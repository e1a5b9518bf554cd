// Prints a report as a ruled table on the program's current printer, in landscape across the
// whole printable area: on the first page an optional title and the row count, then a shaded
// header row and one boxed row per report row, a header row at the top of every later page and
// optionally "Page n" at every foot. A row is never split across pages and no empty page is
// printed after the last row.
//
// Columns whose widths sum to 0 are refused before the document opens (LbxError, division by
// zero); any failure while printing throws the document away unsent and goes to the caller.
#pragma once

#include "reports/ReportFieldInfoList.h"
#include "reports/ReportPrinterSettings.h"
#include "reports/ReportRowList.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

class Printer;
class QPainter;

class ReportPrinter
{
public:
    // PrintFieldList: the columns to print in order; AllFields: the report's full column list,
    // where each column's position is that of its cells in the rows.
    void PrintReport(const ReportFieldInfoList& PrintFieldList, const ReportRowList& Rows,
                     const ReportPrinterSettings& Settings, const ReportFieldInfoList& AllFields);

private:
    enum class Placement
    {
        Left,
        Centred,
        Right,
    };
    struct ColumnLayout
    {
        double left = 0;
        double right = 0;
        double width = 0;
    };

    void Print(const ReportFieldInfoList& PrintFieldList, const ReportRowList& Rows,
               const ReportPrinterSettings& Settings, const ReportFieldInfoList& AllFields);
    QPainter& Painter();
    void SetFont(double pointSize, bool bold);
    double TextWidth(const QString& text);
    double TextHeight(const QString& text);
    void PlaceText(const QString& text, double x, double y, double w, double h, Placement placement);
    // A cell filled with the colour and outlined in black.
    void DrawBox(const ColumnLayout& column, double y, double h, const QColor& fill);

    Printer* m_printer = nullptr;
    QFont m_font;
    double m_inset = 0;
    double m_millimetre = 0;
    std::vector<ColumnLayout> m_columns;
};
