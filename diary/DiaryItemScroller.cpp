/*
 * Shows the diary entries one tile at a time over a painted heading and passes timer, pointer and
 * edit events to the model. Redraw is the centre: it takes a layout in twips from the model,
 * matches the number of tiles to the entries, shows the tile at the model's position and sets the
 * timer. The pointer and edit handlers set a flag in the model and then call SetTimer, where the
 * timer is started or stopped. Loading, adding and clearing change only the model, so the tiles
 * follow at the next Redraw.
 */
#include "diary/DiaryItemScroller.h"

#include "diary/DiaryAddItemModel.h"
#include "diary/DiaryDialogs.h"
#include "diary/DiaryItemPanel.h"
#include "diary/DiaryPainting.h"
#include "diary/DiaryTwips.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

namespace {

const QString TickerPicture = QStringLiteral("phs");
const QString TickerHoverPicture = QStringLiteral("phhs");

} // namespace

DiaryItemScroller::DiaryItemScroller(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // stop the turning for a pointer that merely passes over.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    connect(&m_timer, &QTimer::timeout, this, &DiaryItemScroller::Tick);
}

void DiaryItemScroller::SetBackColor(qint32 colour)
{
    m_model.BackColor = colour;
    update();
}

void DiaryItemScroller::SetIsSelected(bool selected)
{
    m_model.IsSelected = selected;
    Redraw();
    if (selected)
        setFocus();
}

// One line of the theme's font at the screen's resolution, so the heading grows with the theme's
// font size. Redraw and paintEvent both use it and must agree on it.
int DiaryItemScroller::HeaderHeight() const
{
    const DiaryTheme& theme = m_model.Theme();
    const QFont font = DiaryPainting::Font(theme.TFontName, theme.TFontSize, 400, Dpi());
    return int(std::lround(DiaryTwips::FromPixels(QFontMetricsF(font).height(), Dpi())));
}

int DiaryItemScroller::ItemHeight() const
{
    return int(std::lround(DiaryTwips::FromPixels(height(), Dpi()))) - HeaderHeight();
}

int DiaryItemScroller::ItemWidth() const
{
    return int(std::lround(DiaryTwips::FromPixels(width(), Dpi())));
}

// The entry is added quietly, so DataHasChanged is not emitted here and a caller that wants it
// announced must do so, as mouseDoubleClickEvent does. The added entry is written only on success.
bool DiaryItemScroller::NewEntry(const QDateTime& date, DiaryItemDetails* added)
{
    DiaryItemDetails entry;
    entry.Period = date;
    if (!DiaryDialogs::Current().EditEntry(entry, DiaryAddItemModel::New))
        return false;
    Add(entry, true);
    Redraw();
    if (added)
        *added = entry;
    return true;
}

void DiaryItemScroller::LoadByDate(const QDateTime& date, qint16 month, qint16 containerIndex)
{
    m_model.LoadByDate(date, month, containerIndex);
}

void DiaryItemScroller::LoadAll()
{
    m_model.LoadAll();
}

void DiaryItemScroller::ApplyTheme(std::shared_ptr<DiaryTheme> theme)
{
    m_model.ApplyTheme(std::move(theme));
    Redraw();
}

void DiaryItemScroller::Add(const DiaryItemDetails& entry, bool quiet)
{
    m_model.Add(entry);
    if (!quiet)
        emit DataHasChanged(entry);
}

void DiaryItemScroller::AddById(qint32 id)
{
    DiaryItemDetails entry;
    entry.Init(id);
    Add(entry, false);
}

void DiaryItemScroller::Clear()
{
    m_model.Clear();
}

DiaryItemPanel* DiaryItemScroller::SelectedDiaryItem()
{
    // The index is kept in the model, apart from the tiles, so both ends are checked before it is
    // used.
    const int index = m_model.SelectedIndex;
    return index >= 0 && index < int(m_tiles.size()) ? m_tiles[std::size_t(index)] : nullptr;
}

