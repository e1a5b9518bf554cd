// The library's exported C entry points. Each one keeps C++ exceptions (such as a picture
// too large for memory) from crossing into its C callers.
#include "support/Norvale.h"

#include "support/ColourCorrections.h"
#include "support/ImageDecompressor.h"
#include "support/PrinterEscape.h"
#include "support/RecordBytes.h"

namespace {

constexpr char LegacyFileName[] = "Norvale.bmp";
constexpr int InterfaceVersion = 42;

// The four decompress entry points all end here, differing only in the length and file name they
// supply.
int Decompress(const void* record, std::size_t length, const char* fileName)
{
    // RecordBytes checks offsets against the length but not its pointer, so a null record has to
    // be turned away before the first read.
    if (record == nullptr || fileName == nullptr) {
        return -1;
    }
    try {
        // The temporary RecordBytes lives until this full expression ends, so readers inside the
        // call may hold references to it.
        return ImageDecompressor::DecompressTo(RecordBytes(record, length), fileName);
    } catch (...) {
        return -1;
    }
}

} // namespace

extern "C" {

int nNorvale = 0;

int DecompressImage(const void* record)
{
    // Unbounded is SIZE_MAX, so the range checks no longer limit reading; the record's own
    // contents do.
    return Decompress(record, RecordBytes::Unbounded, LegacyFileName);
}

int DecompressImageTo(const void* record, const char* fileName)
{
    return Decompress(record, RecordBytes::Unbounded, fileName);
}

int DecompressImageLen(const void* record, size_t length)
{
    return Decompress(record, length, LegacyFileName);
}

int DecompressImageToLen(const void* record, size_t length, const char* fileName)
{
    return Decompress(record, length, fileName);
}

const void* ReflectAddress(const void* address)
{
    return address;
}

int SendEscape(void* printerContext, const char* text)
{
    // Building the block allocates memory, which can throw.
    try {
        return PrinterEscape::Send(printerContext, text);
    } catch (...) {
        return -1;
    }
}

void SetEscapeSink(NorvaleEscapeSink sink)
{
    PrinterEscape::SetSink(sink);
}

int fnNorvale(void)
{
    return InterfaceVersion;
}

void SetColourCorrections(float red, float green, float blue)
{
    ColourCorrections::Set(red, green, blue);
}

} // extern "C"
