// Milliseconds per 300-dpi card side for a full pass of the drawn element kinds: a photo, a logo
// picture file (drawn from the bitmap cache), five text fields and two boxes.
#include "bench/rendering/BenchApplication.h"
#include "foundation/ProgramValues.h"
#include "layout/EngineHost.h"
#include "rendering/BitmapCache.h"
#include "tests/rendering/CardSample.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_FullCardSideAt300Dpi(benchmark::State& state)
{
    BenchApplication::Ensure();
    QTemporaryDir folder;
    ProgramValues::SetProgramFolder(folder.path());
    CardSample::PhotoHost host;
    EngineHost::Install(&host);
    const auto elements = CardSample::Make(folder.path() + "/", host);
    QImage card(1011, 638, QImage::Format_RGB32);
    for (auto _ : state) {
        CardSample::Render(card, elements);
        benchmark::DoNotOptimize(card.constBits());
    }
    EngineHost::Install(nullptr);
    BitmapCache::Instance().Clear(QDateTime::currentDateTime().addYears(100));
}
BENCHMARK(BM_FullCardSideAt300Dpi)->Unit(benchmark::kMillisecond);

} // namespace