// The tile is a child of this control, which therefore owns it. It is named by the number of tiles
// before it is appended, so the first is DiaryControlList0.
DiaryItemPanel* DiaryItemScroller::MakeTile()
{
    auto* tile = new DiaryItemPanel(this);
    tile->setObjectName(QStringLiteral("DiaryControlList%1").arg(m_tiles.size()));
    tile->ItemDisplay = 1;
    connect(tile, &DiaryItemPanel::Click, this, [this, tile] {
        m_model.SelectedIndex = qint16(std::find(m_tiles.begin(), m_tiles.end(), tile) - m_tiles.begin());
        Redraw();
    });
    connect(tile, &DiaryItemPanel::DblClick, this, [this, tile] { EditTile(tile); });
    // The point sent is the middle of the tile's right edge in twips: the pixel position is
    // converted before the tile's width and half its height are added.
    connect(tile, &DiaryItemPanel::MouseOver, this, [this, tile] {
        m_model.SetOverTile(true);
        SetTimer();
        const double dpi = Dpi();
        emit DiarySelected(tile, DiaryTwips::FromPixels(tile->x(), dpi) + tile->ItemWidth(),
                           DiaryTwips::FromPixels(tile->y(), dpi) + tile->ItemHeight() / 2.0);
    });
    // A null panel tells listeners that the pointer has left the tile.
    connect(tile, &DiaryItemPanel::MouseOut, this, [this] {
        m_model.SetOverTile(false);
        SetTimer();
        emit DiarySelected(nullptr, 0, 0);
    });
    connect(tile, &DiaryItemPanel::KeyUp, this, &DiaryItemScroller::KeyUp);
    return tile;
}

void DiaryItemScroller::EditTile(DiaryItemPanel* tile)
{
    // One tile is kept even when there are no entries, so index 0 can stand for no entry; the
    // comparison with Count catches that.
    const int index = int(std::find(m_tiles.begin(), m_tiles.end(), tile) - m_tiles.begin());
    if (m_model.ReadOnly || index >= m_model.Count())
        return;
    // The timer is stopped before the dialog opens; a tick while it is open would turn to another
    // entry and refill the tiles.
    m_model.SetEditing(true);
    SetTimer();
    // The dialog works on the model's own entry, so after a stored edit only the tile needs
    // refreshing.
    DiaryItemDetails& entry = m_model.Entry(index);
    if (DiaryDialogs::Current().EditEntry(entry, DiaryAddItemModel::Stored)) {
        tile->Init(entry, TickerPicture, TickerHoverPicture);
        emit DataHasChanged(entry);
    } else {
        Redraw();
    }
    m_model.SetEditing(false);
    SetTimer();
}

void DiaryItemScroller::Tick()
{
    m_model.Tick();
    Redraw();
}

void DiaryItemScroller::SetTimer()
{
    // Setting the interval of a running timer restarts it, so the shown entry gets a full interval
    // again after each call. A new TickerInterval takes effect here. An interval of 0 would fire
    // on each pass of the event loop, so 0 or less becomes 1 millisecond.
    m_timer.setInterval(std::max(1, m_model.TickerInterval));
    if (m_model.TimerRuns()) {
        if (!m_timer.isActive())
            m_timer.start();
    } else {
        m_timer.stop();
    }
}

void DiaryItemScroller::Redraw()
{
    const double dpi = Dpi();
    m_layout = m_model.Arrange(ItemWidth(), int(std::lround(DiaryTwips::FromPixels(height(), dpi))), HeaderHeight());
    // At least one tile is kept: with 3 entries there are 3 tiles, with none there is 1, which
    // stays hidden because the layout then has an empty tile rectangle.
    while (int(m_tiles.size()) < std::max(1, m_model.Count()))
        m_tiles.push_back(MakeTile());
    while (int(m_tiles.size()) > std::max(1, m_model.Count())) {
        // Later: the tile may be the one whose notice brought us here.
        m_tiles.back()->hide();
        m_tiles.back()->deleteLater();
        m_tiles.pop_back();
    }
    for (int i = 0; i < int(m_tiles.size()); ++i) {
        DiaryItemPanel* tile = m_tiles[std::size_t(i)];
        // The rectangle is also empty when the control is too low for the heading and the margin
        // below the tile, and then no tile is shown.
        const bool shown = i == m_model.Position() && !m_layout.tile.isEmpty();
        if (i < m_model.Count())
            tile->Init(m_model.Entry(i), TickerPicture, TickerHoverPicture);
        if (shown) {
            tile->setGeometry(DiaryTwips::ToPixels(m_layout.tile, dpi));
            tile->Redraw();
        }
        tile->setVisible(shown);
    }
    // The number of entries may have changed, and with fewer than two the timer must stop.
    SetTimer();
    update();
}

