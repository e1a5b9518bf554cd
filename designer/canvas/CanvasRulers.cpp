/*
 * Paints the two rulers into off-screen pictures and keeps one pointer bar on each. SetSizes makes
 * new pictures whose pixels are undefined, so Draw has to run for both rulers before they are
 * shown. Draw repaints a ruler from scratch and marks its bar as absent; MoveBars then takes the
 * old bar away and puts the new one in by drawing the same XOR line. The remembered positions must
 * therefore match what is on the pictures, with a negative value standing for no bar.
 */
#include "designer/canvas/CanvasRulers.h"

#include "designer/canvas/DrawingHelpers.h"
#include "designer/documents/BrlHelpers.h"
#include "designer/documents/DesignerSettings.h"
#include "rendering/GDIFont.h"
#include "rendering/GDIPen.h"
#include "rendering/LogFont.h"
#include "rendering/Surface.h"

#include <cmath>
#include <memory>

namespace {

// Colours as 0x00BBGGRR.
constexpr qint32 RulerBackColour = 0xE1FFFF;
// Used for the marker bars only; ticks and text are black.
constexpr qint32 RulerForeColour = 0xA56E3A;
constexpr qint32 Black = 0;
// Above these zooms a ruler draws no ticks at all: millimetres, inches.
constexpr double MetricTickLimit = 32;
constexpr double InchTickLimit = 800;

void PixelLine(Surface& surface, int x1, int y1, int x2, int y2, qint32 colour)
{
    surface.DrawLine(x1, y1, x2, y2, 0, GDIPen::Solid, colour);
}

} // namespace

void CanvasRulers::SetSizes(const QSize& canvas, int topHeight, int leftWidth)
{
    m_top = QImage(canvas.width(), qMax(1, topHeight), QImage::Format_RGB32);
    m_left = QImage(qMax(1, leftWidth), canvas.height(), QImage::Format_RGB32);
}

void CanvasRulers::ForgetBars()
{
    m_lastX = -1;
    m_lastY = -1;
}

