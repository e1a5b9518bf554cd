// Runs a record through the library into a fresh file and reads back what it wrote.
#pragma once

#include "support/NorvaleRecords.h"

#include <cstddef>
#include <filesystem>
#include <optional>

namespace Decoding {

struct Outcome
{
    int result = 0;
    // The file's bytes, when the library created it.
    std::optional<NorvaleRecords::Bytes> file;

    // The bytes after the headers (and palette), as the file's pixel data offset says.
    NorvaleRecords::Bytes PixelData() const;
};

// Through DecompressImageToLen, reading at most length bytes of the record.
Outcome Bounded(const NorvaleRecords::Bytes& record, std::size_t length);
Outcome Bounded(const NorvaleRecords::Bytes& record);
// Through DecompressImageTo, which takes no length.
Outcome Unbounded(const NorvaleRecords::Bytes& record);

std::optional<NorvaleRecords::Bytes> ReadFile(const std::filesystem::path& path);

} // namespace Decoding
