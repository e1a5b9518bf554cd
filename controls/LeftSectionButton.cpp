/*
 * Draws a button from three parts, background, icon and caption, whose rectangles are kept in
 * twips in m_parts. Each resize runs Redraw, which computes new parts from the old ones and the
 * control's size. Painting and click testing convert the same rectangles to pixels, so what is
 * clickable matches what is drawn. The hover and Down states of the base class choose which
 * background layer shows.
 */
#include "controls/LeftSectionButton.h"

#include "controls/BuiltInPictures.h"
#include "controls/ControlColours.h"
#include "controls/TwipsRect.h"

#include "foundation/Twips.h"
#include "foundation/Variant.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The icon area of a new button, until the first layout sizes it: 32 pixels at 96 dots per inch.
constexpr int InitialIconTwips = 480;

// Rounds to a whole number because the layout takes integer sizes: 15 twips per pixel at 96 dots
// per inch, 12 at 120.
int WholeTwipsPerPixel(bool across)
{
    return static_cast<int>(RoundHalfEven(across ? Twips::PerPixelX() : Twips::PerPixelY()));
}

} // namespace

LeftSectionButton::LeftSectionButton(QWidget* parent) : HoverControl(parent)
{
    // The array is indexed by Layer and has three slots, so the layer values must stay within 0 to
    // 2.
    m_backgrounds[SectionButtonLayout::NormalLayer] = BuiltInPictures::SectionNormal();
    m_backgrounds[SectionButtonLayout::SelectedLayer] = BuiltInPictures::SectionSelected();
    m_backgrounds[SectionButtonLayout::HilightLayer] = BuiltInPictures::SectionHilight();
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(9.75);
    m_font.setBold(true);
    m_parts.icon = QRect(0, 0, InitialIconTwips, InitialIconTwips);
    // One text line high and without width yet. The first layout receives these icon and caption
    // rectangles as its input.
    m_parts.caption = QRect(0, 0, 0, static_cast<int>(Twips::FromPixelsY(QFontMetrics(m_font).height())));
}

void LeftSectionButton::Redraw()
{
    const QSize control(static_cast<int>(Twips::FromPixelsX(width())), static_cast<int>(Twips::FromPixelsY(height())));
    m_parts = SectionButtonLayout::LayOut(m_parts, control, QSize(WholeTwipsPerPixel(true), WholeTwipsPerPixel(false)));
    update();
}

void LeftSectionButton::SetForecolor(qint32 colour)
{
    m_foreColour = colour;
    update();
}

void LeftSectionButton::SetFont(const QFont& font)
{
    // Font changes repaint but do not lay out again; the caption's rectangle changes only in
    // Redraw.
    m_font = font;
    update();
}

void LeftSectionButton::SetFontSize(double points)
{
    m_font.setPointSizeF(points);
    update();
}

void LeftSectionButton::SetFontBold(bool bold)
{
    m_font.setBold(bold);
    update();
}

void LeftSectionButton::SetCaptionTxt(const QString& caption)
{
    m_caption = caption;
    update();
}

void LeftSectionButton::SetPictureIcon(const QPixmap& icon)
{
    m_icon = icon;
    update();
}

void LeftSectionButton::SetPictureNormal(const QPixmap& picture)
{
    m_backgrounds[SectionButtonLayout::NormalLayer] = picture;
    update();
}

QSize LeftSectionButton::sizeHint() const
{
    return QSize(160, 40);
}

void LeftSectionButton::LookChanged()
{
    // The pressed state has no part in the choice, so a press or release alone leaves the layer as
    // it is and causes no repaint.
    const SectionButtonLayout::Layer wanted = SectionButtonLayout::WantedLayer(IsHovered(), Down());
    if (wanted != m_shownLayer) {
        m_shownLayer = wanted;
        update();
    }
}

bool LeftSectionButton::RaisesClickAt(const QPointF& point) const
{
    const QPoint at = point.toPoint();
    // Icon and caption are tested before the background because they take clicks in every look,
    // also while the button is selected.
    if (TwipsRect::ToPixels(m_parts.icon).contains(at) || TwipsRect::ToPixels(m_parts.caption).contains(at)) {
        return true;
    }
    // The selected background has no click of its own.
    return TwipsRect::ToPixels(m_parts.background).contains(at) && m_shownLayer != SectionButtonLayout::SelectedLayer;
}

void LeftSectionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColours::ToQColor(ControlColours::ButtonFace, palette()));
    painter.drawPixmap(TwipsRect::ToPixels(m_parts.background), m_backgrounds[m_shownLayer]);

    const QRect icon = TwipsRect::ToPixels(m_parts.icon);
    // The icon is drawn at its own size, so the clip cuts off what exceeds its rectangle. The
    // restore lifts the clip again, or the caption beside it would be cut away too.
    painter.save();
    painter.setClipRect(icon);
    painter.drawPixmap(icon.topLeft(), m_icon);
    painter.restore();

    painter.setFont(m_font);
    painter.setPen(ControlColours::ToQColor(m_foreColour, palette()));
    painter.drawText(TwipsRect::ToPixels(m_parts.caption), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_caption);
}

void LeftSectionButton::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first; the layout then works with the new width and height.
    HoverControl::resizeEvent(event);
    Redraw();
}
