// The MD5 digest: RFC 1321's test suite, files around the block and padding boundaries, and the
// code page of texts.
#include "launcher/CMD5.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CMD5Test, TextsOfTheRfcTestSuiteGiveItsDigestsInUpperCase)
{
    // The lengths matter as well: the text of 62 bytes leaves no room for the padding and length
    // in its first 64-byte block, and the one of 80 bytes fills more than one block by itself.
    const struct
    {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // One object digests all seven texts, so each call has to start from a fresh state.
    CMD5 md5;
    for (const auto& c : cases)
        EXPECT_EQ(md5.DigestStrToHexStr(QString::fromLatin1(c.text)), QString::fromLatin1(c.digest)) << c.text;
}

TEST(CMD5Test, TextsAreDigestedAsWindows1252Bytes)
{
    CMD5 md5;
    // "é" is the byte E9 and "€" the byte 80 in the code page, not their UTF-8 sequences.
    const QByteArray bytes("caf\xE9 \x80", 6);
    // As UTF-8 the text would be nine bytes instead of six and give another digest.
    EXPECT_EQ(md5.DigestStrToHexStr(QStringLiteral("café €")),
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper()));
}

TEST(CMD5Test, FilesOfEveryLengthAroundTheBlockBoundariesMatchQtsDigest)
{
    QTemporaryDir folder;
    CMD5 md5;
    // Padding takes at least one byte and the length eight: 55 bytes just fill a block (55 + 1 + 8
    // = 64), while 56 need a second one.
    for (const int length : {0, 55, 56, 63, 64, 65, 128, 1000000}) {
        QByteArray bytes(length, Qt::Uninitialized);
        // i * 7 alone repeats every 256 bytes; the term i / 251 shifts the pattern, so that blocks
        // skipped or swapped change the digest.
        for (int i = 0; i < length; ++i)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        const QString path = folder.filePath(QString::number(length));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(md5.DigestFileToHexStr(path),
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper()))
            << length << " bytes";
    }
}

TEST(CMD5Test, FedInPiecesGivesTheSameDigestAsAtOnce)
{
    const QByteArray bytes(300, 'x');
    CMD5 whole;
    whole.MD5Update(bytes.size(), reinterpret_cast<const uchar*>(bytes.constData()));
    whole.MD5Final();
    CMD5 pieces;
    // The pieces add up to 300 and end at 1, 63, 66, 130, 230 and 300, so they stop one byte short
    // of a block and also run across block ends. Each may start at the front of the buffer because
    // all its bytes are the same.
    for (const int piece : {1, 62, 3, 64, 100, 70})
        pieces.MD5Update(piece, reinterpret_cast<const uchar*>(bytes.constData()));
    pieces.MD5Final();
    EXPECT_EQ(pieces.GetValues(), whole.GetValues());
}

TEST(CMD5Test, AMissingFileOrNoPathGivesAnEmptyText)
{
    CMD5 md5;
    EXPECT_EQ(md5.DigestFileToHexStr(QStringLiteral("/nonexistent/installer.run")), QString());
    EXPECT_EQ(md5.DigestFileToHexStr(QString()), QString());
    // A directory exists but cannot be read as a file, and gives the same empty text as a missing
    // one.
    EXPECT_EQ(md5.DigestFileToHexStr(QStringLiteral("/")), QString());
}

TEST(CMD5Test, RegistersReadTheStateWordsAsSignedNumbers)
{
    CMD5 md5;
    // MD5 starts with A = 67452301 and B = EFCDAB89 in hexadecimal. B has its top bit set, so as a
    // signed number it is 4023233417 - 4294967296 = -271733879.
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), QStringLiteral("1732584193"));
    EXPECT_EQ(md5.RegisterB(), QStringLiteral("-271733879"));
}
