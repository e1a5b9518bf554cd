// The cost of the chip settings' password hash: one hash at the cost new passwords get, which
// is also the cost of each check at the prompt and of each guess.
#include "layout/PasswordHash.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PasswordHashAtFullCost(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordHash::Make(QStringLiteral("Gate-42")));
}
BENCHMARK(BM_PasswordHashAtFullCost)->Unit(benchmark::kMillisecond);

} // namespace
