// Opening and saving a pass design of 40 elements (eight of each kind) in a design window's
// model: LoadDesign with the first drawing of the card for the canvas, and SaveDesign to the
// same file.
#include "bench/layout/PassLayout.h"
#include "bench/rendering/BenchApplication.h"
#include "designer/documents/BrlMainModel.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct DesignFile
{
    DesignFile()
    {
        BenchApplication::Ensure();
        PassLayout::InstallKinds();
        Layout layout;
        PassLayout::FillPassLayout(layout);
        path = folder.filePath(QStringLiteral("pass.bnl"));
        layout.SaveTo(path);
    }
    QTemporaryDir folder;
    QString path;
};

void BM_OpenDesign(benchmark::State& state)
{
    const DesignFile file;
    for (auto _ : state) {
        BrlMainModel model;
        benchmark::DoNotOptimize(model.LoadDesign(file.path));
        benchmark::DoNotOptimize(model.Picture(QSize(640, 400)));
    }
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond);

void BM_SaveDesign(benchmark::State& state)
{
    const DesignFile file;
    BrlMainModel model;
    model.LoadDesign(file.path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.SaveDesign(file.path));
    }
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond);

} // namespace
