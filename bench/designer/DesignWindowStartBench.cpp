// Brinlay started on a pass layout of 40 elements, to its first design window painted: the
// program's start, the window's load and layout and the card drawn. The counter card_draws is how
// often the card was drawn on the way; only the last drawing is ever shown.
#include "bench/layout/PassLayout.h"
#include "bench/rendering/BenchApplication.h"
#include "designer/program/BrlMain.h"
#include "designer/program/DesignerProgram.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_StartToFirstWindow(benchmark::State& state)
{
    BenchApplication::Ensure<QApplication>();
    PassLayout::InstallKinds();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("pass.bnl"));
    {
        Layout pass;
        PassLayout::FillPassLayout(pass);
        pass.SaveTo(file);
    }
    DesignerProgram::Services services;
    services.programFile = folder.filePath(QStringLiteral("brinlay"));
    services.arguments = QStringList{file};
    services.end = [] {};
    int draws = 0;
    for (auto _ : state) {
        auto program = std::make_unique<DesignerProgram>(services);
        program->Main();
        BrlMain* window = program->GetDesignWindows().value(0);
        if (window == nullptr) {
            state.SkipWithError("no design window opened");
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (window->Canvas().CardDraws() == 0 && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QCoreApplication::processEvents();
        draws = window->Canvas().CardDraws();
        state.PauseTiming();
        program.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["card_draws"] = draws;
}
BENCHMARK(BM_StartToFirstWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
