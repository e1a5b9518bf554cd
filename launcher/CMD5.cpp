/*
 * Computes an MD5 digest in pieces and gives it as hexadecimal text. The work must run in the
 * order MD5Init, MD5Update as often as needed, MD5Final, then GetValues; the two Digest methods
 * run that whole sequence themselves, so one object can digest several inputs in turn. MD5Update
 * gathers bytes in m_buffer until a block of 64 is full, and Transform folds each block into
 * m_state.
 */
#include "launcher/CMD5.h"

#include "foundation/Windows1252.h"

#include <QFile>
#include <cstring>

namespace {

// The sine table and the shift amounts of RFC 1321, round by round.
constexpr std::array<quint32, 64> SineTable = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Four shifts per round, picked by round and step: step 21 is in round 1, so it takes index 1 * 4
// + 1 = 5, a shift of 9.
constexpr std::array<int, 16> Shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// Large enough that a file is read in few calls; the digest itself works on 64-byte blocks.
constexpr qint64 ReadSize = 1 << 16;

} // namespace

void CMD5::MD5Init()
{
    m_state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    // The buffer needs no clearing, because a count of zero marks its old bytes as unused.
    m_byteCount = 0;
}

void CMD5::Transform(const uchar* block)
{
    quint32 x[16];
    // Words are put together byte by byte, least significant first, so the result does not depend
    // on the machine's byte order.
    for (int i = 0; i < 16; ++i)
        x[i] = quint32(block[i * 4]) | quint32(block[i * 4 + 1]) << 8 | quint32(block[i * 4 + 2]) << 16 |
               quint32(block[i * 4 + 3]) << 24;
    quint32 a = m_state[0];
    quint32 b = m_state[1];
    quint32 c = m_state[2];
    quint32 d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        quint32 f = 0;
        int word = 0;
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            word = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            word = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            word = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            word = (7 * i) % 16;
            break;
        }
        const quint32 rotated = LongLeftRotate(a + f + SineTable[i] + x[word], Shifts[(i / 16) * 4 + i % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void CMD5::MD5Update(qint64 byteCount, const uchar* bytes)
{
    // Must be read before the count grows. With 60 bytes waiting and 10 arriving, 4 complete the
    // block for Transform and the other 6 start the next one.
    qint64 used = qint64(m_byteCount % 64);
    m_byteCount += quint64(byteCount);
    if (used > 0) {
        const qint64 take = std::min(64 - used, byteCount);
        std::memcpy(m_buffer.data() + used, bytes, size_t(take));
        bytes += take;
        byteCount -= take;
        used += take;
        if (used < 64)
            return;
        Transform(m_buffer.data());
    }
    for (; byteCount >= 64; byteCount -= 64, bytes += 64)
        Transform(bytes);
    std::memcpy(m_buffer.data(), bytes, size_t(byteCount));
}

void CMD5::MD5Final()
{
    // Taken before padding, since MD5Update counts the padding bytes as well.
    const quint64 bitLength = m_byteCount * 8;
    const uchar pad = 0x80;
    MD5Update(1, &pad);
    const uchar zero = 0;
    // Leaves exactly 8 bytes for the length. A 60-byte message has no room for it, so the padding
    // runs through a second block, up to byte 120.
    while (m_byteCount % 64 != 56)
        MD5Update(1, &zero);
    uchar length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = uchar(bitLength >> (8 * i));
    // These bytes complete the block, so the last Transform runs inside this call and nothing
    // stays buffered.
    MD5Update(8, length);
}

QString CMD5::GetValues() const
{
    QByteArray bytes;
    for (const quint32 word : m_state)
        for (int i = 0; i < 4; ++i)
            bytes.append(char(word >> (8 * i)));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString CMD5::DigestFileToHexStr(const QString& filePath)
{
    QFile file(filePath);
    if (filePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    MD5Init();
    QByteArray chunk(ReadSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), ReadSize);
        // A read error partway discards the digest so far, so a partly read file never yields one.
        if (read < 0)
            return QString();
        if (read == 0)
            break;
        MD5Update(read, reinterpret_cast<const uchar*>(chunk.constData()));
    }
    MD5Final();
    return GetValues();
}

QString CMD5::DigestStrToHexStr(const QString& text)
{
    const QByteArray bytes = Windows1252::Encode(text);
    MD5Init();
    MD5Update(bytes.size(), reinterpret_cast<const uchar*>(bytes.constData()));
    MD5Final();
    return GetValues();
}
