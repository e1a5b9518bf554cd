/*
 * Turns pixels into records in two stages: an encoder makes nibbles or codes, then a packer makes
 * bytes, which Record puts behind the header. The stages are also usable on their own, so tests
 * can pack streams that no encoder would make. The code width must be followed in the same way
 * when codes are chosen and when they are packed: 9 bits at first, one more after a widen code, 9
 * again after a clear code.
 */
#include "support/NorvaleRecords.h"

#include <algorithm>
#include <stdexcept>

namespace NorvaleRecords {

namespace {

// Low byte first; higher bits of value are dropped, which PutU32 relies on for its second half.
void PutU16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(Bytes& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Writes bits into bytes from each byte's most significant bit down.
class BitWriter
{
public:
    void Put(std::uint32_t code, int width)
    {
        if (width > 32) {
            throw std::invalid_argument("codes are at most 32 bits wide");
        }
        // The lowest bit of a code goes out first and lands in the highest free bit of the byte.
        // Code 256 at 9 bits on an empty writer gives eight zero bits and then a one: 00 80.
        for (int bit = 0; bit < width; ++bit) {
            if (m_used % 8 == 0) {
                m_bytes.push_back(0);
            }
            if ((code >> bit) & 1u) {
                m_bytes.back() |= static_cast<std::uint8_t>(0x80 >> (m_used % 8));
            }
            ++m_used;
        }
    }
    Bytes Take() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
    std::size_t m_used = 0;
};

// A plain dictionary compressor that keeps to the decoder's limits: strings of at most 2000
// bytes, and a clear code before the decoder's dictionary would pass 4096 codes.
class PaletteEncoder
{
public:
    // Emits the longest known string, then enters that string plus the next index under a new
    // number. 65 66 65 66 gives clear, 65, 66, 259, end: 259 was entered for 65 66 when 65 was
    // emitted. The codes are moved out at the end, so an encoder serves for one call.
    std::vector<std::uint32_t> Encode(const std::vector<std::uint8_t>& indices)
    {
        EmitClear();
        if (!indices.empty()) {
            std::uint32_t current = indices[0];
            std::size_t length = 1;
            for (std::size_t i = 1; i < indices.size(); ++i) {
                const std::uint8_t next = indices[i];
                // A slot is addressed by a string's code and the index that follows it. Zero can
                // mean "not entered", because entries are numbered from 259.
                const std::uint16_t known = m_table[current * 256 + next];
                if (known != 0 && length < MaxLength) {
                    current = known;
                    ++length;
                    continue;
                }
                Emit(current);
                // The decoder adds an entry for each code but the first after a clear, so 3838
                // codes bring it to 259 + 3837 - 1 = 4095. The clear must come now, before a
                // further code would add number 4096.
                if (++m_emitted == MaxCodesPerClear) {
                    EmitClear();
                } else {
                    // The number advances even when the slot is already filled and the string
                    // merely reached its length limit, since the decoder adds an entry there too
                    // and the numbering must stay in step.
                    m_table[current * 256 + next] = static_cast<std::uint16_t>(m_nextFree++);
                    m_touched.push_back(current * 256 + next);
                }
                current = next;
                length = 1;
            }
            Emit(current);
        }
        Emit(End);
        return std::move(m_codes);
    }

private:
    static constexpr std::size_t MaxLength = 2000;
    // After this many codes the decoder's next entry would be code 4096.
    static constexpr std::size_t MaxCodesPerClear = 4096 - 259 + 1;

    void Emit(std::uint32_t code)
    {
        // Code 512 does not fit 9 bits, so a widen code goes first and the code itself follows at
        // 10.
        while (code >= (1u << m_width)) {
            m_codes.push_back(Widen);
            ++m_width;
        }
        m_codes.push_back(code);
    }

    void EmitClear()
    {
        // The clear code is still written at the old width; the reset applies to the codes after
        // it.
        Emit(Clear);
        m_width = 9;
        m_nextFree = 259;
        m_emitted = 0;
        // Resets just the slots used since the last clear, not all 1,048,576 of them.
        for (std::uint32_t slot : m_touched) {
            m_table[slot] = 0;
        }
        m_touched.clear();
    }

    std::vector<std::uint32_t> m_codes;
    std::vector<std::uint16_t> m_table = std::vector<std::uint16_t>(4096 * 256, 0);
    std::vector<std::uint32_t> m_touched;
    std::uint32_t m_nextFree = 259;
    std::size_t m_emitted = 0;
    int m_width = 9;
};

} // namespace

// The order and sizes of these fields are the format: 4 + 4 + 2 + 2 + 4 + 2 + 4 + 4 + 4 = 30
// bytes, with the type at byte 16. The counts are written as given and are not checked against
// data, so tests can build contradictory records.
Bytes Record(const Header& header, const Bytes& data)
{
    Bytes out;
    PutU32(out, header.magic);
    PutU32(out, 0);
    PutU16(out, header.width);
    PutU16(out, header.height);
    PutU32(out, 0);
    PutU16(out, header.type);
    PutU32(out, static_cast<std::uint32_t>(header.nibbleCount));
    PutU32(out, static_cast<std::uint32_t>(header.colourCount));
    PutU32(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The nibbles 15, 3 become 3F with the low one first and F3 with the high one first. An odd count
// leaves the unused half of the last byte 0.
Bytes PackNibbles(const std::vector<std::uint8_t>& nibbles, NibbleOrder order)
{
    Bytes out((nibbles.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < nibbles.size(); ++i) {
        const bool low = (order == NibbleOrder::LowFirst) == (i % 2 == 0);
        out[i / 2] |= static_cast<std::uint8_t>(low ? (nibbles[i] & 0x0F) : (nibbles[i] << 4));
    }
    return out;
}

// A code is written at the width in force before its own effect, so a widen or clear changes the
// width from the next code on. Bits beyond the width are dropped; Widened adds the widen codes a
// sequence needs.
Bytes PackCodes(const std::vector<std::uint32_t>& codes)
{
    BitWriter writer;
    int width = 9;
    for (std::uint32_t code : codes) {
        writer.Put(code, width);
        if (code == Widen) {
            ++width;
        } else if (code == Clear) {
            width = 9;
        }
    }
    return writer.Take();
}

std::vector<std::uint32_t> Widened(const std::vector<std::uint32_t>& codes)
{
    std::vector<std::uint32_t> out;
    int width = 9;
    for (std::uint32_t code : codes) {
        // The 64-bit one keeps the comparison valid at 32 bits, where shifting a 32-bit value
        // would be undefined.
        while (code >= (std::uint64_t{1} << width)) {
            out.push_back(Widen);
            ++width;
        }
        out.push_back(code);
        if (code == Widen) {
            ++width;
        } else if (code == Clear) {
            width = 9;
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodeRunLength(const std::vector<std::uint8_t>& levels)
{
    std::vector<std::uint8_t> nibbles;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t run = 1;
        while (i + run < levels.size() && run < 18 && levels[i + run] == levels[i]) {
            ++run;
        }
        // A run of three would need the count nibble 0, but 0 0 already means a single zero. So
        // runs start at 4, written as 0 1 v, and end at 18, written as 0 15 v.
        if (run >= 4) {
            nibbles.insert(nibbles.end(), {0, static_cast<std::uint8_t>(run - 3), levels[i]});
            i += run;
        } else {
            if (levels[i] == 0) {
                nibbles.insert(nibbles.end(), {0, 0});
            } else {
                nibbles.push_back(levels[i]);
            }
            ++i;
        }
    }
    return nibbles;
}

std::vector<std::uint8_t> EncodeDelta(const std::vector<std::uint8_t>& values)
{
    std::vector<std::uint8_t> nibbles;
    int current = 0;
    for (std::size_t i = 0; i < values.size();) {
        // The shortest way round the 64 values, from -32 to 31: from 1 to 62 is (61 + 32) & 63 =
        // 29, less 32 gives -3.
        const int step = ((values[i] - current + 32) & 63) - 32;
        // A run can step by +4, a single nibble by +3 at most. A lone +4 therefore falls through
        // to the three-nibble absolute form.
        if (step >= -3 && step <= 4) {
            std::size_t run = 1;
            while (i + run < values.size() && run < 18 && values[i + run] == ((values[i + run - 1] + step) & 63)) {
                ++run;
            }
            if (run >= 3) {
                // Steps -3 to +4 map to the nibbles 8 to 15, and the count nibble holds 0 to 15
                // for runs of 3 to 18.
                nibbles.push_back(static_cast<std::uint8_t>(8 + step + 3));
                nibbles.push_back(static_cast<std::uint8_t>(run - 3));
                current = values[i + run - 1];
                i += run;
                continue;
            }
        }
        if (step >= -3 && step <= 3) {
            nibbles.push_back(static_cast<std::uint8_t>(step + 3));
        } else {
            nibbles.insert(nibbles.end(),
                           {7, static_cast<std::uint8_t>(values[i] >> 4), static_cast<std::uint8_t>(values[i] & 0x0F)});
        }
        current = values[i];
        ++i;
    }
    return nibbles;
}

std::vector<std::uint32_t> EncodePalette(const std::vector<std::uint8_t>& indices)
{
    return PaletteEncoder().Encode(indices);
}

Bytes RunLengthRecord(std::uint16_t width, std::uint16_t height, const std::vector<std::uint8_t>& levels)
{
    const std::vector<std::uint8_t> nibbles = EncodeRunLength(levels);
    return Record(
        {.type = 1, .width = width, .height = height, .nibbleCount = static_cast<std::int32_t>(nibbles.size())},
        PackNibbles(nibbles, NibbleOrder::LowFirst));
}

Bytes DeltaRecord(std::uint16_t width, std::uint16_t height, const std::vector<std::uint8_t>& values)
{
    // The nibble count stays 0, since a delta stream is read until the picture is full; the
    // run-length record has to state its count.
    return Record({.type = 2, .width = width, .height = height},
                  PackNibbles(EncodeDelta(values), NibbleOrder::HighFirst));
}

Bytes PaletteRecord(std::uint16_t width, std::uint16_t height, const Bytes& palette,
                    const std::vector<std::uint8_t>& indices)
{
    // The palette goes directly before the codes, and its length in bytes must be a multiple of 3
    // for the colour count to describe it fully.
    Bytes data = palette;
    const Bytes codes = PackCodes(EncodePalette(indices));
    data.insert(data.end(), codes.begin(), codes.end());
    return Record(
        {.type = 3, .width = width, .height = height, .colourCount = static_cast<std::int32_t>(palette.size() / 3)},
        data);
}

} // namespace NorvaleRecords