void DiaryItemScroller::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double dpi = Dpi();
    const DiaryTheme& theme = m_model.Theme();
    const auto px = [dpi](double twips) { return double(DiaryTwips::ToPixels(twips, dpi)); };
    painter.fillRect(rect(), DiaryColour(m_model.BackColor));
    const int width = this->width();
    const int height = this->height();
    // Arrange leaves the rectangle null when the day name is switched off. The name comes from the
    // English locale, so a Monday reads Mon whatever the system's language.
    if (!m_layout.dayName.isNull())
        DiaryPainting::FittedText(
            painter, QLocale(QLocale::English).toString(m_model.GetDate().date(), QStringLiteral("ddd")),
            QPointF(width / 2.0, 0), 0, 400, DiaryColour(theme.TColorByKey(QStringLiteral("ColorDayOfWeek"))), width,
            theme.TFontName, theme.TFontSize, dpi);
    if (m_layout.heading.isNull())
        return;
    const QRectF heading = DiaryTwips::ToPixels(m_layout.heading, dpi);
    // The order matters from here: background, header picture, text and border lines each paint
    // over the one before. The fill runs past the lower edge, where it is clipped.
    painter.fillRect(QRectF(0, heading.top(), width, height), DiaryColour(m_model.DayBackground()));
    const double headerHeight = px(HeaderHeight());
    // Drawn at twice the control's width, so only the left half of the picture is seen.
    painter.drawImage(QRectF(0, heading.top(), 2.0 * width, headerHeight), theme.TImageByKey(DiaryTheme::HeaderKey));
    DiaryPainting::FittedText(painter, m_model.HeadingText(), QPointF(px(50), heading.top() + px(10)), 0, 700,
                              DiaryColour(theme.TColorByKey(QStringLiteral("ColorDay"))), width, theme.TFontName,
                              theme.TFontSize, dpi);
    const QColor border = DiaryColour(theme.TColorByKey(QStringLiteral("ColorBorder")));
    const double frame = height - px(10);
    painter.fillRect(QRectF(0, heading.top(), 1, frame - heading.top()), border);
    painter.fillRect(QRectF(width - 1, heading.top(), 1, frame - heading.top()), border);
    painter.fillRect(QRectF(0, heading.top(), width, 1), border);
    painter.fillRect(QRectF(0, frame, width, 1), border);
    // The dividing line lies 10 twips above the place where the tile begins.
    painter.fillRect(QRectF(0, px(m_layout.headingBottom) - px(10), width, 1), border);
}

void DiaryItemScroller::resizeEvent(QResizeEvent*)
{
    Redraw();
}

void DiaryItemScroller::mouseMoveEvent(QMouseEvent*)
{
    // Only the first move counts; setting the timer again on later moves would do nothing new.
    if (m_model.OverControl())
        return;
    m_model.SetOverControl(true);
    SetTimer();
}

void DiaryItemScroller::leaveEvent(QEvent*)
{
    m_model.SetOverControl(false);
    SetTimer();
}

void DiaryItemScroller::mousePressEvent(QMouseEvent*)
{
    emit Click();
}

void DiaryItemScroller::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_model.ReadOnly)
        return;
    DiaryItemDetails entry;
    if (NewEntry(m_model.GetDate(), &entry))
        emit DataHasChanged(entry);
}

void DiaryItemScroller::keyReleaseEvent(QKeyEvent* event)
{
    // Qt keeps Shift, Ctrl and Alt in neighbouring bits from bit 25 up, so the shift gives 1, 2
    // and 4, and Shift with Ctrl gives 3.
    emit KeyUp(event->key(), int(event->modifiers() >> 25));
}
