// One run of data written into one block of a MIFARE Classic chip: which block, where in it, how
// many bytes and in which form; the data is a field text that may hold expressions.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class MiFareEncodingRun
{
public:
    // What the data is written as.
    enum DataFormats : qint32
    {
        FormatText = 0,
        FormatInteger = 1,
        FormatLong = 2,
    };

    // Offset of the data within its block, in bytes.
    qint16 OffsetInSector() const { return m_offsetInSector; }
    void SetOffsetInSector(qint16 offset) { m_offsetInSector = offset; }
    // Length of the data, in bytes.
    qint16 LengthOfEncoding() const { return m_lengthOfEncoding; }
    void SetLengthOfEncoding(qint16 length) { m_lengthOfEncoding = length; }
    const QString& Data() const { return m_data; }
    void SetData(const QString& data) { m_data = data; }
    // The absolute number of the block that receives the data (four blocks to a sector).
    qint16 SequenceNumber() const { return m_sequenceNumber; }
    void SetSequenceNumber(qint16 block) { m_sequenceNumber = block; }
    qint32 DataFormat() const { return m_dataFormat; }
    void SetDataFormat(qint32 format) { m_dataFormat = format; }

    // The sector and the position in it of the run's block.
    qint16 StartSector() const { return static_cast<qint16>(m_sequenceNumber / 4); }
    qint16 StartBlock() const { return static_cast<qint16>(m_sequenceNumber & 3); }

    // Why a run at the block, offset and length cannot be written, or an empty text when it can.
    // A run goes into one data block: not block 0 (the manufacturer's), not a sector trailer
    // (data there would overwrite the sector's keys and access bits and can lock it for good),
    // not blocks 1 and 2 while the application directory is in use (madInUse), and at least one
    // byte that ends within the block's 16. For every writer of runs: dialogs and encoders.
    static QString PlacementProblem(int block, int offset, int length, bool madInUse);

    // A fresh run for the block: offset 0, 16 bytes, no data; the data format is kept.
    void Init(qint16 block);
    std::unique_ptr<MiFareEncodingRun> Clone() const;

private:
    qint16 m_offsetInSector = 0;
    qint16 m_lengthOfEncoding = 16;
    QString m_data;
    qint16 m_sequenceNumber = 0;
    qint32 m_dataFormat = FormatText;
};
