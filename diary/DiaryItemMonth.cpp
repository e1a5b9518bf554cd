/*
 * Builds the month view from nested widgets and keeps them in step with the month model. Each week
 * row hands its day lists the addresses of model cells, and passes their signals up with positions
 * and cell numbers made meaningful to the parent. The month turns a reported cell number into a
 * selection, first asking its host for another month when the number lies off the grid. Loading
 * changes the model and header flags, while Redraw carries sizes and flags down to the lists.
 */
#include "diary/DiaryItemMonth.h"

#include "diary/DiaryItemList.h"
#include "diary/DiaryItemPanel.h"
#include "diary/DiaryTwips.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

DiaryItemWeek::DiaryItemWeek(DiaryItemMonthModel& month, int row, QWidget* parent)
    : QWidget(parent), m_month(month), m_row(row)
{
    for (int i = 0; i < 7; ++i) {
        // Cells are numbered row by row, so row 2 takes 14 to 20.
        auto* day = new DiaryItemList(this, &month.Cell(row * 7 + i));
        day->setObjectName(QStringLiteral("DiaryDayOfWeek%1").arg(i));
        m_days[std::size_t(i)] = day;
        connect(day, &DiaryItemList::DiarySelected, this, [this, day](double x, double y, DiaryItemPanel* panel) {
            // The list reports twips from its own corner, but its position is in pixels, so that
            // is converted before being added to give twips from the week's corner.
            const double dpi = logicalDpiY();
            emit DiaryItemSelected(x + DiaryTwips::FromPixels(day->x(), dpi), y + DiaryTwips::FromPixels(day->y(), dpi),
                                   panel);
        });
        connect(day, &DiaryItemList::DataHasChanged, this, &DiaryItemWeek::DataHasChanged);
        connect(day, &DiaryItemList::Click, this,
                [this, day] { emit ContainerInFocus(day->Model().ContainerIndex()); });
        // The number sent is a target, not always a real cell: Left on cell 0 sends -1 and Down on
        // cell 40 sends 47. The month view sorts out such values.
        connect(day, &DiaryItemList::KeyUp, this, [this, day](int key, int) {
            emit ContainerInFocus(
                DiaryItemMonthModel::KeyTarget(day->Model().ContainerIndex(), DiaryItemMonthModel::KeyNumber(key)));
        });
    }
}

int DiaryItemWeek::HeaderHeight() const
{
    return m_days.front()->HeaderHeight();
}

void DiaryItemWeek::ApplyTheme(const std::shared_ptr<DiaryTheme>& theme, bool redraw)
{
    for (DiaryItemList* day : m_days)
        day->ApplyTheme(theme, redraw);
}

void DiaryItemWeek::Redraw()
{
    // One rounded width serves all seven columns, and each starts at a multiple of it, so
    // neighbours meet without gaps or overlaps. At 700 pixels the columns start at 0, 100, 200 and
    // so on.
    const int columnWidth = int(std::lround(width() / 7.0));
    int left = 0;
    for (int i = 0; i < 7; ++i) {
        DiaryItemList* day = m_days[std::size_t(i)];
        DiaryItemListModel& model = day->Model();
        model.ShowDay = DisplayHeader;
        // The first column's value adds the side bar bit to the header bit that the other six
        // have. The flags must be set before the list's Redraw below.
        model.DisplayHeader = i == 0 ? 3 : 1;
        if (i == 0)
            model.SideHeaderText = m_month.RowCaption(m_row);
        day->setGeometry(left, 0, columnWidth, height());
        day->Redraw();
        left = (i + 1) * columnWidth;
    }
}

void DiaryItemWeek::resizeEvent(QResizeEvent*)
{
    Redraw();
}

