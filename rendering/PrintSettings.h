// A layout's print preferences (print both sides, print with sample data), stored as the block 55
// of the layout's tag list.
//
// Public API for the layout:
//   - BothSides / SetBothSides, SampleData / SetSampleData (both False when created);
//   - Encode(tags): appends empty tag 55, 56 BothSides, 57 SampleData, empty tag 10;
//   - Decode(tags, errors): reads from the list's cursor, just behind the opening 55, up to and
//     including the closing 10 (or to the end of the list); each unknown tag adds the line
//     "Unknown tag: <code>" to errors and is skipped; a value that does not convert to a truth
//     value throws LbxError.
#pragma once

#include <QtGlobal>

class ErrorDetails;
class TagList;

class PrintSettings
{
public:
    static constexpr qint16 BlockTag = 55;

    bool BothSides() const { return m_bothSides; }
    void SetBothSides(bool bothSides) { m_bothSides = bothSides; }
    bool SampleData() const { return m_sampleData; }
    void SetSampleData(bool sampleData) { m_sampleData = sampleData; }

    void Encode(TagList& tags) const;
    void Decode(TagList& tags, ErrorDetails& errors);

private:
    bool m_bothSides = false;
    bool m_sampleData = false;
};
