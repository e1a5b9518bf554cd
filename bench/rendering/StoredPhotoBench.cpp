// Times showing a stored photo in a tile-sized image control, as a main screen shows a dozen:
// reading the field into the holder and painting it over the control. A 640 x 480 JPEG in an
// image record, and a 640 x 480 palette picture that the support library decompresses.
#include "BenchApplication.h"

#include "rendering/QorImage.h"
#include "rendering/StoredPictureSamples.h"
#include "support/NorvaleRecords.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
const QSize Tile(96, 120);

// Soft shading with a little texture, as a photograph has.
QImage Photograph()
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const double shade = 0.5 + 0.25 * std::sin(x / 37.0) * std::cos(y / 23.0);
            picture.setPixel(x, y, qRgb(int(200 * shade), int(150 * shade + (x * y) % 7), int(120 + 60 * shade)));
        }
    return picture;
}

QByteArray PaletteRecord()
{
    NorvaleRecords::Bytes palette;
    for (int i = 0; i < 64; ++i)
        palette.insert(palette.end(), {std::uint8_t(i * 4), std::uint8_t(255 - i * 2), std::uint8_t(i * 3)});
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            indices.push_back(std::uint8_t(int(32 + 31 * std::sin(x / 41.0) * std::cos(y / 29.0))));
    const NorvaleRecords::Bytes record = NorvaleRecords::PaletteRecord(Width, Height, palette, indices);
    return QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
}

void ShowInTile(benchmark::State& state, const QByteArray& field)
{
    BenchApplication::Ensure();
    QorImage holder;
    holder.Resize(Tile);
    QImage tile(Tile, QImage::Format_RGB32);
    for (auto _ : state) {
        holder.DisplayADOField(field);
        QPainter painter(&tile);
        holder.Paint(painter);
        benchmark::DoNotOptimize(tile.bits());
    }
    if (holder.IsBlank())
        state.SkipWithError("the photo was not shown");
}

void BM_JpegRecordInTile(benchmark::State& state)
{
    ShowInTile(state, StoredPictureSamples::Record(4, StoredPictureSamples::JpegFile(Photograph())));
}
BENCHMARK(BM_JpegRecordInTile)->Unit(benchmark::kMillisecond);

void BM_PaletteRecordInTile(benchmark::State& state)
{
    ShowInTile(state, PaletteRecord());
}
BENCHMARK(BM_PaletteRecordInTile)->Unit(benchmark::kMillisecond);

} // namespace
