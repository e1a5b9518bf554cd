/*
 * Holds one sector's keys and access conditions and turns them into the text of its trailer block.
 * Condition indexes are checked by ConditionIndex, but condition values and key texts are stored
 * as given; IsKeyText is the separate test for a key's form, and the trailer has its 32 digits
 * only when both keys pass it.
 */
#include "layout/MiFareKeySettings.h"

#include "foundation/LbxError.h"
#include "foundation/NumberHelpers.h"

#include <algorithm>

namespace {

// The condition bits of MIFARE Classic, as bit numbers of an access-condition number.
constexpr int C1 = 2;
constexpr int C2 = 1;
constexpr int C3 = 0;

std::size_t ConditionIndex(int index)
{
    if (index < 0 || index > 3)
        throw LbxError(LbxError::SubscriptOutOfRange,
                       QStringLiteral("There is no access condition %1; they are 0 to 3").arg(index));
    return static_cast<std::size_t>(index);
}

} // namespace

qint16 MiFareKeySettings::AccessConditions(int index) const
{
    return m_accessConditions[ConditionIndex(index)];
}

void MiFareKeySettings::SetAccessConditions(int index, qint16 condition)
{
    m_accessConditions[ConditionIndex(index)] = condition;
}

void MiFareKeySettings::Init(qint16 trailerBlock)
{
    *this = MiFareKeySettings();
    // Set after the assignment above, which puts every field back to its default, this number
    // included.
    m_sequenceNumber = trailerBlock;
}

std::unique_ptr<MiFareKeySettings> MiFareKeySettings::Clone() const
{
    return std::make_unique<MiFareKeySettings>(*this);
}

QString MiFareKeySettings::FormatTrailingSector(qint16 generalPurposeByte) const
{
    // Access bytes 6, 7 and 8 of the published trailer layout: each condition bit of blocks 0 to
    // 3 appears once inverted and once as it is, four bits to a nibble.
    qint32 byte6 = 0;
    qint32 byte7 = 0;
    qint32 byte8 = 0;
    for (int block = 0; block < 4; ++block) {
        // For the transport conditions 0, 0, 0, 1 only C3 of block 3 is set, which gives the bytes
        // FF, 07 and 80.
        const int condition = m_accessConditions[static_cast<std::size_t>(block)];
        byte6 += RUtils::MoveBit(condition, C1, block, true) + RUtils::MoveBit(condition, C2, block + 4, true);
        byte7 += RUtils::MoveBit(condition, C3, block, true) + RUtils::MoveBit(condition, C1, block + 4, false);
        byte8 += RUtils::MoveBit(condition, C2, block, false) + RUtils::MoveBit(condition, C3, block + 4, false);
    }
    // Two digits at least for each byte: 7 must become 07, or key B would move out of its place.
    return m_keyA + RUtils::HexMinDigits(byte6, 2) + RUtils::HexMinDigits(byte7, 2) + RUtils::HexMinDigits(byte8, 2) +
           RUtils::HexMinDigits(generalPurposeByte, 2) + m_keyB;
}

const QStringList& MiFareKeySettings::PublishedDefaultKeys()
{
    static const QStringList keys{FactoryTransportKey(), PublishedMadKeyA(), QStringLiteral("B0B1B2B3B4B5"),
                                  QStringLiteral("000000000000"), QStringLiteral("D3F7D3F7D3F7")};
    return keys;
}

bool MiFareKeySettings::IsPublishedDefaultKey(const QString& key)
{
    // Letter case is ignored because IsKeyText accepts both cases.
    return PublishedDefaultKeys().contains(key, Qt::CaseInsensitive);
}

bool MiFareKeySettings::IsKeyText(const QString& text)
{
    if (text.size() != 12)
        return false;
    // Plain ranges are compared because QChar::isDigit would also accept the digits of other
    // scripts.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
    });
}
