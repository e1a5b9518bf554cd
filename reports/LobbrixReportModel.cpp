/*
 * Loads rows from the query into the container, has the container draw them on a back buffer, and
 * turns scrolling, mouse and keys into a new offset, top row, selection, sort or column width.
 * Changes go into the container first; Repaint then draws, brings the vertical bar to the top row
 * and signals the view. Loading and larger sorts let waiting events run, during which the model
 * can be deleted or asked to load again; QPointer checks and the m_loading and m_reloadPending
 * flags deal with that. Positions are in twips, rows count from 1, and a selected index of 0 means
 * no selection.
 */
#include "reports/LobbrixReportModel.h"

#include "database/LbxDatabase.h"
#include "foundation/LbxError.h"
#include "foundation/Registry.h"
#include "foundation/Twips.h"
#include "foundation/Variant.h"
#include "rendering/FontSubstitutes.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace {

const QString WidthSection = QStringLiteral("ReportGrid");

// X of the mouse-up that ended a resize: the click that follows is ignored.
constexpr double IgnoredClick = -1000;

} // namespace

LobbrixReportModel::LobbrixReportModel(QObject* parent)
    : QObject(parent), m_surface(QSize(1, 1), Twips::PerPixelX(), Twips::PerPixelY())
{
    FontSubstitutes::Install();
    QFont font(FontSubstitutes::FaceFor(QStringLiteral("Microsoft Sans Serif")));
    font.setPointSizeF(8.25);
    m_surface.SetFont(font);
    m_container.SetTwipsPerPixel(m_surface.TwipsPerPixelX(), m_surface.TwipsPerPixelY());
    // The vertical bar's value is the number of the top row, so it starts at 1.
    m_vBar.minimum = 1;
    m_vBar.value = 1;
}

LobbrixReportModel::~LobbrixReportModel() = default;

QString LobbrixReportModel::CountText(qint32 rows)
{
    return QStringLiteral("Data in report: %1 rows").arg(rows);
}

void LobbrixReportModel::Init(const QString& SprocName, const QString& PrimaryKey, const QString& TimeField)
{
    // Starts no load, unlike SetSproc and SetQuery, so columns can still be added before the first
    // refresh.
    m_query = LbxDatabase::Instance().CreateQuery(SprocName);
    m_container.Init(PrimaryKey, TimeField);
}

void LobbrixReportModel::SetSproc(const QString& SprocName)
{
    m_query = LbxDatabase::Instance().CreateQuery(SprocName);
    RefreshReport();
    Repaint();
}

void LobbrixReportModel::SetQuery(const DBQuery& AQuery)
{
    m_query = AQuery;
    RefreshReport();
    Repaint();
}

QString LobbrixReportModel::WidthValueName(const ReportFieldInfo& column) const
{
    // In section Visitors the heading "Start Date" gives "Visitors-StartDate". AddColumn reads and
    // MouseUp saves under this name, so a change here, or to a heading, loses track of widths
    // already saved. Headings that differ only in their spaces share one width.
    QString caption = column.Displayname;
    caption.remove(u' ');
    return m_sectionName + u'-' + caption;
}

void LobbrixReportModel::AddColumn(const QString& sFieldName, const QString& sFormattedFieldname,
                                   const QString& sDisplayName, qint32 lWidth, qint16 iFieldType, bool bCompareOnValue,
                                   qint16 iAlignment, bool bVisible)
{
    qint32 width = lWidth;
    // Saved widths are looked up while the column is added, so the section name has to be set
    // before that. Without one, lWidth is used as it is. A negative saved width becomes 0.
    if (!m_sectionName.isEmpty()) {
        ReportFieldInfo named;
        named.Displayname = sDisplayName;
        width = std::max<qint32>(Registry::GetLong(WidthSection, WidthValueName(named), lWidth), 0);
    }
    m_container.AddColumn(sFieldName, sFormattedFieldname, sDisplayName, width, iFieldType, bCompareOnValue, iAlignment,
                          bVisible);
}

void LobbrixReportModel::AddTimeRange(const QString& StartDateCode, const QString& EndDateCode, qint32 ForeColour,
                                      qint32 BackColour)
{
    m_container.AddTimeRange(StartDateCode, EndDateCode, ForeColour, BackColour);
}

