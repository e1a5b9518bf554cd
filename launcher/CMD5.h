// The MD5 message digest (RFC 1321) that checks a downloaded installer against the digest the
// update server publishes. Written out here rather than taken from a library so that its text form
// and its treatment of texts (one Windows-1252 byte per character) are exactly what the update
// files hold.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

class CMD5
{
public:
    CMD5() { MD5Init(); }

    // The digest of the whole file, or an empty text when the file cannot be read.
    QString DigestFileToHexStr(const QString& filePath);
    // The digest of the text's Windows-1252 bytes.
    QString DigestStrToHexStr(const QString& text);

    void MD5Init();
    void MD5Update(qint64 byteCount, const uchar* bytes);
    // Pads with the bit length as RFC 1321 prescribes; the state then holds the digest.
    void MD5Final();

    // 32 upper-case hexadecimal digits: A, B, C and D, each least significant byte first.
    QString GetValues() const;
    // Each state word as a signed decimal number.
    QString RegisterA() const { return QString::number(qint32(m_state[0])); }
    QString RegisterB() const { return QString::number(qint32(m_state[1])); }
    QString RegisterC() const { return QString::number(qint32(m_state[2])); }
    QString RegisterD() const { return QString::number(qint32(m_state[3])); }

    static constexpr quint32 LongLeftRotate(quint32 value, int bits)
    {
        return (value << bits) | (value >> (32 - bits));
    }

private:
    void Transform(const uchar* block);

    std::array<quint32, 4> m_state = {};
    std::array<uchar, 64> m_buffer = {};
    quint64 m_byteCount = 0;
};