DiaryItemMonth::DiaryItemMonth(QWidget* parent) : QWidget(parent), m_toolTip(new QPlainTextEdit(this))
{
    for (int r = 0; r < DiaryItemMonthModel::Rows; ++r) {
        auto* week = new DiaryItemWeek(m_model, r, this);
        week->setObjectName(QStringLiteral("DiaryWeek%1").arg(r));
        m_weeks[std::size_t(r)] = week;
        connect(week, &DiaryItemWeek::ContainerInFocus, this, &DiaryItemMonth::OnContainerInFocus);
        connect(week, &DiaryItemWeek::DataHasChanged, this, &DiaryItemMonth::DataHasChanged);
        // Only the vertical offset is added, since RowBounds places each week at x 0.
        connect(week, &DiaryItemWeek::DiaryItemSelected, this, [this, week](double x, double y, DiaryItemPanel* panel) {
            ShowToolTip(x, y + DiaryTwips::FromPixels(week->y(), logicalDpiY()), panel);
        });
    }
    m_toolTip->setObjectName(QStringLiteral("ToolTip"));
    m_toolTip->setReadOnly(true);
    m_toolTip->setFrameShape(QFrame::Box);
    // Without this the box would take the mouse when it appears under the pointer, and the tile
    // beneath would get a leave event.
    m_toolTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_toolTip->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFC0; color: black; }"));
    m_toolTip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_toolTip->hide();
}

void DiaryItemMonth::ApplyTheme(const std::shared_ptr<DiaryTheme>& theme, bool redraw)
{
    m_model.ApplyTheme(theme);
    for (DiaryItemWeek* week : m_weeks)
        week->ApplyTheme(theme, redraw);
}

// Relies on flags copied before the model changed; taken afterwards, they would match and no day
// would be redrawn. Selecting the same day again redraws nothing but still gives it the focus.
void DiaryItemMonth::ShowSelection(const std::array<bool, DiaryItemMonthModel::Cells>& before)
{
    // A day whose flag changed is redrawn; the selected day takes the focus.
    for (int i = 0; i < DiaryItemMonthModel::Cells; ++i) {
        const bool selected = m_model.Cell(i).IsSelected;
        if (selected != before[std::size_t(i)])
            Cell(i)->Redraw();
        if (selected)
            Cell(i)->setFocus();
    }
}

std::array<bool, DiaryItemMonthModel::Cells> DiaryItemMonth::Selection() const
{
    std::array<bool, DiaryItemMonthModel::Cells> flags{};
    for (int i = 0; i < DiaryItemMonthModel::Cells; ++i)
        flags[std::size_t(i)] = m_model.Cell(i).IsSelected;
    return flags;
}

// A day outside the grid clears the selection: the day that lost it is redrawn, and no list is
// given the focus.
void DiaryItemMonth::SelectByDate(const QDate& day)
{
    const auto before = Selection();
    m_model.SelectByDate(day);
    ShowSelection(before);
}

void DiaryItemMonth::SelectByIndex(int index)
{
    const auto before = Selection();
    m_model.SelectByIndex(index);
    ShowSelection(before);
}

void DiaryItemMonth::LoadByDate(const QDateTime& date, bool force)
{
    if (m_model.LoadByDate(date, force)) {
        // Only the top row names the days. The flag reaches the lists in DiaryItemWeek::Redraw, so
        // it shows after the next redraw.
        for (int r = 0; r < DiaryItemMonthModel::Rows; ++r)
            m_weeks[std::size_t(r)]->DisplayHeader = r == 0;
    }
}

void DiaryItemMonth::Reload(const QDateTime& date)
{
    const int cell = m_model.Reload(date);
    if (cell >= 0)
        Cell(cell)->Redraw();
    else if (!date.isValid())
        Redraw();
}

