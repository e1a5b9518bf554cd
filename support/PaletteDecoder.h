// Decodes a palette picture's code stream (a dictionary code of explicit, growing width)
// into palette indices. The decoder's state lives for one decode only.
#pragma once

#include "support/CodeDictionary.h"
#include "support/CodeReader.h"
#include "support/RecordBytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PaletteDecoder
{
public:
    PaletteDecoder(const RecordBytes& bytes, std::size_t streamOffset, std::vector<std::uint8_t>& picture);

    // Decodes until the end code, or until a string grows past the dictionary's limit; the
    // indices go to the picture from its start. False for a stream that runs past the record,
    // names a code the dictionary does not hold, would overfill the dictionary or the picture,
    // or widens its codes beyond CodeReader::MaxWidth.
    bool Decode();

private:
    static constexpr int StartWidth = 9;
    static constexpr std::uint32_t NoCode = UINT32_MAX;

    enum class Step
    {
        Continue,
        Stop,
        Fail
    };

    Step Handle(std::uint32_t code);
    Step AfterClear();
    bool Output(std::uint32_t code);

    CodeReader m_reader;
    CodeDictionary m_dictionary;
    std::vector<std::uint8_t>& m_picture;
    std::size_t m_produced = 0;
    int m_width = StartWidth;
    std::uint32_t m_previous = NoCode;
};
