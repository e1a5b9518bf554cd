#include "reports/ReportContainer.h"

#include "foundation/Variant.h"
#include "reports/ReportPrinter.h"
#include "reports/ReportSurface.h"
#include "reports/SortArrows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr qint32 WindowBackground = qint32(0x80000005u);
constexpr qint32 WindowText = qint32(0x80000008u);
constexpr qint32 Highlight = qint32(0x8000000du);
constexpr qint32 HighlightText = qint32(0x8000000eu);
constexpr qint32 ButtonFace = qint32(0x8000000fu);
constexpr qint32 Highlight3D = qint32(0x80000014u);
constexpr qint32 DarkShadow3D = qint32(0x80000015u);

// Resize edges are found this many pixels either side, exclusive.
constexpr double ResizeReachPixels = 3;

enum class KeyKind
{
    Null,
    Number, // numbers, dates, truth values and the empty value
    Text,
    Other,
};

KeyKind KindOf(const Variant& key)
{
    if (key.IsNull())
        return KeyKind::Null;
    if (key.IsString())
        return KeyKind::Text;
    if (key.IsNumeric() || key.IsDate() || key.IsBoolean() || key.IsEmpty())
        return KeyKind::Number;
    return KeyKind::Other;
}

} // namespace

void ReportContainer::Init(const QString& sPrimaryKey, const QString& sTimeKey)
{
    m_primaryKey = sPrimaryKey;
    m_timeKey = sTimeKey;
    m_timeRanges.AddDefaultRange();
    m_topRowIndex = 1;
    m_selectedIndex = -1;
    m_sortAscending = false;
}

void ReportContainer::SetTwipsPerPixel(double x, double y)
{
    m_twipsPerPixelX = x;
    m_twipsPerPixelY = y;
}

void ReportContainer::CalculateVisibleHeader()
{
    m_visibleFields.Clear();
    qint64 edge = 0;
    for (const std::shared_ptr<ReportFieldInfo>& column : m_fields) {
        if (!column->Visible)
            continue;
        m_visibleFields.Add(column);
        column->LeftEdge = qint32(edge);
        edge += column->Width;
    }
    if (edge > std::numeric_limits<qint32>::max())
        throw LbxError(LbxError::Overflow);
    m_totalWidth = qint32(edge);
}

void ReportContainer::AddColumn(const QString& FieldName, const QString& FormattedFieldname, const QString& Displayname,
                                qint32 Width, qint16 FieldType, bool CompareOnValue, qint16 Alignment, bool Visible)
{
    auto column = std::make_shared<ReportFieldInfo>();
    column->Init(FieldName, FormattedFieldname, Displayname, Width, FieldType, CompareOnValue, Alignment, Visible);
    m_fields.Add(std::move(column));
}

void ReportContainer::AddTimeRange(const QString& StartDateCode, const QString& EndDateCode, qint32 ForeColour,
                                   qint32 BackColour)
{
    m_timeRanges.AddValue(StartDateCode, EndDateCode, ForeColour, BackColour);
}

const ReportContainer::FieldPositions& ReportContainer::PositionsIn(const RecordSet& rs)
{
    // The result sets of one statement share their column names: the positions found for the
    // first row serve every row after it.
    if (m_positions.columns != rs.ColumnSet() || m_positions.cells.size() != size_t(m_fields.Count())) {
        FieldPositions positions;
        positions.key = rs.IndexOf(m_primaryKey);
        positions.time = m_timeKey.isEmpty() ? -1 : rs.IndexOf(m_timeKey);
        positions.cells.reserve(size_t(m_fields.Count()));
        for (const std::shared_ptr<ReportFieldInfo>& column : m_fields)
            positions.cells.push_back({rs.IndexOf(column->ValueFieldname), rs.IndexOf(column->FormattedFieldname)});
        positions.columns = rs.ColumnSet();
        m_positions = std::move(positions);
    }
    return m_positions;
}

void ReportContainer::ClearReportData()
{
    const qint64 loaded = m_rows.Count();
    m_rows.Clear();
    // When no row of the last load is held any more, its block and store take the next load
    // with the room they have. A load that does not know its count (rows read one at a time) is
    // likely to bring about as many rows as the last: the block makes room for them all now, so
    // that the load needs no new blocks, whose memory would be fresh each time.
    if (m_block && m_block.use_count() == 1 && m_block->cells.use_count() == 1) {
        m_block->rows.clear();
        m_block->rows.reserve(size_t(loaded));
        m_block->cells->Reset(m_fields.Count());
    } else {
        m_block.reset();
    }
}

void ReportContainer::ReserveRows(qint64 count)
{
    m_rows.EnsureCanHold(count);
    EnsureRowRoom(count);
}

