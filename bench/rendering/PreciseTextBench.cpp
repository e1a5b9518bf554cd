// One wrapped text field of a visitor pass (three lines with a bold name) measured and drawn at
// 300 dpi, as a print job draws it: on the precise path (character by character with design
// metrics) and, for comparison, on the device-text path.
#include "bench/rendering/BenchApplication.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextDrawer.h"
#include "rendering/WYSIWYGText.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

const QString PassText = QStringLiteral(
    "<b>Margaret Huntington-Whitcombe</b>\nContractor, escorted by Facilities\nNorth building, second floor");

struct TextField
{
    QImage m_picture{1011, 638, QImage::Format_RGB32};
    Surface m_surface;
    TextAttributes m_attributes;
    CommonAttrbutes m_common;

    explicit TextField(bool precise)
    {
        BenchApplication::Ensure();
        m_picture.fill(Qt::white);
        m_surface.Init(118, 118, 10.0, 10.0);
        m_surface.SetPictureBox(m_picture);
        m_surface.SetUsePrecisionFonts(precise);
        m_attributes.SetText(PassText);
        m_attributes.SetFontName(QStringLiteral("Arial"));
        m_attributes.SetSize(9);
        m_attributes.SetWordWrap(true);
        m_attributes.SetAutoAdjustSize(false);
        m_common.SetX(5);
        m_common.SetY(30);
        m_common.SetWidthValue(45);
        m_common.SetHeightValue(15);
        m_common.SetFillColour(0);
    }
};

// Arg 1: the precise path; 0: the device-text path.
void BM_TextFieldDrawAt300Dpi(benchmark::State& state)
{
    TextField field(state.range(0) != 0);
    for (auto _ : state) {
        field.m_attributes.Draw(field.m_surface, field.m_common);
        benchmark::DoNotOptimize(field.m_picture.constBits());
    }
}
BENCHMARK(BM_TextFieldDrawAt300Dpi)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Laying the text out only, as measuring does.
void BM_PreciseTextLayout(benchmark::State& state)
{
    TextField field(true);
    TextDrawer drawer(field.m_attributes);
    for (auto _ : state) {
        WYSIWYGText block;
        block.Layout(PassText, drawer, field.m_common, field.m_surface);
        benchmark::DoNotOptimize(block.LineCount());
    }
}
BENCHMARK(BM_PreciseTextLayout)->Unit(benchmark::kMicrosecond);

} // namespace
