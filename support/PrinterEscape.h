// The printer pass-through escape. There is no device context to escape to here, so the block
// goes to a sink that the printing code installs, which hands the raw bytes to the printer.
#pragma once

#include "support/Norvale.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PrinterEscape {

// The longest text a block carries; the count, the text and its NUL fill at most 500 bytes.
constexpr std::size_t MaxTextLength = 497;

// The escape block: a 16-bit little-endian count of the text bytes, the text cut to
// MaxTextLength bytes, and a NUL.
std::vector<std::uint8_t> BuildBlock(const char* text);

void SetSink(NorvaleEscapeSink sink);

// The sink's result for the block of text; 0 when no sink is installed, -1 for a null text.
int Send(void* printerContext, const char* text);

} // namespace PrinterEscape