void ReportContainer::EnsureRowRoom(qint64 count)
{
    // Rows made one at a time without a known count take blocks of this many.
    constexpr qint64 BlockRows = 256;
    const qint64 columns = m_fields.Count();
    RowBlock* const block = m_block.get();
    const bool sameColumns = block != nullptr && block->cells->ColumnCount() == columns;
    if (sameColumns && qint64(block->rows.capacity() - block->rows.size()) >= count)
        return;
    if (block != nullptr && block->rows.empty() && m_block.use_count() == 1 && block->cells.use_count() == 1) {
        block->cells->Reset(columns);
        block->cells->Reserve(count);
        block->rows.reserve(size_t(count));
        return;
    }
    // The rows of a block never move: a new one starts where the current one is full. A load that
    // did not know its count doubles its room each time, so that the cells are moved a few
    // times at most.
    const qint64 room = std::max({count, BlockRows, qint64(m_rows.Count())});
    auto fresh = std::make_shared<RowBlock>();
    fresh->cells = sameColumns ? block->cells : std::make_shared<ReportCellList>(columns);
    fresh->cells->Reserve(fresh->cells->RowCount() + room);
    fresh->rows.reserve(size_t(room));
    m_block = std::move(fresh);
}

const Variant& ReportContainer::FieldOfRow(const RecordSet& rs, int index)
{
    const size_t at = size_t(index);
    if (m_rowFieldStamps.at(at) != m_rowStamp) {
        m_rowFields[at] = rs.Field(index);
        m_rowFieldStamps[at] = m_rowStamp;
    }
    return m_rowFields[at];
}

ReportRow& ReportContainer::NewRow(const RecordSet& rs)
{
    return NewRow(rs, PositionsIn(rs));
}

ReportRow& ReportContainer::NewRow(const RecordSet& rs, const FieldPositions& positions)
{
    // A new row reads its fields afresh; the vectors are sized before any reference into them
    // is taken.
    ++m_rowStamp;
    if (m_rowFields.size() < size_t(rs.FieldCount())) {
        m_rowFields.resize(size_t(rs.FieldCount()));
        m_rowFieldStamps.resize(size_t(rs.FieldCount()), 0);
    }
    const qint32 id = FieldOfRow(rs, positions.key).ToLong();
    const ReportTimeRange* range =
        positions.time >= 0 ? m_timeRanges.FindTimeRange(FieldOfRow(rs, positions.time).ToDate()) : nullptr;
    EnsureRowRoom(1);
    ReportRow& made = m_block->rows.emplace_back();
    made.Init(m_fields.Count(), id);
    if (range != nullptr) {
        made.ForeColour = range->ForeColour;
        made.BackColour = range->BackColour;
    }
    m_rows.Add(std::shared_ptr<ReportRow>(m_block, &made));
    return made;
}

ReportRow& ReportContainer::LoadRow(const RecordSet& rs)
{
    const FieldPositions& positions = PositionsIn(rs);
    ReportRow& row = NewRow(rs, positions);
    const size_t count = positions.cells.size();
    m_cellValues.resize(count);
    m_cellTexts.resize(count);
    size_t cell = 0;
    for (const std::shared_ptr<ReportFieldInfo>& column : m_fields) {
        const auto [valueAt, formattedAt] = positions.cells[cell];
        const Variant& value = FieldOfRow(rs, valueAt);
        column->CellTextOf(formattedAt == valueAt ? value : FieldOfRow(rs, formattedAt), m_dateTexts,
                           m_cellTexts[cell]);
        m_cellValues[cell] = &value;
        ++cell;
    }
    // The row's cells join the store together, so that a cell that fails leaves no row half made.
    ReportCellList& cells = *m_block->cells;
    row.SetCells(cells, cells.AppendRow(m_cellValues, m_cellTexts));
    // The row's values that hold storage are let go once stored, so that the reading can put the
    // next row's texts in their room (a number holds none and is read afresh anyway); a text made
    // for a cell keeps its own.
    for (Variant& field : m_rowFields) {
        if (field.IsString() || field.IsObject() || field.IsArray())
            field = Variant();
    }
    for (size_t i = 0; i < count; ++i) {
        if (!m_cellTexts[i].isDetached())
            m_cellTexts[i] = QString();
    }
    return row;
}

qint16 ReportContainer::FindColumnIndex(qint32 Offset) const
{
    if (Offset == 0)
        return 1;
    for (qint16 i = 1; i <= m_visibleFields.Count(); ++i) {
        const ReportFieldInfo& column = *m_visibleFields.Items(i);
        if (qint64(column.LeftEdge) + column.Width > Offset)
            return i;
    }
    return -1;
}

