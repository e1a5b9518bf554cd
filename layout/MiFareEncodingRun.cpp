#include "layout/MiFareEncodingRun.h"

void MiFareEncodingRun::Init(qint16 block)
{
    m_sequenceNumber = block;
    m_offsetInSector = 0;
    m_lengthOfEncoding = 16;
    m_data.clear();
}

std::unique_ptr<MiFareEncodingRun> MiFareEncodingRun::Clone() const
{
    return std::make_unique<MiFareEncodingRun>(*this);
}
