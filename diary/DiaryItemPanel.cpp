/*
 * Shows one diary entry as a painted tile and reports mouse and key events as signals. Init copies
 * the entry, loads its bitmaps and sets the state, which then serves as the index of the bitmap to
 * paint. Heights are computed from the entry's text and the current width, so they change with
 * either. The setters alter the held entry and repaint, while Save and Delete pass on to the entry
 * itself.
 */
#include "diary/DiaryItemPanel.h"

#include "diary/DiaryGraphics.h"
#include "diary/DiaryItemPanelControlBox.h"
#include "diary/DiaryPainting.h"
#include "diary/DiaryTwips.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// In twips, like TitleTop. The text width used below is the tile's less 350: this left inset plus
// 100 on the right.
constexpr int TextLeft = 250;
constexpr int TitleTop = 25;

} // namespace

DiaryItemPanel::DiaryItemPanel(QWidget* parent) : QWidget(parent), m_controlBox(new DiaryItemPanelControlBox(this))
{
    m_controlBox->setObjectName(QStringLiteral("ControlBox"));
    m_controlBox->setGeometry(DiaryTwips::ToPixels(QRect(4800, 1080, 255, 255), Dpi()));
    m_controlBox->hide();
    // Key releases reach only the widget with the focus, so KeyUp depends on the tile taking it
    // when clicked.
    setFocusPolicy(Qt::ClickFocus);
}

double DiaryItemPanel::Dpi() const
{
    return logicalDpiY();
}

QFont DiaryItemPanel::LabelFont() const
{
    return DiaryPainting::Font(QStringLiteral("Microsoft Sans Serif"), 8.25, 400, Dpi());
}

void DiaryItemPanel::Init(const DiaryItemDetails& entry, const QString& prefix, const QString& hoverPrefix)
{
    m_entry = entry;
    m_rememberedHeight = ItemHeight();
    const QString priority = QString::number(entry.Priority) + QStringLiteral(".bmp");
    // The index is the state, so slot 0 has no picture. Priority 2 with empty prefixes gives
    // p2.bmp and ph2.bmp.
    m_pictureNames = {QString(), (prefix.isEmpty() ? QStringLiteral("p") : prefix) + priority,
                      (hoverPrefix.isEmpty() ? QStringLiteral("ph") : hoverPrefix) + priority};
    m_pictures[1] = DiaryGraphics::Picture(m_pictureNames[1]);
    // A missing normal picture leaves the hover one unloaded too.
    m_pictures[2] = m_pictures[1].isNull() ? QImage() : DiaryGraphics::Picture(m_pictureNames[2]);
    // A tile refilled while the pointer is on it keeps its hover look, as no new enter event would
    // come.
    m_state = m_hovering ? 2 : 1;
    update();
}

void DiaryItemPanel::InitById(qint32 id)
{
    DiaryItemDetails entry;
    entry.Init(id);
    Init(entry);
}

void DiaryItemPanel::Delete()
{
    m_entry.Delete();
}

void DiaryItemPanel::Redraw()
{
    // The mask limits the mouse as well as the painting, so the strips outside the rounded shape
    // do not count as over the tile.
    setMask(Region());
    update();
}

bool DiaryItemPanel::Save()
{
    return m_entry.Save();
}

// Each call stores the new height, so a change is reported once and a second call returns false.
bool DiaryItemPanel::HeightHasChanged()
{
    const int height = ItemHeight();
    const bool changed = height != m_rememberedHeight;
    m_rememberedHeight = height;
    return changed;
}

int DiaryItemPanel::DescriptionHeight() const
{
    const int textWidth = std::max(1, DiaryTwips::ToPixels(ItemWidth() - 350, Dpi()));
    // The very tall rectangle lets the text wrap to as many lines as it needs; only its width
    // matters. An empty description still counts as one label height.
    const QRect bounds =
        QFontMetrics(LabelFont()).boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, m_entry.Description);
    return std::max(LabelHeight, int(std::lround(DiaryTwips::FromPixels(bounds.height(), Dpi()))));
}

// Title only gives 25 + 255 = 280, the list model's TileHeight. The full form with a one-line
// description gives 25 + 510 + 255 = 790, if that line is no taller than a label.
int DiaryItemPanel::ItemHeight() const
{
    if (ItemDisplay != 0)
        return TitleTop + LabelHeight;
    return TitleTop + 2 * LabelHeight + DescriptionHeight();
}

int DiaryItemPanel::ItemWidth() const
{
    return int(std::lround(DiaryTwips::FromPixels(width(), Dpi())));
}

void DiaryItemPanel::SetTitle(const QString& title)
{
    m_entry.Title = title;
    update();
}

// The tile does not resize itself for the longer or shorter text; HeightHasChanged tells the host
// that a new layout is due.
void DiaryItemPanel::SetDescription(const QString& description)
{
    m_entry.Description = description;
    update();
}

void DiaryItemPanel::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

QRegion DiaryItemPanel::Region() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(10, 1, std::max(0, width() - 20), std::max(0, height() - 1)), 2.5, 2.5);
    return QRegion(path.toFillPolygon().toPolygon());
}

void DiaryItemPanel::resizeEvent(QResizeEvent*)
{
    Redraw();
}

void DiaryItemPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRegion(Region());
    if (m_state > 0 && !m_pictures[std::size_t(m_state)].isNull())
        painter.drawImage(rect(), m_pictures[std::size_t(m_state)]);
    // Before Init there is no entry to show, so no text is painted.
    if (m_state == 0)
        return;
    const double dpi = Dpi();
    painter.setFont(LabelFont());
    painter.setPen(Qt::white);
    const int left = DiaryTwips::ToPixels(TextLeft, dpi);
    const int textWidth = std::max(0, DiaryTwips::ToPixels(ItemWidth() - 350, dpi));
    const int line = DiaryTwips::ToPixels(LabelHeight, dpi);
    int top = DiaryTwips::ToPixels(TitleTop, dpi);
    painter.drawText(QRect(left, top, textWidth, line), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_entry.Title);
    if (ItemDisplay != 0)
        return;
    top += line;
    painter.drawText(QRect(left, top, textWidth, line), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_entry.TimeFrom + u'-' + m_entry.TimeUntil);
    top += line;
    // The description takes all the height left below the two single lines, and what does not fit
    // is clipped.
    painter.drawText(QRect(left, top, textWidth, height() - top), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     m_entry.Description);
}

void DiaryItemPanel::enterEvent(QEnterEvent* event)
{
    if (m_hovering)
        return;
    m_hovering = true;
    SetState(2);
    emit MouseOver(event->position().x(), event->position().y());
}

void DiaryItemPanel::leaveEvent(QEvent*)
{
    if (!m_hovering)
        return;
    m_hovering = false;
    // State 0 has to survive, or leaving would mark a tile without an entry as normal.
    SetState(m_state == 0 ? 0 : 1);
    emit MouseOut();
}

void DiaryItemPanel::mousePressEvent(QMouseEvent*)
{
    emit Click();
}

void DiaryItemPanel::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DblClick();
}

void DiaryItemPanel::keyReleaseEvent(QKeyEvent* event)
{
    // Qt keeps the Shift flag in bit 25, so the shift yields 1 for Shift, 2 for Control and 4 for
    // Alt, added together when several are held.
    emit KeyUp(event->key(), int(event->modifiers() >> 25));
}