void LobbrixReportModel::Repaint()
{
    m_container.DrawReport(m_surface, m_offset);
    // Keys, sorts and loads move the top row; the bar follows it.
    const qint32 top = m_container.TopRowIndex();
    // Inside VScroll the bar already has the new row while the container still has the old one.
    // The flag keeps a repaint in between from setting the bar back.
    if (m_vBar.value != top && !m_settingVBar) {
        m_vBar.value = top;
        emit ScrollBarsChanged();
    }
    emit Repainted();
}

bool LobbrixReportModel::Yield()
{
    // The events that run here can be a Cancel click, another refresh or one that deletes the
    // model. After False the caller must return without touching a member.
    const QPointer<LobbrixReportModel> self(this);
    QCoreApplication::processEvents();
    return !self.isNull();
}

void LobbrixReportModel::SetPanels(bool loadPanel, bool sortPanel, bool surfaceEnabled, bool scrollBarsEnabled)
{
    m_loadPanelVisible = loadPanel;
    m_sortPanelVisible = sortPanel;
    m_surfaceEnabled = surfaceEnabled;
    m_scrollBarsEnabled = scrollBarsEnabled;
    emit PanelsChanged();
}

void LobbrixReportModel::RefreshReport()
{
    // A request during a load, from an event or a RecordLoaded handler, is only noted, and its
    // caller returns before the new rows are there. The outer call then loads again; several
    // requests during one load cost one more load.
    if (m_loading) {
        m_reloadPending = true;
        return;
    }
    do {
        // Cleared before the load, not after, so that a request made while it runs is kept.
        m_reloadPending = false;
        if (!LoadOnce())
            return;
    } while (m_reloadPending);
}

// Receives the query's rows one at a time and puts them straight into the container. It lives on
// LoadOnce's stack and keeps its own note of the model's end, so LoadOnce can still ask it when
// the model is gone.
class LobbrixReportModel::Loader final : public RowReader
{
public:
    explicit Loader(LobbrixReportModel& model) : m_model(model), m_self(&model) {}

    // True when the model went while the message loop ran: nothing of it may be touched then.
    bool ModelGone() const { return m_gone; }
    // True once the old rows have made way for the rows of this load.
    bool Begun() const { return m_begun; }

    void Begin(RecordSet&, qsizetype expectedRows) override
    {
        // The old rows stay until this point. A query that fails earlier leaves them in place, and
        // LoadOnce uses this flag to tell the two cases apart.
        m_begun = true;
        m_model.m_container.ClearReportData();
        m_model.m_container.ReserveRows(expectedRows);
        m_model.m_vBar.value = m_model.m_vBar.minimum;
        m_model.m_cancel = false;
        m_count = 0;
    }

    bool Row(RecordSet& rs) override
    {
        if (m_model.m_cancel)
            return false;
        ReportRow& row = m_model.m_container.LoadRow(rs);
        emit m_model.RecordLoaded(row, rs);
        // A RecordLoaded handler belongs to the host and may delete the model, so this is checked
        // before the next use of m_model.
        if (m_self.isNull()) {
            m_gone = true;
            return false;
        }
        ++m_count;
        // Running the message loop takes time, so it is done once per LoadYieldRows rows. A
        // smaller result shows no count, as LoadOnce cleared the text.
        if (m_count % LoadYieldRows == 0) {
            m_model.m_loadCountText = CountText(m_count);
            emit m_model.PanelsChanged();
            if (!m_model.Yield()) {
                m_gone = true;
                return false;
            }
        }
        return true;
    }

private:
    LobbrixReportModel& m_model;
    const QPointer<LobbrixReportModel> m_self;
    qint32 m_count = 0;
    bool m_gone = false;
    bool m_begun = false;
};

bool LobbrixReportModel::LoadOnce()
{
    const QPointer<LobbrixReportModel> self(this);
    Loader loader(*this);
    try {
        m_loading = true;
        m_loadCountText.clear();
        SetPanels(true, m_sortPanelVisible, false, m_scrollBarsEnabled);
        // Lets the panel appear before the query occupies the thread.
        if (!Yield())
            return false;
        m_container.CalculateVisibleHeader();
        // The time ranges are set anew for each load, from m_clock where one is given and
        // otherwise from the current time.
        m_container.RefreshTimes(m_clock ? m_clock() : ReportTimeRange::Now());
        if (!m_query)
            throw LbxError(LbxError::ObjectNotSet);
        // The rows go into the container as they are read: a result is never held whole twice.
        const bool read = m_query->ReadQuery(loader);
        // Has to come before the test of read: the throw below leads to the catch block, and the
        // normal path goes on to use members.
        if (loader.ModelGone() || self.isNull())
            return false;
        if (!read)
            throw LbxError(LbxError::ObjectNotSet);
        // Done inside the try, so that a failing sort is cleaned up like a failing read.
        m_container.ApplyKeptSort();
    } catch (...) {
        // A failed load still takes the panel away and gives the report its clicks back; it is
        // not run again.
        if (!self.isNull()) {
            // Rows read before a failure are not the report: a list of who is on site that ends
            // part-way would look whole. The grid shows none rather than some.
            if (loader.Begun() && !loader.ModelGone()) {
                m_container.ClearReportData();
                ShowFromTheTop();
            }
            m_reloadPending = false;
            m_loading = false;
            SetPanels(false, m_sortPanelVisible, true, m_scrollBarsEnabled);
        }
        throw;
    }
    m_loading = false;
    SetPanels(false, m_sortPanelVisible, true, m_scrollBarsEnabled);
    ShowFromTheTop();
    return true;
}

