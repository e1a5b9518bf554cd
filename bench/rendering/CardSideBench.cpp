// One card side drawn at 300 dpi (11.8 pixels per mm, as a card printer measures it) through the
// layout's own drawing, as a print job draws each side: a filled background, boxes and text lines
// of a typical visitor pass. The time per iteration is the time per side.
#include "bench/rendering/BenchApplication.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Layout.h"
#include "rendering/BoxElement.h"
#include "rendering/LayoutDrawing.h"
#include "rendering/Surface.h"
#include "rendering/TextElement.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void Place(Element& element, double x, double y, double width, double height)
{
    CommonAttrbutes& attribs = *element.Element_Attribs();
    attribs.SetX(x);
    attribs.SetY(y);
    attribs.SetWidthValue(width);
    attribs.SetHeightValue(height);
    attribs.SetSide(1);
    attribs.SetLayerId(1);
}

void AddBox(Layout& layout, double x, double y, double width, double height, qint32 colour)
{
    auto box = std::make_shared<BoxElement>();
    Place(*box, x, y, width, height);
    box->Element_Attribs()->SetFillColour(colour);
    layout.AddElement(box);
}

void AddText(Layout& layout, double x, double y, const QString& text, qint16 size, bool bold)
{
    auto line = std::make_shared<TextElement>();
    line->SetText(text);
    line->Text().SetFontName(QStringLiteral("Arial"));
    line->Text().SetSize(size);
    line->Text().SetBold(bold);
    Place(*line, x, y, 50, 8);
    layout.AddElement(line);
}

void PassLayout(Layout& layout)
{
    layout.SetFillColour(1, 0x00F0F0F0);
    AddBox(layout, 0, 0, 85.6, 12, 0x00804000);
    AddBox(layout, 4, 16, 26, 32, 0x00C0C0C0);
    AddBox(layout, 0, 50, 85.6, 3.98, 0x000000C0);
    AddText(layout, 4, 2, QStringLiteral("VISITOR"), 24, true);
    AddText(layout, 33, 16, QStringLiteral("Jane Example"), 14, true);
    AddText(layout, 33, 24, QStringLiteral("Northwind Trading Ltd"), 10, false);
    AddText(layout, 33, 31, QStringLiteral("Host: Reception desk"), 10, false);
    AddText(layout, 33, 38, QStringLiteral("Valid until 17:30"), 10, false);
}

void BM_DrawCardSideAt300Dpi(benchmark::State& state)
{
    BenchApplication::Ensure();
    Layout layout;
    PassLayout(layout);
    // 85.6 by 53.98 mm at 11.8 pixels per mm.
    QImage page(1011, 637, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        Surface surface;
        surface.Init(118, 118, 10, 10);
        surface.SetPictureBox(page);
        LayoutDrawing::DrawIntoSurface(layout, surface, 1);
        surface.Finished();
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_DrawCardSideAt300Dpi)->Unit(benchmark::kMillisecond);

} // namespace
