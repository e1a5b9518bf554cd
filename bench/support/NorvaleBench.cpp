// Times the decoding of 640 x 480 records of each picture type, made by the test encoders
// from a synthetic photograph: smooth shading with a little noise.
#include "support/GreyDecoder.h"
#include "support/Norvale.h"
#include "support/NorvaleRecords.h"
#include "support/PaletteDecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// The size of every record and buffer here. DataOffset is where the decoders are told to begin in
// a record; for the palette type the colour table comes first.
constexpr std::uint16_t Width = 640;
constexpr std::uint16_t Height = 480;
constexpr std::size_t DataOffset = 30;

// A shade from 0 to 1 per pixel: a diagonal ramp under soft ripples, with sparse noise.
std::vector<double> Shades(std::size_t stride)
{
    // The fixed seed and the direct use of the generator, whose sequence the C++ standard lays
    // down, give the same noise on every run.
    std::mt19937 random(640480);
    std::vector<double> shades(stride * Height, 0.0);
    for (std::size_t y = 0; y < Height; ++y) {
        for (std::size_t x = 0; x < stride; ++x) {
            // The ramp is the mean of the two relative positions, 0.5 at x 320, y 240. The ripple
            // adds or takes up to 0.15, and about one pixel in ten gets up to 0.0495 more.
            double shade = (x / double(Width) + y / double(Height)) / 2;
            shade += 0.15 * std::sin(x / 37.0) * std::cos(y / 23.0);
            if (random() % 10 == 0) {
                shade += (random() % 100) / 2000.0;
            }
            // The ripple can carry a shade out of range: at x 174, y 0 the ramp is 0.136 and the
            // ripple about -0.15. The callers scale the shade and cast it to an unsigned byte, so
            // it must stay from 0 to 1.
            shades[y * stride + x] = std::clamp(shade, 0.0, 1.0);
        }
    }
    return shades;
}

// The record is encoded on the first call and kept until the program ends. The benchmarks fetch it
// before their loops, so encoding is not in the measured time.
const NorvaleRecords::Bytes& PaletteRecord()
{
    static const NorvaleRecords::Bytes record = [] {
        // Rounds the row length up to a multiple of four. 640 stays 640, while a width of 641
        // would give 644.
        const std::size_t stride = (Width + 3) / 4 * 4;
        std::vector<std::uint8_t> indices;
        for (double shade : Shades(stride)) {
            indices.push_back(static_cast<std::uint8_t>(shade * 255));
        }
        NorvaleRecords::Bytes palette;
        // 256 entries of three bytes, 768 in all; entry 100 is 100, 50, 200.
        for (int i = 0; i < 256; ++i) {
            palette.insert(palette.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 2), 200});
        }
        return NorvaleRecords::PaletteRecord(Width, Height, palette, indices);
    }();
    return record;
}

const NorvaleRecords::Bytes& DeltaRecord()
{
    static const NorvaleRecords::Bytes record = [] {
        std::vector<std::uint8_t> values;
        for (double shade : Shades(Width)) {
            // Delta values run from 0 to 63; the cast drops the fraction, so a shade of 0.5
            // becomes 31.
            values.push_back(static_cast<std::uint8_t>(shade * 63));
        }
        return NorvaleRecords::DeltaRecord(Width, Height, values);
    }();
    return record;
}

const NorvaleRecords::Bytes& RunLengthRecord()
{
    static const NorvaleRecords::Bytes record = [] {
        std::vector<std::uint8_t> levels;
        for (double shade : Shades(Width)) {
            // Levels run from 0 to 15 and so fit in four bits; a shade of 0.5 becomes 7.
            levels.push_back(static_cast<std::uint8_t>(shade * 15));
        }
        return NorvaleRecords::RunLengthRecord(Width, Height, levels);
    }();
    return record;
}