void LobbrixReportModel::ShowFromTheTop()
{
    // Needs the container's new row count for the bar's range. Nothing is drawn here: SetSproc,
    // SetQuery and UpdateAll repaint once the load is over.
    SetupScrollBars();
    m_container.SetTopRowIndex(1);
    m_container.SetSelectedIndex(0);
}

void LobbrixReportModel::UpdateAll(bool PreserveCurrentRow)
{
    // The row is remembered by its id because its position can change. If row 12 has id 340 and
    // that id comes back as row 9, row 9 is selected. If the id is gone, nothing is selected.
    qint32 keptId = 0;
    if (PreserveCurrentRow && m_container.SelectedIndex() > 0)
        keptId = m_container.RowByIndex(m_container.SelectedIndex())->RowId();
    const QPointer<LobbrixReportModel> self(this);
    RefreshReport();
    if (self.isNull())
        return;
    if (keptId != 0) {
        const qint32 position = m_container.FindRowWithId(keptId);
        if (position > 0) {
            m_container.SetSelectedIndex(position);
            if (position < m_container.TopRowIndex())
                m_container.SetTopRowIndex(position);
        }
    }
    Repaint();
}

void LobbrixReportModel::HideCurrentRecord()
{
    if (m_container.SelectedIndex() == 0)
        return;
    m_container.SetSelectedIndex(0);
    Repaint();
}

void LobbrixReportModel::SetupScrollBars()
{
    const double pictureWidth = m_surface.Width();
    const double pictureHeight = m_surface.Height();
    // One line is taken off for the headings: a picture of 4500 twips with a text height of 195
    // gives 23.08 - 1, so 22 rows to a page. In a picture too low for a row the last page size
    // stays.
    const qint32 pageRows = qint32(RoundHalfEven(pictureHeight / m_surface.TextHeight(QStringLiteral("Xg")) - 1));
    const qint32 total = m_container.TotalReportWidth();
    if (pictureWidth >= total) {
        m_hBar.enabled = false;
    } else {
        m_hBar.enabled = true;
        // The horizontal bar counts steps of HorizontalStep twips, not twips, and covers just the
        // part of the report that does not fit the picture.
        m_hBar.maximum = qint32(RoundHalfEven((total - pictureWidth) / HorizontalStep));
        m_hBar.smallChange = 1;
    }
    m_hBar.largeChange = qint32(RoundHalfEven(pictureWidth / HorizontalStep));
    if (pageRows > 0)
        m_vBar.largeChange = pageRows;
    m_vBar.maximum = m_container.RowCount();
    emit ScrollBarsChanged();
}

void LobbrixReportModel::Resize(QSize picturePixels, double controlHeight, double horizontalBarHeight)
{
    // The surface comes first, since SetupScrollBars measures it.
    m_surface.Resize(picturePixels);
    m_controlHeight = controlHeight;
    m_horizontalBarHeight = horizontalBarHeight;
    SetupScrollBars();
    Repaint();
}

void LobbrixReportModel::HorizontalBarMoved(qint32 value)
{
    // The value is stored without ScrollBarsChanged, as the view's bar is already there; HScroll
    // without an argument then reads it.
    m_hBar.value = value;
    HScroll();
}

void LobbrixReportModel::VerticalBarMoved(qint32 value)
{
    m_vBar.value = value;
    VScroll();
}

