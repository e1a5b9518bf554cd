/*
 * Decides whether a run may be written at a place on the card, and resets and copies runs. The
 * check is static and takes plain numbers, while the setters store what they are given, so a run
 * object can hold a placement that the check refuses.
 */
#include "layout/MiFareEncodingRun.h"

namespace {

constexpr int BlockCount = 64;
constexpr int BlockBytes = 16;

} // namespace

QString MiFareEncodingRun::PlacementProblem(int block, int offset, int length, bool madInUse)
{
    if (block < 0 || block >= BlockCount)
        return QStringLiteral("There is no block %1 on the card").arg(block);
    if (block == 0)
        return QStringLiteral("Block 0 is the manufacturer block and cannot take data");
    // With four blocks to a sector this refuses 3, 7, 11 and so on up to 63.
    if (block % 4 == 3)
        return QStringLiteral("Block %1 is a sector trailer: data there would overwrite the sector's keys").arg(block);
    if (madInUse && block <= 2)
        return QStringLiteral("Blocks 1 and 2 hold the application directory while it is in use");
    if (length < 1)
        return QStringLiteral("The data length must be at least 1 byte");
    // Offset 8 with length 8 ends at 16 and fits; length 9 would end at 17.
    if (offset < 0 || offset + length > BlockBytes)
        return QStringLiteral("The data must fit in its block: offset plus length at most 16 bytes");
    return QString();
}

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
