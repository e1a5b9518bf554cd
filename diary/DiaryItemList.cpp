/*
 * Shows a day's entries as child tiles and paints the header, side bar and frame around them. The
 * model holds the entries, the selection and the scroll position; Redraw asks it for a layout,
 * matches the tiles and the scroll bar to that layout and keeps it for paintEvent, which
 * calculates no layout itself. Clicks, scrolling and resizing change the model or the size and
 * then call Redraw. After LoadByDate or Add the caller has to call Redraw, or the tiles stay as
 * they were.
 */
#include "diary/DiaryItemList.h"

#include "diary/DiaryAddItemModel.h"
#include "diary/DiaryDialogs.h"
#include "diary/DiaryItemPanel.h"
#include "diary/DiaryPainting.h"
#include "diary/DiaryTwips.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

// A model passed in is borrowed and must outlive the list. Otherwise m_own owns one; it is
// declared before m_model, so it already exists when m_model takes its address.
DiaryItemList::DiaryItemList(QWidget* parent, DiaryItemListModel* model)
    : QWidget(parent), m_own(model ? nullptr : std::make_unique<DiaryItemListModel>()),
      m_model(model ? model : m_own.get()), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    m_scroll->setObjectName(QStringLiteral("VScr"));
    m_scroll->hide();
    setFocusPolicy(Qt::ClickFocus);
    // The bar's value, not its dragging, moves the tiles.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        // While the slider is held, the changes are passed over; the release handler below applies
        // the final value once.
        if (m_scroll->isSliderDown())
            return;
        m_model->ScrollValue = value;
        Redraw();
    });
    connect(m_scroll, &QScrollBar::sliderReleased, this, [this] {
        m_model->ScrollValue = m_scroll->value();
        Redraw();
    });
}

void DiaryItemList::LoadByDate(const QDateTime& date, qint16 displayMonth, qint16 containerIndex)
{
    m_model->LoadByDate(date, displayMonth, containerIndex);
}

void DiaryItemList::Reload()
{
    m_model->Reload();
    Redraw();
}

void DiaryItemList::ApplyTheme(std::shared_ptr<DiaryTheme> theme, bool redraw)
{
    m_model->ApplyTheme(std::move(theme));
    if (redraw)
        Redraw();
}

// Focus is taken on every call that selects, even when the day was selected before, but the redraw
// happens only on a change.
void DiaryItemList::SetIsSelected(bool selected)
{
    if (selected != m_model->IsSelected) {
        m_model->IsSelected = selected;
        Redraw();
    }
    if (selected)
        setFocus();
}

// The header is one text line of the theme's font high. A twip is 1/1440 inch, so at 96 dpi a
// pixel is 15 twips and a 20 pixel line gives 300.
int DiaryItemList::HeaderHeight() const
{
    const DiaryTheme& theme = m_model->Theme();
    const QFont font = DiaryPainting::Font(theme.TFontName, theme.TFontSize, 400, Dpi());
    return int(std::lround(DiaryTwips::FromPixels(QFontMetricsF(font).height(), Dpi())));
}

int DiaryItemList::ItemHeight() const
{
    return int(std::lround(DiaryTwips::FromPixels(height(), Dpi()))) - HeaderHeight();
}

int DiaryItemList::ItemWidth() const
{
    return int(std::lround(DiaryTwips::FromPixels(width(), Dpi())));
}

void DiaryItemList::Add(const DiaryItemDetails& entry, bool quiet)
{
    m_model->Add(entry);
    if (!quiet)
        emit DataHasChanged(entry);
}

void DiaryItemList::AddById(qint32 id)
{
    DiaryItemDetails entry;
    entry.Init(id);
    Add(entry);
}

DiaryItemPanel* DiaryItemList::SelectedDiaryItem()
{
    // Both bounds are needed: one tile is kept when there are no entries, and after an Add the
    // model has more entries than there are tiles until Redraw runs.
    const int index = m_model->SelectedIndex;
    return index >= 0 && index < int(m_tiles.size()) && index < m_model->Count() ? m_tiles[std::size_t(index)]
                                                                                 : nullptr;
}

