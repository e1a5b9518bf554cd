// The state and decisions of the report grid, without a window: the query and the loading of
// its rows, the back buffer the report is drawn into, the scroll bars' values, the mouse's column
// resizing, clicks and keys, the column-width store and the status panels. LobbrixReport shows
// what this holds and copies the user's mouse, keys and scrolling into it.
//
// Loading and sorting let the message loop run (every 32 rows, and before a sort of more than 100
// rows) so that their Cancel buttons work. A load asked for while one runs is not started inside
// it: it runs once when the running one ends. Rows are counted in 32 bits throughout.
//
// Lengths are twips: mouse positions on the report picture, the control's heights.
#pragma once

#include "database/DBQuery.h"
#include "reports/ReportContainer.h"
#include "reports/ReportSurface.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class LobbrixReportModel : public QObject
{
    Q_OBJECT

public:
    struct ScrollBar
    {
        qint32 minimum = 0;
        qint32 maximum = 0;
        qint32 value = 0;
        qint32 smallChange = 1;
        qint32 largeChange = 1;
        bool enabled = true;
    };
    struct RowPosition
    {
        double X = 0;
        double Y = 0;
        double w = 0;
        double h = 0;
    };

    static constexpr qint32 DefaultBackColour = qint32(0x80000005u);
    // The horizontal bar moves the report in steps of this many twips.
    static constexpr qint32 HorizontalStep = 10;
    // Sorts of more rows than this show the sorting panel.
    static constexpr qint32 SortPanelRows = 100;
    static constexpr qint32 LoadYieldRows = 32;

    explicit LobbrixReportModel(QObject* parent = nullptr);
    ~LobbrixReportModel() override;

    // The query becomes a call of the stored procedure; loads nothing.
    void Init(const QString& SprocName, const QString& PrimaryKey, const QString& TimeField = QString());
    void SetSproc(const QString& SprocName);
    void SetQuery(const DBQuery& AQuery);
    // With a SectionName, the width the user last gave the column replaces lWidth.
    void AddColumn(const QString& sFieldName, const QString& sFormattedFieldname, const QString& sDisplayName,
                   qint32 lWidth, qint16 iFieldType, bool bCompareOnValue, qint16 iAlignment, bool bVisible = true);
    void AddTimeRange(const QString& StartDateCode, const QString& EndDateCode, qint32 ForeColour,
                      qint32 BackColour = DefaultBackColour);
    void Repaint();
    // Runs the query and loads its rows (in the kept sort's order); does not repaint. Errors go
    // to the caller: a failed query throws LbxError (object not set), a missing column the
    // result set's error; the rows loaded so far stay.
    void RefreshReport();
    void UpdateAll(bool PreserveCurrentRow = false);
    // No row is highlighted any more; the rows, their order and the scroll position stay.
    void HideCurrentRecord();
    void HScroll(std::optional<qint32> Value = std::nullopt);
    void VScroll(std::optional<qint32> Value = std::nullopt);
    // Where the row is drawn; nothing when it is above the top row or its top is below the
    // control's inner height.
    std::optional<RowPosition> FindRowPosition(const ReportRow& row) const;
    void SortOn(const ReportFieldInfo& col);
    qint32 RowCount() const { return m_container.RowCount(); }
    QString SectionName() const { return m_sectionName; }
    void SetSectionName(const QString& name) { m_sectionName = name; }
    void PrintReport(const ReportPrinterSettings& Settings) const { m_container.PrintReport(Settings); }
    qint32 SelectedIndex() const { return m_container.SelectedIndex(); }
    // The moment (a date serial) that the time bands are resolved against at each load; the
    // clock until set.
    void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }

    ReportContainer& Container() { return m_container; }
    const ReportContainer& Container() const { return m_container; }

    // What the control copies in: the report picture's size in pixels, the control's inner
    // height and the horizontal bar's height (twips), the bars' positions, mouse and keys.
    void Resize(QSize picturePixels, double controlHeight, double horizontalBarHeight);
    void HorizontalBarMoved(qint32 value);
    void VerticalBarMoved(qint32 value);
    void MouseDown(Qt::MouseButton button, double X, double Y);
    void MouseMove(double X, double Y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double X, double Y);
    void Click();
    void DoubleClick();
    void KeyUp(int key);
    // Either Cancel button: the running load stops after its row, a sort does not start.
    void Cancel() { m_cancel = true; }

    // What the control shows.
    const QImage& Picture() const { return m_surface.Image(); }
    const ScrollBar& HorizontalBar() const { return m_hBar; }
    const ScrollBar& VerticalBar() const { return m_vBar; }
    bool SizingPointer() const { return m_sizingPointer; }
    bool SurfaceEnabled() const { return m_surfaceEnabled; }
    bool ScrollBarsEnabled() const { return m_scrollBarsEnabled; }
    bool LoadPanelVisible() const { return m_loadPanelVisible; }
    QString LoadCountText() const { return m_loadCountText; }
    bool SortPanelVisible() const { return m_sortPanelVisible; }
    QString SortCountText() const { return m_sortCountText; }
    qint32 HorizontalOffset() const { return m_offset; }
    double TwipsPerPixelX() const { return m_surface.TwipsPerPixelX(); }
    double TwipsPerPixelY() const { return m_surface.TwipsPerPixelY(); }

    // "Data in report: " with the count and " rows".
    static QString CountText(qint32 rows);

signals:
    void RecordSelected(ReportRow& row);
    void RecordDoubleClick(ReportRow& row);
    void RecordRightClick(ReportRow& row);
    // After each row is built, with the result set still on its row: the host may read more of
    // it and recolour the row.
    void RecordLoaded(ReportRow& row, RecordSet& resultSet);
    void ColumnClicked(ReportFieldInfo& column);
    void Repainted();
    void ScrollBarsChanged();
    void PanelsChanged();

private:
    // Takes the query's rows into the container as they are read.
    class Loader;

    // One run of the query; False when this object went while the message loop ran.
    bool LoadOnce();
    // Lets the message loop run; False when this object went meanwhile.
    bool Yield();
    void SetupScrollBars();
    // The scroll bars for the rows loaded, the first row at the top and the selection reset.
    void ShowFromTheTop();
    void SetPanels(bool loadPanel, bool sortPanel, bool surfaceEnabled, bool scrollBarsEnabled);
    QString WidthValueName(const ReportFieldInfo& column) const;
    // The width a resize drag gives its column at the report x.
    qint32 DraggedWidth(double X) const;
    void SelectAndRaise(qint32 position, Qt::MouseButton button, bool doubleClick);

    ReportContainer m_container;
    ReportSurface m_surface;
    std::optional<DBQuery> m_query;
    std::function<double()> m_clock;
    QString m_sectionName;
    qint32 m_offset = 0;
    ScrollBar m_hBar;
    ScrollBar m_vBar;
    double m_controlHeight = 0;
    double m_horizontalBarHeight = 0;

    double m_mouseX = 0;
    double m_mouseY = 0;
    Qt::MouseButton m_mouseButton = Qt::NoButton;
    Qt::KeyboardModifiers m_mouseShift;
    bool m_resizing = false;
    qint16 m_resizeColumn = 0;
    qint32 m_resizeStartWidth = 0;
    bool m_sizingPointer = false;

    bool m_cancel = false;
    bool m_loading = false;
    bool m_reloadPending = false;
    bool m_settingHBar = false;
    bool m_settingVBar = false;

    bool m_surfaceEnabled = true;
    bool m_scrollBarsEnabled = true;
    bool m_loadPanelVisible = false;
    bool m_sortPanelVisible = false;
    QString m_loadCountText;
    QString m_sortCountText;
};