void LobbrixReportModel::HScroll(std::optional<qint32> Value)
{
    // A view may answer ScrollBarsChanged by reporting its bar as moved. The flag ends that second
    // call, so the report does not scroll twice.
    if (m_settingHBar)
        return;
    qint64 offset = qint64(HorizontalStep) * m_hBar.value;
    // Value is in twips and the bar in steps, so the bar gets the nearest step while the offset
    // keeps the exact value.
    if (Value) {
        const qint32 barValue = qint32(RoundHalfEven(*Value / double(HorizontalStep)));
        if (barValue != m_hBar.value) {
            m_settingHBar = true;
            m_hBar.value = barValue;
            emit ScrollBarsChanged();
            m_settingHBar = false;
        }
        offset = *Value;
    }
    const qint32 total = m_container.TotalReportWidth();
    if (offset > m_surface.Width() + total)
        offset = qint64(total - m_surface.Width());
    if (offset != m_offset) {
        m_offset = qint32(offset);
        Repaint();
    }
}

void LobbrixReportModel::VScroll(std::optional<qint32> Value)
{
    if (m_container.RowCount() == 0 || m_settingVBar)
        return;
    // Without Value the row is the one VerticalBarMoved has just stored. With it, the bar is
    // brought along first, under the flag that keeps its echo out.
    qint32 top = m_vBar.value;
    if (Value) {
        if (*Value != m_vBar.value) {
            m_settingVBar = true;
            m_vBar.value = *Value;
            emit ScrollBarsChanged();
            m_settingVBar = false;
        }
        top = *Value;
    }
    if (top != m_container.TopRowIndex()) {
        m_container.SetTopRowIndex(top);
        Repaint();
    }
}

std::optional<LobbrixReportModel::RowPosition> LobbrixReportModel::FindRowPosition(const ReportRow& row) const
{
    // Looked up by id, so the caller's row need not be the container's own object. A row that is
    // not in the report, is above the top row or starts below the control gives no position.
    const qint32 position = m_container.FindRowWithId(row.RowId());
    if (position <= 0)
        return std::nullopt;
    RowPosition where;
    where.X = 0;
    where.w = m_surface.Width();
    where.h = m_container.SingleRowHeight();
    where.Y = m_container.GetY(*m_container.RowByIndex(position));
    // Against the control's inner height: a row under the horizontal bar still counts as shown.
    if (position < m_container.TopRowIndex() || where.Y >= m_controlHeight)
        return std::nullopt;
    return where;
}

void LobbrixReportModel::SortOn(const ReportFieldInfo& col)
{
    // A Cancel left over from an earlier load or sort would otherwise count for this one.
    m_cancel = false;
    const bool showPanel = m_container.RowCount() > SortPanelRows;
    if (showPanel) {
        m_sortCountText = CountText(m_container.RowCount());
        SetPanels(m_loadPanelVisible, true, false, false);
        // Lets the panel appear before the sort starts. Up to SortPanelRows rows, the sort begins
        // without a panel and without running events here.
        if (!Yield())
            return;
    }
    m_container.SortOn(col, m_cancel);
    // The selection is a position, and after the sort another row may stand there, so it is
    // dropped.
    m_container.SetTopRowIndex(1);
    m_container.SetSelectedIndex(0);
    if (showPanel)
        SetPanels(m_loadPanelVisible, false, true, true);
    Repaint();
}

qint32 LobbrixReportModel::DraggedWidth(double X) const
{
    const ReportFieldInfo& column = *m_container.VisibleFieldInfoList().Items(m_resizeColumn);
    // X is measured on the picture, and adding the offset gives the place in the report: X 2400,
    // offset 600 and a left edge of 1800 make a width of 1200. Less than a pixel, or a drag past
    // the left edge, gives 0.
    const qint32 width = qint32(RoundHalfEven(X + m_offset - column.LeftEdge));
    return width < m_surface.TwipsPerPixelX() ? 0 : width;
}

void LobbrixReportModel::MouseDown(Qt::MouseButton, double X, double Y)
{
    if (Y >= m_container.SingleRowHeight())
        return;
    // A press away from a draggable edge changes nothing yet; sorting waits for Click after the
    // release.
    const qint16 column = m_container.FindResizeColumn(X);
    if (column > 0) {
        m_resizing = true;
        m_resizeColumn = column;
        m_resizeStartWidth = m_container.VisibleFieldInfoList().Items(column)->Width;
    }
}

void LobbrixReportModel::MouseMove(double X, double Y)
{
    if (m_resizing) {
        // The column follows the mouse while it is dragged, but the width is saved only on
        // release. The header is recalculated before drawing, because the widths have changed.
        m_container.VisibleFieldInfoList().Items(m_resizeColumn)->Width = DraggedWidth(X);
        m_container.CalculateVisibleHeader();
        Repaint();
        return;
    }
    m_sizingPointer = Y < m_container.SingleRowHeight() && m_container.FindResizeColumn(X) > 0;
}