qint16 ReportContainer::FindResizeColumn(double X) const
{
    for (qint16 i = 1; i <= m_visibleFields.Count(); ++i) {
        const ReportFieldInfo& column = *m_visibleFields.Items(i);
        const double rightEdge = double(column.LeftEdge) + column.Width - m_horizontalOffset;
        if (std::abs(rightEdge - X) < ResizeReachPixels * m_twipsPerPixelX)
            return i;
    }
    return 0;
}

void ReportContainer::CentreText(ReportSurface& Img, double left, double top, double width, double height,
                                 const QString& text, qint32 colour)
{
    const qint32 textWidth = qint32(Img.TextWidth(text));
    const qint32 textHeight = qint32(Img.TextHeight(text));
    const double x = width > textWidth ? left + qint32(width - textWidth) / 2 : left;
    const double y = top + qint32(height - textHeight) / 2;
    Img.PrintText(x, y, text, colour);
}

void ReportContainer::DrawHeader(ReportSurface& Img, qint32 LeftEdge)
{
    const double width = Img.Width();
    Img.FillRect(0, 0, width, m_rowHeight, ButtonFace);
    const qint16 first = FindColumnIndex(LeftEdge);
    if (first > 0) {
        for (qint16 i = first; i <= m_visibleFields.Count(); ++i) {
            const ReportFieldInfo& column = *m_visibleFields.Items(i);
            const double x = double(column.LeftEdge) - LeftEdge;
            if (x > width)
                break;
            Img.FillRect(x, 0, x + column.Width, m_rowHeight, ButtonFace);
            CentreText(Img, x, 0, column.Width, m_rowHeight, column.Displayname, WindowText);
            if (&column == m_sortColumn) {
                const double arrowWidth = SortArrows::UpArrow().width() * Img.TwipsPerPixelX();
                Img.DrawPicture(x + column.Width - arrowWidth, 0,
                                m_sortAscending ? SortArrows::UpArrow() : SortArrows::DownArrow());
            }
            Img.Line(x + m_twipsPerPixelX, 0, x + m_twipsPerPixelX, m_rowHeight, Highlight3D);
            Img.Line(x, 0, x, m_rowHeight, DarkShadow3D);
            Img.Line(x, m_rowHeight, x, Img.Height(), ButtonFace);
        }
    }
    Img.Line(0, 0, width, 0, Highlight3D);
    Img.Line(0, m_rowHeight - m_twipsPerPixelY, width, m_rowHeight - m_twipsPerPixelY, DarkShadow3D);
}

void ReportContainer::DrawRow(ReportSurface& Img, qint32 LeftEdge, const ReportRow& row)
{
    const qint16 sortPosition = m_visibleFields.Find(m_sortColumn);
    m_horizontalOffset = LeftEdge;
    if (row.Index < m_topRowIndex)
        return;
    const double width = Img.Width();
    const double y = double(row.Index - m_topRowIndex + 1) * m_rowHeight;
    const bool selected = row.Index == m_selectedIndex;
    qint32 cellBackground = WindowBackground;
    qint32 textColour = row.ForeColour;
    if (selected) {
        textColour = HighlightText;
        Img.FillRect(0, y, width, y + m_rowHeight, Highlight);
        cellBackground = Highlight;
    } else if (row.BackColour != WindowBackground) {
        Img.FillRect(0, y, width, y + m_rowHeight, row.BackColour);
        cellBackground = row.BackColour;
    }
    const qint16 first = FindColumnIndex(LeftEdge);
    const qint16 last = m_visibleFields.Count();
    for (qint16 i = first; first > 0 && i <= last; ++i) {
        const ReportFieldInfo& column = *m_visibleFields.Items(i);
        const double x = double(column.LeftEdge) - LeftEdge;
        if (x > width)
            break;
        // The last column reaches the surface's right edge.
        const double cellWidth = i == last ? std::max<double>(column.Width, width - x) : column.Width;
        const qint32 fill = !selected && i == sortPosition ? SortShading : cellBackground;
        Img.FillRect(x + m_twipsPerPixelX, y + m_twipsPerPixelY, x + cellWidth - m_twipsPerPixelX,
                     y + m_rowHeight - m_twipsPerPixelY, fill);
        const QString& text = row.CellText(m_fields.Find(&column));
        switch (column.Alignment) {
        case 0:
            Img.PrintText(x + 2 * m_twipsPerPixelX, y + m_twipsPerPixelY, text, textColour);
            break;
        case 1: {
            const double textWidth = Img.TextWidth(text);
            const double left = textWidth + 2 * m_twipsPerPixelX >= column.Width
                                    ? x
                                    : x + column.Width - textWidth - 2 * m_twipsPerPixelX;
            Img.PrintText(left, y + m_twipsPerPixelY, text, textColour);
            break;
        }
        case 2:
            CentreText(Img, x, y + m_twipsPerPixelY, column.Width, m_rowHeight, text, textColour);
            break;
        default:
            break;
        }
    }
    Img.Line(0, y + m_rowHeight, width, y + m_rowHeight, ButtonFace);
}

