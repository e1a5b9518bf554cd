// The property dialogs' work per keystroke in their text boxes (the typed text copied into the
// model and the sample drawn again at the window's 148 by 148 pixels), and a 12-megapixel JPEG
// turned into a bitmap element (its size read, a reduced copy decoded and written to the image
// cache, which is emptied before every run).
#include "bench/rendering/BenchApplication.h"
#include "designer/canvas/DesignCanvasModel.h"
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/dialogs/EditBarcodeModel.h"
#include "designer/dialogs/EditTextModel.h"
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/PicturePlacement.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/BarcodeAttributes.h"
#include "rendering/BitmapElement.h"
#include "rendering/RenderingElementKinds.h"
#include "rendering/TextAttributes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QSize SampleSize(148, 148);

// Types one character after another, starting again once the text is long.
template <typename Model> void TypeAndDraw(benchmark::State& state, Model& model, const QString& start)
{
    QString text = start;
    for (auto _ : state) {
        text = text.size() > start.size() + 20 ? start : text + QChar(char16_t(u'0' + text.size() % 10));
        model.SetValue(QStringLiteral("Text"), text);
        benchmark::DoNotOptimize(model.Sample(SampleSize));
    }
    // The share of the last sample that is not white, so a blank sample shows.
    const QImage sample = model.Sample(SampleSize).convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x)
            inked += sample.pixel(x, y) != qRgb(255, 255, 255);
    }
    state.counters["inked"] = double(inked) / (sample.width() * sample.height());
}

void BM_TextSampleKeystroke(benchmark::State& state)
{
    BenchApplication::Ensure();
    DesignerEngineHost engine;
    EngineHost::Install(&engine);
    TextAttributes text;
    text.SetText(QStringLiteral("Visitor"));
    text.SetWordWrap(state.range(0) != 0);
    CommonAttrbutes common;
    common.SetFillColour(0);
    common.SetPenColour(-1);
    EditTextModel model(text, common, {QStringLiteral("DejaVu Sans")});
    model.SetValue(QStringLiteral("InstantRefresh"), true);
    TypeAndDraw(state, model, QStringLiteral("Name: [FirstName] "));
    EngineHost::Install(nullptr);
}
BENCHMARK(BM_TextSampleKeystroke)->ArgName("wrap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BarcodeSampleKeystroke(benchmark::State& state)
{
    BenchApplication::Ensure();
    DesignerEngineHost engine;
    EngineHost::Install(&engine);
    TextAttributes text;
    BarcodeAttributes barcode;
    barcode.SetCodeType(static_cast<qint16>(state.range(0)));
    barcode.SetPrintText(true);
    EditBarcodeModel model(text, barcode, {QStringLiteral("DejaVu Sans")});
    TypeAndDraw(state, model, QStringLiteral("1234567"));
    EngineHost::Install(nullptr);
}
// Code 39 (the default type) and Code 128.
BENCHMARK(BM_BarcodeSampleKeystroke)->ArgName("type")->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

class NoWindow : public CanvasWindow
{
public:
    void RefreshView(const QRect&) override {}
};

void BM_AddBitmap12Megapixels(benchmark::State& state)
{
    BenchApplication::Ensure();
    RenderingElementKinds::Install();
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    // A photo-like picture: soft gradients with noise, so the JPEG is of a camera's size.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(noise.bounded(24));
            line[x] = qRgb((x / 16 + grain) & 255, (y / 12 + grain) & 255, ((x + y) / 28 + grain) & 255);
        }
    }
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    if (!photo.save(path, "JPEG", 90)) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    DesignerEngineHost engine;
    EngineHost::Install(&engine);
    BrlMainModel window;
    NoWindow screen;
    DesignCanvasModel canvas{window, screen};
    for (auto _ : state) {
        state.PauseTiming();
        QDir(PicturePlacement::CacheFolder()).removeRecursively();
        QString file = path;
        state.ResumeTiming();
        if (!canvas.AddBitmap(file, true)) {
            state.SkipWithError("the picture was not placed");
            break;
        }
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    EngineHost::Install(nullptr);
}
BENCHMARK(BM_AddBitmap12Megapixels)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
