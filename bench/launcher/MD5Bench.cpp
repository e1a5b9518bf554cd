// DigestFileToHexStr on a 32 MB installer, and QCryptographicHash's MD5 of the same file.
#include "launcher/CMD5.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Compares two MD5 routines on the same generated file, each reporting bytes per second.
// InstallerFile writes the file on its first call and afterwards only returns the path, so both
// benchmarks read identical content.
constexpr qint64 FileSize = 32 * 1024 * 1024;

const QString& InstallerFile()
{
    // Declared before path, whose initialiser uses it; the folder and its file last until the
    // program ends.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("installer.run"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        // The second term keeps the pattern from repeating every 256 bytes: bytes 0 and 256 are
        // both 0, but byte 1024 is 1.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 31 + i / 977);
        for (qint64 written = 0; written < FileSize; written += block.size())
            out.write(block);
        return file;
    }();
    return path;
}

void DigestFileToHexStr(benchmark::State& state)
{
    CMD5 md5;
    for (auto _ : state)
        benchmark::DoNotOptimize(md5.DigestFileToHexStr(InstallerFile()));
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void QtMd5(benchmark::State& state)
{
    for (auto _ : state) {
        // Opened anew in each iteration, because addData reads on to the end of the file.
        QFile file(InstallerFile());
        file.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&file);
        benchmark::DoNotOptimize(hash.result());
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

} // namespace

BENCHMARK(DigestFileToHexStr)->Unit(benchmark::kMillisecond);
BENCHMARK(QtMd5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
