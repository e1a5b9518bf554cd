/*
 * Each decode goes through Run, which makes a new folder, hands the library a file name inside it
 * and reads the file back while the folder object is still alive. Bounded and Unbounded differ in
 * the entry point they pass to Run. A file that cannot be opened becomes an empty optional, which
 * PixelData answers with an exception.
 */
#include "support/Decoding.h"

#include "support/NorvaleLibrary.h"
#include "support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Decoding {

namespace {

template <typename Call> Outcome Run(Call call)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "picture.bmp";
    Outcome outcome;
    outcome.result = call(file.c_str());
    outcome.file = ReadFile(file);
    return outcome;
}

} // namespace

NorvaleRecords::Bytes Outcome::PixelData() const
{
    if (!file || file->size() < 14) {
        throw std::runtime_error("no bitmap file to take pixel data from");
    }
    const NorvaleRecords::Bytes& bytes = *file;
    // The offset is stored low byte first: 54, 0, 0, 0 gives 54. The top byte is widened before
    // the shift, since 128 or more shifted by 24 would overflow an int.
    const std::size_t offset = bytes[10] | (bytes[11] << 8) | (bytes[12] << 16) | (std::size_t{bytes[13]} << 24);
    if (offset > bytes.size()) {
        throw std::runtime_error("pixel data offset beyond the bitmap file");
    }
    return NorvaleRecords::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end());
}

// length must not exceed record.size(), because the copy's end iterator is taken from it.
Outcome Bounded(const NorvaleRecords::Bytes& record, std::size_t length)
{
    // A copy of exactly length bytes, so that a read past it is a read past the allocation.
    const NorvaleRecords::Bytes prefix(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
    // data() of an empty vector may be null, so a length of 0 goes with the record's own pointer.
    const void* data = prefix.empty() ? record.data() : prefix.data();
    return Run([&](const char* fileName) {
        return NorvaleLibrary::Get().DecompressImageToLen(data, prefix.size(), fileName);
    });
}

Outcome Bounded(const NorvaleRecords::Bytes& record)
{
    return Bounded(record, record.size());
}

Outcome Unbounded(const NorvaleRecords::Bytes& record)
{
    return Run([&](const char* fileName) { return NorvaleLibrary::Get().DecompressImageTo(record.data(), fileName); });
}

std::optional<NorvaleRecords::Bytes> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return NorvaleRecords::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace Decoding
