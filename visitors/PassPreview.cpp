/*
 * Draws a pass layout into a picture exactly the size of the preview box. The layout is drawn
 * large, scaled down and painted in the middle, with the rest left transparent.
 */
#include "visitors/PassPreview.h"

#include "layout/Layout.h"
#include "rendering/LayoutDrawing.h"
#include "visitors/LbxBAS.h"

#include <QPainter>
#include <cmath>

namespace PassPreview {

std::optional<QImage> ShowPreview(const QString& layoutFile, ExpressionAdapter* adapter, const QSize& box,
                                  const std::function<void()>& prepare, const std::function<void()>& finish)
{
    Layout layout;
    // An empty box is turned away first, since its height is a divisor below. On this return
    // neither prepare nor finish runs.
    if (box.isEmpty() || !layout.LoadFrom(LbxBAS::ResolveLayoutPath(layoutFile)))
        return std::nullopt;
    const double r = layout.Width() / layout.Height();
    // The box is compared with the card to find the side that limits the size. A 200 by 100 box (p
    // = 2) and a card of ratio 1.6 take the first branch: drawn at 480 by 300, shown at 160 by
    // 100, with x = 20 and y = 0.
    const double p = double(box.width()) / box.height();
    QSize working;
    int w = 0;
    int h = 0;
    if (p > r) {
        working.setHeight(3 * box.height());
        working.setWidth(int(working.height() * r));
        h = box.height();
        w = int(std::lround(h * r));
    } else {
        working.setWidth(3 * box.width());
        working.setHeight(int(working.width() / r));
        w = box.width();
        h = int(std::lround(w / r));
    }
    // Halved with the fraction dropped, as the box's own position rounds.
    const int x = (box.width() - w) / 2;
    const int y = (box.height() - h) / 2;

    QImage drawn(working, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so both pictures are cleared before anything is
    // painted.
    drawn.fill(Qt::transparent);
    layout.SetExpressionAdapter(adapter);
    if (prepare)
        prepare();
    LayoutDrawing::DrawPreview(layout, drawn, QRectF(0, 0, layout.Width(), layout.Height()), 1, false, false, false);
    if (finish)
        finish();
    layout.SetExpressionAdapter(nullptr);
    layout.Refresh();

    QImage preview(box, QImage::Format_ARGB32_Premultiplied);
    preview.fill(Qt::transparent);
    QPainter painter(&preview);
    painter.drawImage(x, y, drawn.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return preview;
}

} // namespace PassPreview
