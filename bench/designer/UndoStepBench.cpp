// One undo step around a move on a pass layout of 40 elements (eight of each kind): the whole
// layout serialised before and after, the step queued. Reports the bytes each step keeps.
#include "bench/layout/PassLayout.h"
#include "designer/documents/BrlMainModel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_UndoStep(benchmark::State& state)
{
    PassLayout::InstallKinds();
    BrlMainModel model;
    PassLayout::FillPassLayout(model.Design());
    model.SetSelection({1});
    CommonAttrbutes& moved = *model.Design().GetElement(1)->Element_Attribs();
    double x = moved.X();
    for (auto _ : state) {
        auto step = model.PrepareUndoStep();
        moved.SetX(x += 0.5);
        benchmark::DoNotOptimize(model.CookUndoItem(std::move(step), QStringLiteral("Move")));
    }
    const int steps = model.Undos().Count();
    state.counters["bytes_per_step"] = steps > 0 ? double(model.Undos().SizeInBytes()) / steps : 0;
    state.counters["steps"] = steps;
}
BENCHMARK(BM_UndoStep)->Unit(benchmark::kMicrosecond);

} // namespace