DiaryItemPanel* DiaryItemList::MakeTile(int index)
{
    auto* tile = new DiaryItemPanel(this);
    tile->setObjectName(QStringLiteral("DiaryControlList%1").arg(index));
    tile->ItemDisplay = 1;
    // The position is looked up when the click arrives. Redraw adds and removes tiles only at the
    // back, so a tile's place in m_tiles is also its entry's index in the model.
    connect(tile, &DiaryItemPanel::Click, this, [this, tile] {
        const auto found = std::find(m_tiles.begin(), m_tiles.end(), tile);
        m_model->SelectedIndex = qint16(found - m_tiles.begin());
        Redraw();
    });
    connect(tile, &DiaryItemPanel::DblClick, this,
            [this, tile] { EditTile(int(std::find(m_tiles.begin(), m_tiles.end(), tile) - m_tiles.begin())); });
    connect(tile, &DiaryItemPanel::MouseOver, this, [this, tile] {
        // The point reported is the middle of the tile's right edge, measured from this widget's
        // corner.
        const double dpi = Dpi();
        emit DiarySelected(DiaryTwips::FromPixels(tile->x(), dpi) + tile->ItemWidth(),
                           DiaryTwips::FromPixels(tile->y(), dpi) + tile->ItemHeight() / 2.0, tile);
    });
    // A null panel tells the receiver that the pointer has left the tile.
    connect(tile, &DiaryItemPanel::MouseOut, this, [this] { emit DiarySelected(0, 0, nullptr); });
    connect(tile, &DiaryItemPanel::KeyUp, this, &DiaryItemList::KeyUp);
    return tile;
}

void DiaryItemList::EditTile(int index)
{
    if (m_model->ReadOnly || index < 0 || index >= m_model->Count())
        return;
    // A reference into the model, so the values the dialog hands back are in the list at once,
    // without a reload.
    DiaryItemDetails& entry = m_model->Entry(index);
    if (DiaryDialogs::Current().EditEntry(entry, DiaryAddItemModel::Stored)) {
        m_tiles[std::size_t(index)]->Init(entry);
        // Sent after a delete as well as after a save, since EditEntry answers true for both.
        emit DataHasChanged(entry);
    }
}