void DiaryItemMonth::Redraw()
{
    const double dpi = logicalDpiY();
    // RowBounds works in the pixels of width() and height(), while the header height comes in
    // twips.
    const int header = DiaryTwips::ToPixels(m_weeks.front()->HeaderHeight(), dpi);
    const std::array<QRect, DiaryItemMonthModel::Rows> rows = DiaryItemMonthModel::RowBounds(width(), height(), header);
    for (int r = 0; r < DiaryItemMonthModel::Rows; ++r) {
        m_weeks[std::size_t(r)]->setGeometry(rows[std::size_t(r)]);
        // Called explicitly because setGeometry sends no resize event when the size stays the
        // same, and changed flags would then not reach the lists.
        m_weeks[std::size_t(r)]->Redraw();
    }
    m_toolTip->raise();
}

DiaryItemList* DiaryItemMonth::LastDayInMonth()
{
    const int cell = m_model.LastDayInMonth();
    return cell < 0 ? nullptr : Cell(cell);
}

DiaryItemList* DiaryItemMonth::FirstDayInMonth()
{
    const int cell = m_model.FirstDayInMonth();
    return cell < 0 ? nullptr : Cell(cell);
}

void DiaryItemMonth::resizeEvent(QResizeEvent*)
{
    Redraw();
}

// Down on cell 40 arrives as 47: NextMonth goes out, then cell 0 is selected. Selecting first
// would be lost, as loading a month sets every cell's selected flag anew.
void DiaryItemMonth::OnContainerInFocus(int index)
{
    // The host loads the other month in answer to the notice; the cell to select is read after.
    switch (DiaryItemMonthModel::MonthChangeFor(index)) {
    case 1:
        emit NextMonth();
        break;
    case -1:
        emit PreviousMonth();
        break;
    default:
        break;
    }
    SelectByIndex(DiaryItemMonthModel::CellAfterChange(index));
}

void DiaryItemMonth::ShowToolTip(double x, double y, DiaryItemPanel* panel)
{
    if (!panel) {
        m_toolTip->hide();
        return;
    }
    const double dpi = logicalDpiY();
    m_toolTip->setPlainText(
        DiaryItemMonthModel::ToolTipText(panel->diaryItem()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const int boxWidth = DiaryTwips::ToPixels(DiaryItemMonthModel::ToolTipWidth, dpi);
    // The box is as tall as its text laid out the way the box lays it out: the same font, wrap
    // mode and width inside the frame and the document's margins. The box counts a line as shown
    // only when a pixel is left below it, hence the one more.
    m_toolTip->ensurePolished();
    const int frame = m_toolTip->frameWidth();
    const qreal margin = m_toolTip->document()->documentMargin();
    const qreal textWidth = std::max<qreal>(1, boxWidth - 2 * frame - 2 * margin);
    QTextOption wrapping = m_toolTip->document()->defaultTextOption();
    wrapping.setWrapMode(m_toolTip->wordWrapMode());
    qreal textHeight = 0;
    // Each block is a paragraph and gets a layout of its own. An empty one still yields one line,
    // so blank lines in the description add to the height.
    for (QTextBlock block = m_toolTip->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), m_toolTip->document()->defaultFont());
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(textWidth);
            line.setLeadingIncluded(true);
            textHeight += line.height();
        }
        layout.endLayout();
    }
    // The margins are fractional and rounded up with the text; the frame is whole pixels. A text
    // height of 64.2, margins of 4 and a frame of 1 give 73 + 2 + 1 = 76.
    const int boxHeight = int(std::ceil(textHeight + 2 * margin)) + 2 * frame + 1;
    // The place depends on the finished box size, so the measuring has to come first.
    const QPoint place = DiaryItemMonthModel::ToolTipPlace(
        QPoint(DiaryTwips::ToPixels(x, dpi), DiaryTwips::ToPixels(y, dpi)),
        DiaryTwips::ToPixels(panel->ItemWidth(), dpi), QSize(boxWidth, boxHeight), size());
    m_toolTip->setGeometry(QRect(place, QSize(boxWidth, boxHeight)));
    m_toolTip->show();
    m_toolTip->raise();
}
