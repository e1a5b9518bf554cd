// The capture windows' hot paths on the test device's 640 x 480 frames: the copy of the second
// monitor's video into the dual-screen dialog's 283-pixel box, which runs ten times a second, and
// freezing a frame (darkened copy, highlighted rectangle) and accepting it (crop, JPEG photo).
// The tethered camera's: a viewfinder tick from a 960 x 640 live-view JPEG to the 320 x 240
// picture, reading a 6000 x 4000 photo, and accepting it (crop, JPEG photo).
#include "capture/CanonCameras.h"
#include "capture/CanonGrabNosePointModel.h"
#include "capture/CanonHelpers.h"
#include "capture/CapturePhoto.h"
#include "capture/GrabNosePointModel.h"
#include "capture/MultiScreenGrabModel.h"
#include "capture/TestCanonSdk.h"
#include "capture/TestCaptureDevice.h"
#include "foundation/StringList.h"

#include <QBuffer>

#include <QFile>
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

QByteArray Jpeg(QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TestCaptureDevice::PatternFrame(1, size).save(&buffer, "JPEG", 80);
    return bytes;
}

TestCanonSdk::Setup SteppedSdk(QSize pictureSize = QSize(6000, 4000))
{
    TestCanonSdk::Setup setup;
    setup.stepped = true;
    setup.pictureSize = pictureSize;
    return setup;
}

// What the camera library's viewfinder does each 100 ms: decode the live-view JPEG, reduce it to
// the SDK's frame, copy that into the camera's back buffer, and draw it.
void CanonPreviewTick(benchmark::State& state)
{
    TestCanonSdk sdk(SteppedSdk());
    CanonCameras cameras(sdk);
    cameras.CanonSDKInit();
    StringList names;
    cameras.GetCanonDevices(names, nullptr);
    auto camera = cameras.GetCanonCamera(QStringLiteral("Test Camera"), nullptr);
    camera->StartGrabMode(nullptr, 0);
    const QByteArray liveView = Jpeg(QSize(960, 640));
    ViewfinderFeed feed;
    feed.Start(
        CanonHelpers::ViewfinderCallback, 0, [&] { return QImage::fromData(liveView); }, false);
    QImage picture;
    for (auto _ : state) {
        feed.Step();
        camera->GetNextPreviewIntoPicture(picture, nullptr);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(CanonPreviewTick)->Unit(benchmark::kMillisecond);

void CanonReadPicture(benchmark::State& state)
{
    const QString file = CanonGrabNosePointModel::PictureFile();
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(Jpeg(QSize(6000, 4000)));
    out.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(CanonGrabNosePointModel::LoadPicture(file).constBits());
}
BENCHMARK(CanonReadPicture)->Unit(benchmark::kMillisecond);

// Accepting a frozen 6000 x 4000 photo: the crop and the photo file; taking it is not timed.
void CanonAccept(benchmark::State& state)
{
    TestCanonSdk sdk(SteppedSdk());
    CanonGrabNosePointModel dialog([&] { return std::make_unique<CanonCameras>(sdk); });
    CaptureSettings settings = PortraitSettings();
    dialog.Open(settings);
    dialog.Tick();
    for (auto _ : state) {
        state.PauseTiming();
        dialog.FreezeCmd();
        state.ResumeTiming();
        dialog.GrabIt();
        state.PauseTiming();
        dialog.Closed();
        dialog.Open(settings);
        state.ResumeTiming();
    }
    CapturePhoto::Discard();
}
BENCHMARK(CanonAccept)->Unit(benchmark::kMillisecond);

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
