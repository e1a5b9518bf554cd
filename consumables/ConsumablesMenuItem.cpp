/*
 * Puts one menu entry on screen from a model that it refers to but does not own, so the model must
 * outlive the widget. Each resize converts the pixel size to twips and has the model place the
 * parts; painting converts those places back to pixels. The hover state travels from the control
 * to the model, while the chosen flag travels from the model to the control through ShowDown.
 */
#include "consumables/ConsumablesMenuItem.h"

#include "foundation/Twips.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace Consumables {

namespace {

// The lowest byte is red, the reverse of the usual 0xRRGGBB: 0x0000FF gives pure red and 0xFF0000
// pure blue.
QColor FromBgr(qint32 colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Our artwork: a blue strip for products, a darker one for headings, a lighter one under the
// mouse, and the selected strip from pale yellow at the top to orange at the bottom.
QLinearGradient Strip(ConsumablesMenuItemModel::Artwork artwork, const QRect& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    using Artwork = ConsumablesMenuItemModel::Artwork;
    switch (artwork) {
    case Artwork::Product:
        gradient.setStops({{0, QColor(0x5B, 0x8D, 0xD6)}, {1, QColor(0x2C, 0x5A, 0xA0)}});
        break;
    case Artwork::Category:
        gradient.setStops({{0, QColor(0x24, 0x3F, 0x7A)}, {1, QColor(0x10, 0x22, 0x4E)}});
        break;
    case Artwork::ProductHilight:
        gradient.setStops({{0, QColor(0x8C, 0xB4, 0xEE)}, {1, QColor(0x4A, 0x7F, 0xCC)}});
        break;
    case Artwork::Selected:
        gradient.setStops({{0, QColor(0xFF, 0xF6, 0xC8)}, {1, QColor(0xFF, 0x8C, 0x00)}});
        break;
    }
    return gradient;
}

} // namespace

ConsumablesMenuItem::ConsumablesMenuItem(ConsumablesMenuItemModel& model, QWidget* parent)
    : HoverControl(parent), m_model(model)
{
    setCursor(Qt::PointingHandCursor);
    // A click on a heading ends here, so EntryClicked is raised for product entries only.
    connect(this, &HoverControl::Click, this, [this] {
        if (m_model.RaisesClick())
            emit EntryClicked();
    });
}

QFont ConsumablesMenuItem::CaptionFont() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(m_model.FontSize);
    font.setBold(m_model.FontBold);
    return font;
}

void ConsumablesMenuItem::Redraw()
{
    // The height is measured with the model's own font, so Redraw has to run again after the
    // model's font size or weight changes.
    const qint32 captionHeight = qint32(Twips::FromPixelsY(QFontMetrics(CaptionFont()).height()));
    m_model.Redraw(qint32(Twips::FromPixelsX(width())), qint32(Twips::FromPixelsY(height())), captionHeight,
                   qint32(Twips::PerPixelX()));
    update();
}

void ConsumablesMenuItem::ShowDown()
{
    SetDown(m_model.Down());
}

void ConsumablesMenuItem::LookChanged()
{
    // The model must learn of the hover, because the paint that update() schedules takes its
    // artwork from the model and not from the control.
    m_model.SetHovered(IsHovered());
    update();
}

void ConsumablesMenuItem::resizeEvent(QResizeEvent* event)
{
    HoverControl::resizeEvent(event);
    Redraw();
}

void ConsumablesMenuItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect background = PixelRect(m_model.Background());
    painter.fillRect(background, Strip(m_model.ShownArtwork(), background));
    if (m_model.IconVisible && !m_model.Icon.isNull())
        painter.drawImage(PixelRect(m_model.IconRect()), m_model.Icon);
    painter.setFont(CaptionFont());
    // A dark shadow keeps the white caption legible on the pale selected strip.
    const QRect caption = PixelRect(m_model.CaptionRect());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // The shadow goes first, one pixel down and to the right, so that the caption drawn next lies
    // over it.
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(caption.translated(1, 1), flags, m_model.CaptionTxt);
    painter.setPen(FromBgr(m_model.Forecolor));
    painter.drawText(caption, flags, m_model.CaptionTxt);
}

} // namespace Consumables