// Prefers the memory file system, which keeps disk speed out of the timing, and falls back to the
// temporary folder. The process id keeps runs at the same time from sharing a file.
std::string OutputFile()
{
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path folder =
        std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
    return (folder / ("norvale-bench-" + std::to_string(getpid()) + ".bmp")).string();
}

void ReportRecordSize(benchmark::State& state, const NorvaleRecords::Bytes& record)
{
    state.counters["record_bytes"] = static_cast<double>(record.size());
}

void PaletteDecodeOnly(benchmark::State& state)
{
    const NorvaleRecords::Bytes& record = PaletteRecord();
    const RecordBytes bytes(record.data(), record.size());
    // The coded stream follows the colour table: 30 + 768 = 798.
    const std::size_t streamOffset = DataOffset + 3 * 256;
    for (auto _ : state) {
        // Three spare bytes a row cover the padding that any width can need. The buffer is made
        // afresh in each pass, so its allocation and zeroing are part of the time, as in the two
        // grey benchmarks.
        std::vector<std::uint8_t> indices(std::size_t{Height} * (Width + 3), 0);
        PaletteDecoder decoder(bytes, streamOffset, indices);
        if (!decoder.Decode()) {
            state.SkipWithError("palette record did not decode");
        }
        benchmark::DoNotOptimize(indices.data());
    }
    ReportRecordSize(state, record);
}

void DeltaDecodeOnly(benchmark::State& state)
{
    const NorvaleRecords::Bytes& record = DeltaRecord();
    const RecordBytes bytes(record.data(), record.size());
    for (auto _ : state) {
        std::vector<std::uint8_t> pixels(std::size_t{Width} * Height, 0);
        if (!GreyDecoder::DecodeDelta(bytes, DataOffset, pixels)) {
            state.SkipWithError("delta record did not decode");
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    ReportRecordSize(state, record);
}

void RunLengthDecodeOnly(benchmark::State& state)
{
    const NorvaleRecords::Bytes& record = RunLengthRecord();
    const RecordBytes bytes(record.data(), record.size());
    // Puts the count together from three bytes, lowest first. One nibble for each of the 307200
    // pixels, for example, would be stored as 00 B0 04.
    const auto nibbleCount = static_cast<std::int32_t>(record[18] | (record[19] << 8) | (record[20] << 16));
    for (auto _ : state) {
        std::vector<std::uint8_t> pixels(std::size_t{Width} * Height, 0);
        if (!GreyDecoder::DecodeRunLength(bytes, DataOffset, nibbleCount, pixels)) {
            state.SkipWithError("run-length record did not decode");
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    ReportRecordSize(state, record);
}

// Through the exported entry point, bitmap file included.
void DecompressToFile(benchmark::State& state, const NorvaleRecords::Bytes& record)
{
    // One path serves all passes and is removed only after the loop, so neither building the name
    // nor the removal is timed.
    const std::string file = OutputFile();
    for (auto _ : state) {
        // Here 0 means success, unlike the decoders above, which return true.
        if (DecompressImageToLen(record.data(), record.size(), file.c_str()) != 0) {
            state.SkipWithError("record did not decode");
        }
    }
    std::filesystem::remove(file);
    ReportRecordSize(state, record);
}

// The record is made while the argument is evaluated, before the shared loop starts.
void PaletteToFile(benchmark::State& state)
{
    DecompressToFile(state, PaletteRecord());
}

void DeltaToFile(benchmark::State& state)
{
    DecompressToFile(state, DeltaRecord());
}

void RunLengthToFile(benchmark::State& state)
{
    DecompressToFile(state, RunLengthRecord());
}

} // namespace

BENCHMARK(PaletteDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(DeltaDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(RunLengthDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(PaletteToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(DeltaToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(RunLengthToFile)->Unit(benchmark::kMillisecond);

// Supplies main, which reads the library's own options, such as --benchmark_filter to run only
// some of these.
BENCHMARK_MAIN();
