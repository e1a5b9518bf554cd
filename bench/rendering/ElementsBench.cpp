// Milliseconds per 300-dpi card side for a full pass of the drawn element kinds: a photo, a logo
// picture file (drawn from the bitmap cache), five text fields and two boxes.
#include "foundation/ProgramValues.h"
#include "layout/EngineHost.h"
#include "rendering/BitmapCache.h"
#include "tests/rendering/CardSample.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fonts need a GUI application; benchmark_main gives none.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "rendering_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

void BM_FullCardSideAt300Dpi(benchmark::State& state)
{
    EnsureApplication();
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
