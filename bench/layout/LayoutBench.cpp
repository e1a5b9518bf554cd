// Saving and loading a pass layout of 40 elements (eight of each kind), as the main program does
// for every printed card, and the layout block's encoding and decoding without the file.
#include "bench/layout/PassLayout.h"
#include "bench/rendering/BenchApplication.h"
#include "foundation/ErrorDetails.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/ElementFactory.h"
#include "layout/Layout.h"
#include "layout/SettingsBlocks.h"
#include "layout/TagList.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/TextAttributes.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using PassLayout::FillPassLayout;

// The element kinds, and the application object that saving and loading ask for the program's
// folder, made before the timing starts.
void InstallKinds()
{
    BenchApplication::Ensure();
    PassLayout::InstallKinds();
}

void BM_LayoutSave(benchmark::State& state)
{
    InstallKinds();
    QTemporaryDir folder;
    Layout layout;
    FillPassLayout(layout);
    const QString path = folder.filePath(QStringLiteral("Visitor.bnl"));
    for (auto _ : state)
        layout.SaveTo(path);
}
BENCHMARK(BM_LayoutSave)->Unit(benchmark::kMicrosecond);

void BM_LayoutLoad(benchmark::State& state)
{
    InstallKinds();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Visitor.bnl"));
    {
        Layout layout;
        FillPassLayout(layout);
        layout.SaveTo(path);
    }
    for (auto _ : state) {
        Layout layout;
        if (!layout.LoadFrom(path))
            state.SkipWithError("the layout did not load");
        benchmark::DoNotOptimize(layout.ElementCount());
    }
}
BENCHMARK(BM_LayoutLoad)->Unit(benchmark::kMicrosecond);

void BM_LayoutEncodeDecode(benchmark::State& state)
{
    InstallKinds();
    Layout source;
    FillPassLayout(source);
    for (auto _ : state) {
        TagList tags;
        source.Encode(tags);
        Layout copy;
        ErrorDetails errors;
        copy.Decode(tags, true, errors);
        benchmark::DoNotOptimize(copy.ElementCount());
    }
}
BENCHMARK(BM_LayoutEncodeDecode)->Unit(benchmark::kMicrosecond);

} // namespace
