// The capture windows' hot paths on the test device's 640 x 480 frames: the copy of the second
// monitor's video into the dual-screen dialog's 283-pixel box, which runs ten times a second, and
// freezing a frame (darkened copy, highlighted rectangle) and accepting it (crop, JPEG photo).
#include "capture/CapturePhoto.h"
#include "capture/GrabNosePointModel.h"
#include "capture/MultiScreenGrabModel.h"
#include "capture/TestCaptureDevice.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<CaptureDevice> SteppedDevice(TestCaptureDevice** device = nullptr)
{
    TestCaptureDevice::Setup setup;
    setup.stepped = true;
    auto owned = std::make_unique<TestCaptureDevice>(setup);
    if (device)
        *device = owned.get();
    return owned;
}

CaptureSettings PortraitSettings()
{
    CaptureSettings settings;
    settings.Aspect = CaptureSettings::PortraitAspect;
    settings.Height = 64;
    settings.LeftPos = 1;
    settings.TopPos = 1;
    return settings;
}

void CopyTick(benchmark::State& state)
{
    MultiScreenGrabModel secondMonitor(SteppedDevice());
    CaptureSettings settings = PortraitSettings();
    GrabNosePointModel dialog(secondMonitor);
    dialog.Open(settings);
    for (auto _ : state) {
        dialog.Tick();
        benchmark::DoNotOptimize(dialog.CopyOfImage().constBits());
    }
}
BENCHMARK(CopyTick)->Unit(benchmark::kMillisecond);

// Freeze alone (arg 0), or freeze and accept (arg 1); going live again is not timed.
void FreezeAndAccept(benchmark::State& state)
{
    QorCapture capture(SteppedDevice());
    CaptureSettings settings = PortraitSettings();
    GrabNosePointModel dialog(capture);
    dialog.Open(settings);
    for (auto _ : state) {
        dialog.Freeze();
        if (state.range(0))
            dialog.CaptureSelection();
        state.PauseTiming();
        dialog.GoLive();
        state.ResumeTiming();
    }
    CapturePhoto::Discard();
}
BENCHMARK(FreezeAndAccept)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