void LobbrixReportModel::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double X, double Y)
{
    if (m_resizing) {
        m_resizing = false;
        ReportFieldInfo& column = *m_container.VisibleFieldInfoList().Items(m_resizeColumn);
        column.Width = DraggedWidth(X);
        // Without a section name there is nothing to save the width under, so it lasts only as
        // long as the column.
        if (!m_sectionName.isEmpty())
            Registry::SaveLong(WidthSection, WidthValueName(column), Variant(column.Width));
        m_container.CalculateVisibleHeader();
        SetupScrollBars();
        Repaint();
        // The picture calls Click after this release too; the negative X makes Click return, so a
        // resize does not also sort.
        m_mouseX = IgnoredClick;
        return;
    }
    // Click and DoubleClick are given no position or button and work from these values.
    m_mouseX = X;
    m_mouseY = Y;
    m_mouseButton = button;
    m_mouseShift = shift;
}

void LobbrixReportModel::SelectAndRaise(qint32 position, Qt::MouseButton button, bool doubleClick)
{
    m_container.SetSelectedIndex(position);
    // The row is drawn as selected before the host hears of it, since a handler may take long. The
    // signal comes last and no member is used after it, so the handler may also delete the model.
    Repaint();
    ReportRow& row = *m_container.RowByIndex(position);
    if (doubleClick)
        emit RecordDoubleClick(row);
    else if (button == Qt::LeftButton)
        emit RecordSelected(row);
    else
        emit RecordRightClick(row);
}

void LobbrixReportModel::Click()
{
    if (m_mouseX < 0 || m_mouseY < 0)
        return;
    // The host hears of the heading click before the order changes. A column of -1 means that the
    // click met no heading, and nothing is sorted.
    if (m_mouseY < m_container.SingleRowHeight()) {
        const qint16 column = m_container.FindColumnIndexFromX(qint32(m_mouseX));
        if (column != -1) {
            ReportFieldInfo& clicked = *m_container.VisibleFieldInfoList().Items(column);
            const QPointer<LobbrixReportModel> self(this);
            emit ColumnClicked(clicked);
            if (self.isNull())
                return;
            SortOn(clicked);
        }
    }
    const qint32 position = m_container.FindRowAt(qint32(m_mouseY));
    if (position > 0)
        SelectAndRaise(position, m_mouseButton, false);
}

void LobbrixReportModel::DoubleClick()
{
    // Uses the position and button of the first click's release, the last ones stored.
    const qint32 position = m_container.FindRowAt(qint32(m_mouseY));
    if (position > 0)
        SelectAndRaise(position, m_mouseButton, true);
}

void LobbrixReportModel::KeyUp(int key)
{
    // Keys reach the control even while the picture is disabled, so a running load is tested for
    // here.
    if (m_loading)
        return;
    const qint32 selected = m_container.SelectedIndex();
    const qint32 top = m_container.TopRowIndex();
    if (key == Qt::Key_Up) {
        // Covers both no selection (0) and the first row (1).
        if (selected < 2)
            return;
        m_container.SetSelectedIndex(selected - 1);
        if (selected - 1 < top)
            m_container.SetTopRowIndex(selected - 1);
        Repaint();
    } else if (key == Qt::Key_Down) {
        // With nothing selected, Down goes to row 1; on the last row the selection stays.
        if (selected < m_container.RowCount())
            m_container.SetSelectedIndex(std::max(selected, 0) + 1);
        const qint32 now = m_container.SelectedIndex();
        const double rowHeight = std::max(m_container.SingleRowHeight(), 1);
        // The rows in view are what is left after the bar and two row heights. A control of 6000,
        // a bar of 255 and rows of 195 leave 5355, or 27.46 rows. With top row 1, row 28 still
        // fits (28.46 > 28); row 29 does not, and the top becomes 29 - 14 = 15, which puts the
        // selection near the middle. The row height is at least 1, so the division cannot be by
        // zero.
        const double space = m_controlHeight - (m_horizontalBarHeight + 2 * rowHeight);
        const double spaceRows = space / rowHeight;
        if (now >= top && spaceRows + top <= now)
            m_container.SetTopRowIndex(now - qint32(RoundHalfEven(spaceRows / 2)));
        else if (now < top)
            m_container.SetTopRowIndex(now);
        Repaint();
    }
}
