// The sign-in window's preview redrawn when the operator chooses a visitor type: the layout read
// from its file, the visit's records opened, side 1 drawn at three times the preview box and
// resampled. Two types with different layouts alternate, as an operator trying types does.
#include "SignInDesk.h"

#include "database/EventData.h"
#include "visitors/DoLoginModel.h"

#include <benchmark/benchmark.h>

namespace {

class SignInBench
{
public:
    SignInBench()
    {
        m_visit.Init(m_desk.Visitor(), m_desk.Host());
        m_model.SetPreviewSize(QSize(340, 215));
        // The built-in type and the desk's two.
        if (!m_model.Open(m_visit) || m_model.Types().size() != 3)
            qFatal("The sign-in window could not be opened: %s", qPrintable(m_desk.Desk().Messages().Shown()));
    }

    DoLoginModel& Model() { return m_model; }

private:
    SignInDesk m_desk;
    EventData m_visit;
    DoLoginModel m_model;
};

void BM_PreviewRedrawOnTypeChoice(benchmark::State& state)
{
    static SignInBench bench;
    int type = 1;
    for (auto _ : state) {
        bench.Model().ChooseType(type);
        benchmark::DoNotOptimize(bench.Model().Preview());
        type = 3 - type;
    }
    if (bench.Model().PreviewProblemVisible())
        state.SkipWithError("the preview could not be drawn");
}
BENCHMARK(BM_PreviewRedrawOnTypeChoice)->Unit(benchmark::kMillisecond);

} // namespace
