// What the harnesses share: the fuzzer's bytes as the texts the decoders take, and the one way a
// harness reports a broken promise (a fault the sanitizers cannot see for themselves).
#pragma once

#include "foundation/Notifier.h"
#include "foundation/Windows1252.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The bytes as a stored text reads them: one Windows-1252 character per byte.
inline QString AnsiText(const std::uint8_t* data, std::size_t size)
{
    return Windows1252::Decode(Bytes(data, size));
}

// The bytes as UTF-16 code units, lone surrogates and all: a text that came through the
// clipboard, the message channel or a text box rather than from a file.
inline QString Utf16Text(const std::uint8_t* data, std::size_t size)
{
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text[static_cast<qsizetype>(i / 2)] = QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    return text;
}

// Stops the run with the promise that did not hold; libFuzzer saves the input that broke it.
[[noreturn]] inline void Fail(const char* promise)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

inline void Check(bool holds, const char* promise)
{
    if (!holds) {
        Fail(promise);
    }
}

// Takes the message boxes that decoders show about a refused input and answers them at once, so
// that no box waits for an operator and none is kept in memory from one input to the next.
class QuietNotifier : public Notifier
{
public:
    bool Show(Kind, const QString&, const QString&) override { return true; }
};

// Makes a QuietNotifier the program's notifier for the rest of the run.
inline void SilenceMessageBoxes()
{
    static QuietNotifier notifier;
    Notifier::SetCurrent(&notifier);
}

} // namespace FuzzSupport
