#include "support/PaletteDecoder.h"

#include <algorithm>

PaletteDecoder::PaletteDecoder(const RecordBytes& bytes, std::size_t streamOffset, std::vector<std::uint8_t>& picture)
    : m_reader(bytes, streamOffset), m_picture(picture)
{}

bool PaletteDecoder::Decode()
{
    for (;;) {
        std::uint32_t code = 0;
        if (!m_reader.Read(m_width, code)) {
            return false;
        }
        switch (Handle(code)) {
        case Step::Continue:
            break;
        case Step::Stop:
            return true;
        case Step::Fail:
            return false;
        }
    }
}

PaletteDecoder::Step PaletteDecoder::Handle(std::uint32_t code)
{
    if (code == CodeDictionary::ClearCode) {
        return AfterClear();
    }
    if (code == CodeDictionary::EndCode) {
        return Step::Stop;
    }
    if (code == CodeDictionary::WidenCode) {
        if (m_width >= CodeReader::MaxWidth) {
            return Step::Fail;
        }
        ++m_width;
        return Step::Continue;
    }
    // Both remaining cases extend the previous code's string, so a stream that has not begun
    // with a clear code, or whose previous code named nothing, fails here.
    if (!m_dictionary.Names(m_previous)) {
        return Step::Fail;
    }
    CodeDictionary::AddResult added = CodeDictionary::AddResult::Added;
    if (code < m_dictionary.NextFree()) {
        if (!Output(code)) {
            return Step::Fail;
        }
        added = m_dictionary.Add(m_previous, m_dictionary.FirstByte(code));
    } else {
        // The code being defined: the previous string followed by its own first byte.
        added = m_dictionary.Add(m_previous, m_dictionary.FirstByte(m_previous));
        if (added == CodeDictionary::AddResult::Added && !Output(m_dictionary.NextFree() - 1)) {
            return Step::Fail;
        }
    }
    switch (added) {
    case CodeDictionary::AddResult::Added:
        m_previous = code;
        return Step::Continue;
    case CodeDictionary::AddResult::PrefixTooLong:
        // The picture keeps what was output so far.
        return Step::Stop;
    case CodeDictionary::AddResult::Full:
        break;
    }
    return Step::Fail;
}

PaletteDecoder::Step PaletteDecoder::AfterClear()
{
    m_dictionary.Clear();
    m_width = StartWidth;
    std::uint32_t code = 0;
    if (!m_reader.Read(m_width, code)) {
        return Step::Fail;
    }
    if (code == CodeDictionary::EndCode) {
        return Step::Stop;
    }
    // Right after a clear only the single-byte codes name a string.
    if (!m_dictionary.Names(code) || !Output(code)) {
        return Step::Fail;
    }
    m_previous = code;
    return Step::Continue;
}

bool PaletteDecoder::Output(std::uint32_t code)
{
    const std::size_t length = m_dictionary.Length(code);
    if (length > m_picture.size() - m_produced) {
        return false;
    }
    const std::uint8_t* string = m_dictionary.String(code);
    std::copy(string, string + length, m_picture.begin() + static_cast<std::ptrdiff_t>(m_produced));
    m_produced += length;
    return true;
}