void ReportContainer::DrawReport(ReportSurface& Img, qint32 LeftEdge)
{
    if (m_visibleFields.Count() == 0)
        return;
    m_rowHeight = qint32(RoundHalfEven(Img.TextHeight(QStringLiteral("Xg")) * 1.2));
    const qint64 lastPosition = qint64(Img.Height()) / m_rowHeight + m_topRowIndex;
    Img.FillRect(0, m_rowHeight, Img.Width(), Img.Height(), WindowBackground);
    DrawHeader(Img, LeftEdge);
    for (qint64 i = m_topRowIndex; i < lastPosition && i <= m_rows.Count(); ++i) {
        if (i >= 1)
            DrawRow(Img, LeftEdge, *m_rows.Items(i));
    }
}

qint32 ReportContainer::FindRowAt(qint32 Y) const
{
    if (Y < m_rowHeight || m_rowHeight <= 0)
        return 0;
    const qint64 i = (qint64(Y) - m_rowHeight) / m_rowHeight + m_topRowIndex;
    return i > m_rows.Count() ? -1 : qint32(i);
}

qint32 ReportContainer::FindRowWithId(qint32 Id) const
{
    for (qint32 i = 1; i <= m_rows.Count(); ++i) {
        if (m_rows.Items(i)->RowId() == Id)
            return i;
    }
    return -1;
}

void ReportContainer::SetSelectedIndex(qint32 index)
{
    if (index <= m_rows.Count())
        m_selectedIndex = index;
}

void ReportContainer::SortOn(const ReportFieldInfo& col, const bool& StopFlag)
{
    if (m_rows.Count() < 2)
        return;
    m_sortAscending = &col == m_sortColumn ? !m_sortAscending : true;
    if (!StopFlag)
        Sort(col, m_sortAscending);
    m_sortColumn = &col;
}

void ReportContainer::ApplyKeptSort()
{
    if (m_sortColumn != nullptr && m_rows.Count() >= 2)
        Sort(*m_sortColumn, m_sortAscending);
}

void ReportContainer::Sort(const ReportFieldInfo& col, bool ascending)
{
    // Each row's key is made once, in a form compared without looking at a Variant: its kind, a
    // number for numbers and dates, the lower-cased text for texts. The sort moves positions
    // into the keys, not the keys themselves.
    struct SortKey
    {
        KeyKind kind;
        double number;
        QString text;
    };
    const qint16 cell = m_fields.Find(&col);
    std::vector<SortKey> keys;
    keys.reserve(size_t(m_rows.Count()));
    for (const std::shared_ptr<ReportRow>& row : m_rows) {
        if (!col.ComparisonOnValue) {
            keys.push_back({KeyKind::Text, 0, row->CellText(cell).toLower()});
            continue;
        }
        const Variant& value = row->CellValue(cell);
        const KeyKind kind = KindOf(value);
        if (kind == KeyKind::Number)
            keys.push_back({kind, value.IsEmpty() ? 0 : value.NumericValue(), QString()});
        else
            keys.push_back({kind, 0, kind == KeyKind::Text ? value.Text() : QString()});
    }
    // A strict weak order: null first, then numbers and dates by value, then texts by character
    // codes; keys of different kinds go by kind, as a number sorts before a text.
    const auto less = [&keys](qint32 left, qint32 right) {
        const SortKey& a = keys[size_t(left)];
        const SortKey& b = keys[size_t(right)];
        if (a.kind != b.kind)
            return a.kind < b.kind;
        switch (a.kind) {
        case KeyKind::Number:
            return a.number < b.number;
        case KeyKind::Text:
            return a.text < b.text;
        default:
            return false;
        }
    };
    std::vector<qint32> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    if (ascending)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return less(b, a); });
    std::vector<std::shared_ptr<ReportRow>> rows;
    rows.reserve(order.size());
    for (const qint32 position : order)
        rows.push_back(m_rows.Items(position + 1));
    m_rows.Reorder(rows);
}

void ReportContainer::PrintReport(const ReportPrinterSettings& Settings) const
{
    ReportPrinter printer;
    printer.PrintReport(m_visibleFields, m_rows, Settings, m_fields);
}