void CanvasRulers::Draw(bool horizontal, const Surface& canvas, const QRectF& viewRect, double zoom, QImage* grid)
{
    QImage& picture = horizontal ? m_top : m_left;
    picture.fill(Surface::ToColour(RulerBackColour));
    std::unique_ptr<Surface> ruler = DrawingHelpers::PixelSurface(picture);
    // Null when no grid picture is given; mark tests it before drawing any grid line.
    std::unique_ptr<Surface> gridSurface = grid ? DrawingHelpers::PixelSurface(*grid) : nullptr;
    auto font = std::make_shared<GDIFont>();
    LogFont logFont;
    logFont.m_height = -11;
    logFont.m_weight = 400;
    logFont.SetFaceName(QStringLiteral("Arial"));
    font->CreateFromLogFont(logFont);
    ruler->SetFont(font);
    ruler->SetTextColour(Black);
    ruler->SetTextBackground(false, Black);
    const int width = picture.width();
    const int height = picture.height();
    const DesignerSettings& settings = DesignerSettings::Program();
    const bool metric = settings.UnitsMetric;
    const double start = horizontal ? viewRect.left() : viewRect.top();
    const double length = horizontal ? viewRect.width() : viewRect.height();
    // Far enough below zero that the first label passes the crowding test even when it starts left
    // of or above the picture.
    int lastEdge = -1000;

    // Draws one tick, its label if there is room, and the matching grid line. The place comes from
    // the canvas's mapping, not the ruler's, so tick and grid line fall on the same pixel.
    const auto mark = [&](double mm, int tick, bool label, qint32 gridColour, int number, bool crowdTest) {
        const int at = horizontal ? canvas.ToPixelX(mm) : canvas.ToPixelY(mm);
        ruler->SetXorMode();
        if (horizontal) {
            PixelLine(*ruler, at, height, at, height - tick, Black);
        } else {
            PixelLine(*ruler, width, at, width - tick, at, Black);
        }
        // Back to copy mode before the text, or the label would be combined with the pixels
        // beneath it.
        ruler->SetCopyMode();
        if (label) {
            const QString text = QString::number(number);
            const int w = ruler->TextWidth(text);
            const int h = ruler->TextHeight(text);
            // Centres the label on its tick: at 100 with a text 16 wide, it starts at 92.
            const int left = horizontal ? static_cast<int>(std::nearbyint(at - w / 2.0)) : width - w - 10;
            const int top = horizontal ? height - h - 10 : static_cast<int>(std::nearbyint(at - h / 2.0));
            // Labels need a gap of more than 4 pixels: after one ending at 50, the next is drawn
            // only from 55 on. A skipped label leaves lastEdge alone, so the following one is
            // measured against the last label really drawn.
            const bool room = !crowdTest || (horizontal ? lastEdge + 4 < left : top - 4 > lastEdge);
            if (room) {
                ruler->DrawText(left, top, text);
                lastEdge = horizontal ? left + w : top + h;
            }
        }
        if (gridSurface) {
            // Grid lines are XORed into the picture as it stands, so a second Draw on a picture
            // not repainted in between would remove them again.
            gridSurface->SetXorMode();
            if (horizontal) {
                PixelLine(*gridSurface, at, 0, at, grid->height(), gridColour);
            } else {
                PixelLine(*gridSurface, 0, at, grid->width(), at, gridColour);
            }
        }
    };

    if (metric && zoom < MetricTickLimit) {
        const int from = static_cast<int>(std::nearbyint(start));
        // The end is exclusive and one millimetre past the view: start 0 and length 85.6 give 87,
        // so the last tick is at 86.
        const int to = static_cast<int>(std::nearbyint(start + length + 1));
        for (int i = from; i < to; ++i) {
            // Also holds left of zero, since the remainder of a negative multiple such as -20 is
            // 0.
            if (i % 10 == 0) {
                mark(i, 8, true, settings.GridMajorColour, i, true);
            } else if (i % 5 == 0 && zoom > 1) {
                // At a zoom of 1 or less only the ten-millimetre ticks remain; the single
                // millimetres need more than 3 pixels each.
                mark(i, 6, false, settings.GridMajorColour, 0, true);
            } else if (zoom > 3) {
                mark(i, 4, false, settings.GridMinorColour, 0, true);
            }
        }
    } else if (!metric && zoom < InchTickLimit) {
        // Pixels per sixteenth of an inch: a zoom of 2 gives 3.175, just enough for the finest
        // ticks.
        const double spacing = zoom * 25.4 / 16;
        const int from = static_cast<int>(std::nearbyint(DrawingHelpers::MmToInches(start) * 16));
        const int to = static_cast<int>(std::nearbyint(DrawingHelpers::MmToInches(start + length + 1) * 16));
        // Counts in sixteenths, so the tests run from whole inches down to the finest tick. For
        // example, 24 is 1.5 inches: not divisible by 16 but by 8, so it gets the 6-pixel tick.
        for (int i = from; i < to; ++i) {
            const double mm = DrawingHelpers::InchesToMm(i / 16.0);
            if (i % 16 == 0) {
                mark(mm, 8, true, settings.GridMajorColour, i / 16, false);
            } else if (i % 8 == 0) {
                mark(mm, 6, false, settings.GridMajorColour, 0, false);
            } else if (i % 4 == 0) {
                mark(mm, 5, false, settings.GridMajorColour, 0, false);
            } else if (spacing > 3) {
                mark(mm, 4, false, settings.GridMinorColour, 0, false);
            }
        }
    }
    const QString caption = BrlHelpers::UnitName();
    const int captionWidth = ruler->TextWidth(caption);
    const int captionHeight = ruler->TextHeight(caption);
    if (horizontal) {
        ruler->DrawText(width - captionWidth - 2, -2, caption);
        // The fill above wiped the bar. With the old position kept, the next MoveBars would draw a
        // stray bar there instead of removing one.
        m_lastX = -1;
    } else {
        ruler->DrawText(0, height - captionHeight - 2, caption);
        m_lastY = -1;
    }
    ruler->ReleaseFont(*font);
}

bool CanvasRulers::MoveBars(qint16 x, qint16 y)
{
    bool changed = false;
    const auto move = [&](QImage& picture, qint16& last, qint16 to, bool horizontal) {
        // Drawing at an unchanged position would XOR the bar away, so nothing is done.
        if (to == last) {
            return;
        }
        std::unique_ptr<Surface> ruler = DrawingHelpers::PixelSurface(picture);
        ruler->SetXorMode();
        const auto line = [&](int at) {
            if (horizontal) {
                PixelLine(*ruler, at, 0, at, picture.height(), RulerForeColour);
            } else {
                PixelLine(*ruler, 0, at, picture.width(), at, RulerForeColour);
            }
        };
        // Going from 40 to 42, the line at 40 restores the ruler's pixels and the line at 42 shows
        // the new bar.
        if (last >= 0) {
            line(last);
        }
        line(to);
        last = to;
        changed = true;
    };
    move(m_top, m_lastX, x, true);
    move(m_left, m_lastY, y, false);
    return changed;
}
