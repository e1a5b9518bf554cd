// The keys and access conditions of one sector of a MIFARE Classic chip, and the sector's MAD
// entry. Keys are texts of 12 hexadecimal digits; they are secrets: no message, log line or error
// text of the program may carry them.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>

class MiFareKeySettings
{
public:
    // The key that new MIFARE Classic cards carry, as their maker publishes it.
    static QString FactoryTransportKey() { return QStringLiteral("FFFFFFFFFFFF"); }
    // Key A of the MIFARE Application Directory's sector, as published.
    static QString PublishedMadKeyA() { return QStringLiteral("A0A1A2A3A4A5"); }
    // Keys that are published and tried first by anyone reading a card: a sector locked with one
    // of them is open to all. Public values, so constants rather than settings.
    static const QStringList& PublishedDefaultKeys();
    static bool IsPublishedDefaultKey(const QString& key);
    // Whether the text is a key as a card takes it: exactly 12 hexadecimal digits (either case).
    static bool IsKeyText(const QString& text);

    // The absolute number of the sector's trailer block (3, 7, 11, ...).
    qint16 SequenceNumber() const { return m_sequenceNumber; }
    void SetSequenceNumber(qint16 block) { m_sequenceNumber = block; }
    const QString& KeyA() const { return m_keyA; }
    void SetKeyA(const QString& key) { m_keyA = key; }
    const QString& KeyB() const { return m_keyB; }
    void SetKeyB(const QString& key) { m_keyB = key; }
    // The key that the sector carries before it is written.
    const QString& KeyTransport() const { return m_keyTransport; }
    void SetKeyTransport(const QString& key) { m_keyTransport = key; }
    bool ReadKeyIsA() const { return m_readKeyIsA; }
    void SetReadKeyIsA(bool isA) { m_readKeyIsA = isA; }
    bool WriteKeyIsA() const { return m_writeKeyIsA; }
    void SetWriteKeyIsA(bool isA) { m_writeKeyIsA = isA; }
    bool TransportKeyIsA() const { return m_transportKeyIsA; }
    void SetTransportKeyIsA(bool isA) { m_transportKeyIsA = isA; }
    // The sector is still in its transport state: it is opened with the transport key.
    bool UseTransportKey() const { return m_useTransportKey; }
    void SetUseTransportKey(bool use) { m_useTransportKey = use; }
    bool MarkInMAD() const { return m_markInMAD; }
    void SetMarkInMAD(bool mark) { m_markInMAD = mark; }
    const QString& ClusterCode() const { return m_clusterCode; }
    void SetClusterCode(const QString& code) { m_clusterCode = code; }
    const QString& AppCode() const { return m_appCode; }
    void SetAppCode(const QString& code) { m_appCode = code; }

    // The access-condition number (0 to 7: C1 = 4, C2 = 2, C3 = 1) of the sector's data blocks
    // 0 to 2 and of its trailer, 3. Any other index throws LbxError (subscript out of range).
    qint16 AccessConditions(int index) const;
    void SetAccessConditions(int index, qint16 condition);

    // The sector with the transport key everywhere, reading and writing with key A, no MAD entry
    // and the transport access conditions 0, 0, 0, 1.
    void Init(qint16 trailerBlock);
    std::unique_ptr<MiFareKeySettings> Clone() const;
    // The 32 hexadecimal digits of the sector trailer: key A, the three access bytes, the
    // general-purpose byte, key B.
    QString FormatTrailingSector(qint16 generalPurposeByte) const;

private:
    qint16 m_sequenceNumber = 0;
    QString m_keyA = FactoryTransportKey();
    QString m_keyB = FactoryTransportKey();
    QString m_keyTransport = FactoryTransportKey();
    bool m_readKeyIsA = true;
    bool m_writeKeyIsA = true;
    bool m_transportKeyIsA = true;
    bool m_useTransportKey = false;
    bool m_markInMAD = false;
    QString m_clusterCode;
    QString m_appCode;
    std::array<qint16, 4> m_accessConditions{0, 0, 0, 1};
};