void DiaryItemList::Redraw()
{
    const double dpi = Dpi();
    const int width = ItemWidth();
    const int height = int(std::lround(DiaryTwips::FromPixels(this->height(), dpi)));
    // The last argument is the number of twips in a pixel, 15 at 96 dpi. The layout comes first
    // because the tiles, the scroll bar and the painting all follow it.
    m_layout = m_model->Arrange(width, height, HeaderHeight(), 1440.0 / dpi);

    while (int(m_tiles.size()) < m_model->Count())
        m_tiles.push_back(MakeTile(int(m_tiles.size())));
    // Tiles beyond the entries go; the first is kept for the next entry.
    while (m_tiles.size() > std::max<std::size_t>(1, std::size_t(m_model->Count()))) {
        // Later: the tile may be the one whose notice brought us here.
        m_tiles.back()->hide();
        m_tiles.back()->deleteLater();
        m_tiles.pop_back();
    }
    // The layout names its tiles by entry index. An entry it leaves out keeps false here, and its
    // tile is hidden below.
    std::vector<bool> shown(m_tiles.size(), false);
    for (const DiaryItemListModel::Tile& tile : m_layout.tiles) {
        DiaryItemPanel* panel = m_tiles[std::size_t(tile.index)];
        panel->Init(m_model->Entry(tile.index));
        panel->setGeometry(DiaryTwips::ToPixels(tile.bounds, dpi));
        panel->Redraw();
        shown[std::size_t(tile.index)] = true;
    }
    // Only tiles that change show or hide, so the one under the pointer keeps its hover.
    for (std::size_t i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setVisible(shown[i]);

    m_scroll->setVisible(m_layout.scrollVisible);
    m_scroll->setGeometry(DiaryTwips::ToPixels(m_layout.scrollBar, dpi));
    if (m_layout.scrollVisible) {
        // Without the blocker, setRange and setValue could emit valueChanged, whose handler calls
        // Redraw again from inside this one.
        const QSignalBlocker blocker(m_scroll);
        // The range goes before the value, because the bar clamps a value to its current range:
        // with an old maximum of 2, a new value of 5 would end as 2.
        m_scroll->setRange(0, m_layout.scrollMaximum);
        m_scroll->setPageStep(m_layout.largeChange);
        m_scroll->setValue(m_layout.scrollValue);
    }
    // The tiles repaint themselves, but the header, side bar and frame belong to this widget and
    // need their own repaint.
    update();
}

// Draws from the layout of the last Redraw, back to front: backdrop, day colour, pictures, texts,
// then lines. A part whose rectangle is null is left out.
void DiaryItemList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double dpi = Dpi();
    const DiaryTheme& theme = m_model->Theme();
    const auto px = [dpi](double twips) { return double(DiaryTwips::ToPixels(twips, dpi)); };
    const QColor border = DiaryColour(theme.TColorByKey(QStringLiteral("ColorBorder")));
    painter.fillRect(rect(), DiaryColour(m_model->BackColor));
    const int width = this->width();
    const int height = this->height();
    const QDate day = m_model->GetDate().date();
    const QLocale english(QLocale::English);

    if (!m_layout.dayName.isNull())
        DiaryPainting::FittedText(painter, english.toString(day, QStringLiteral("ddd")), QPointF(width / 2.0, 0), 0,
                                  400, DiaryColour(theme.TColorByKey(QStringLiteral("ColorDayOfWeek"))), width,
                                  theme.TFontName, theme.TFontSize, dpi);
    const double bottom = height - px(10);
    if (!m_layout.header.isNull()) {
        const QRectF header = DiaryTwips::ToPixels(m_layout.header, dpi);
        // The day's colour fills the header and the area under it, so it must come before the
        // picture. The rectangle is as tall as the whole widget; what hangs over the lower edge is
        // clipped.
        painter.fillRect(QRectF(header.left(), header.top(), width, height), DiaryColour(m_model->DayBackground()));
        // Stretched to twice the width: only the picture's left half shows.
        painter.drawImage(QRectF(header.left(), header.top(), 2.0 * width, header.height()),
                          theme.TImageByKey(DiaryTheme::HeaderKey));
        DiaryPainting::FittedText(painter, english.toString(day, QStringLiteral("dd")),
                                  QPointF(header.left() + px(50), header.top() + px(10)), 0, 700,
                                  DiaryColour(theme.TColorByKey(QStringLiteral("ColorDay"))), width, theme.TFontName,
                                  theme.TFontSize, dpi);
        painter.setPen(border);
        painter.drawLine(QPointF(header.left(), header.top()), QPointF(header.left(), header.top() + bottom));
        painter.drawLine(QPointF(header.left(), header.top()), QPointF(width, header.top()));
        painter.drawLine(QPointF(header.left(), bottom), QPointF(width, bottom));
        // The last pixel column is width - 1; a line at width would fall outside the widget.
        painter.drawLine(QPointF(width - 1, header.top()), QPointF(width - 1, header.top() + bottom));
        painter.drawLine(QPointF(header.left(), header.bottom() + 1), QPointF(width, header.bottom() + 1));
    }
    if (!m_layout.sideBar.isNull()) {
        const QRectF side = DiaryTwips::ToPixels(m_layout.sideBar, dpi);
        painter.drawImage(QRectF(0, side.top(), side.width(), height), theme.TurnedHeader());
        // The text is turned by 90 degrees and starts near the bottom, so the room it must fit is
        // the bar's height, not its width.
        DiaryPainting::FittedText(painter, m_model->SideHeaderText, QPointF(px(10), height - px(10)), 90, 400,
                                  DiaryColour(theme.TColorByKey(QStringLiteral("ColorWeek"))), height - side.top(),
                                  theme.TFontName, theme.TFontSize, dpi);
        painter.setPen(border);
        painter.drawLine(QPointF(1, side.top()), QPointF(1, side.top() + bottom));
        painter.drawLine(QPointF(1, side.top()), QPointF(side.width(), side.top()));
        painter.drawLine(QPointF(1, bottom), QPointF(side.width(), bottom));
        painter.drawLine(QPointF(side.width(), side.top()), QPointF(side.width(), side.top() + bottom));
    }
}

// The layout depends on the widget's size, so a new size can also bring the scroll bar in or take
// it away.
void DiaryItemList::resizeEvent(QResizeEvent*)
{
    Redraw();
}

void DiaryItemList::mousePressEvent(QMouseEvent*)
{
    emit Click();
}

// Replaces Qt's default handler, which would call mousePressEvent, so the second press of a double
// click emits no further Click.
void DiaryItemList::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_model->ReadOnly)
        return;
    DiaryItemDetails entry;
    // The constructor put the entry on the current day; this moves it to the day on display.
    entry.Period = QDateTime(m_model->GetDate().date(), QTime(0, 0));
    if (DiaryDialogs::Current().EditEntry(entry, DiaryAddItemModel::New)) {
        Add(entry);
        Redraw();
    }
    emit DataHasChanged(entry);
}

void DiaryItemList::keyReleaseEvent(QKeyEvent* event)
{
    // Moves Qt's modifier bits down to the lowest places: Shift (0x02000000) becomes 1, Ctrl 2 and
    // Alt 4, so Ctrl with Shift gives 3.
    emit KeyUp(event->key(), int(event->modifiers() >> 25));
}
