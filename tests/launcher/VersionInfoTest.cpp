// The latest-version file, the comparison of versions and the server's answer to a report.
#include "launcher/VersionInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each call overwrites the same "reply.txt", so one folder serves a whole table of cases. The file
// is closed and flushed when the local QFile goes out of scope, before the caller reads the path.
QString WriteFile(const QTemporaryDir& folder, const QByteArray& text)
{
    const QString path = folder.filePath(QStringLiteral("reply.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

} // namespace

// Keys are matched without regard to case or surrounding blanks, and a value begins after the
// first colon, so "a:b.run" stays whole. The first line that is not one of the four known keys
// stops the reading: with "Comment: new" in between, the hash after it stays empty although the
// version before it is kept.
TEST(VersionInfoTest, LatestVersionFilesAreReadUpToTheirFirstForeignLine)
{
    const struct
    {
        const char* name;
        QByteArray file;
        QString version, hash, fileName, signature;
    } cases[] = {
        {"all four", "Version: 2.1\r\nHash: abc123\r\nFileName: setup.run\r\nSignature: c2ln\r\n", "2.1", "abc123",
         "setup.run", "c2ln"},
        {"keys in other cases, blanks around", "  VERSION :  3.0 \nhash:DEF\n FILENAME : x.run\n", "3.0", "DEF",
         "x.run", ""},
        {"an HTML error page", "<html><body>Error</body></html>\nVersion: 9.0\n", "", "", "", ""},
        {"another key ends the reading", "Version: 2.0\nComment: new\nHash: 1\n", "2.0", "", "", ""},
        {"a line without colon ends the reading", "Version: 2.0\n\nHash: 1\n", "2.0", "", "", ""},
        {"a value holding a colon", "FileName: a:b.run\n", "", "", "a:b.run", ""},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        // A new object for each case, because keys absent from a file must be seen to leave their
        // fields empty.
        VersionInfo info;
        info.ParseRemoteVersionDetails(WriteFile(folder, c.file));
        EXPECT_EQ(info.RemoteVersion, c.version) << c.name;
        EXPECT_EQ(info.HashKey, c.hash) << c.name;
        EXPECT_EQ(info.AppFileName, c.fileName) << c.name;
        EXPECT_EQ(info.Signature, c.signature) << c.name;
    }
    // A file that cannot be opened leaves the fields as they were instead of clearing them.
    VersionInfo missing;
    missing.RemoteVersion = QStringLiteral("kept");
    missing.ParseRemoteVersionDetails(folder.filePath(QStringLiteral("none.txt")));
    EXPECT_EQ(missing.RemoteVersion, QStringLiteral("kept"));
}

// Parts are compared as numbers, so 1.10 is above 1.9, and missing parts count as zero, so 1
// equals 1.0. An empty local version ranks as zero: 0.1 is newer, 0 is not. Text that is no whole
// version, on either side, such as "2." or "garbled", gives false.
TEST(VersionInfoTest, OnlyAWholeGreaterVersionIsNewer)
{
    const struct
    {
        const char* local;
        const char* remote;
        bool newer;
    } cases[] = {
        {"1.10", "2.0", true},     {"2.0", "1.10", false}, {"1.9", "1.10", true},      {"1.10", "1.9", false},
        {"2.1.5", "2.1.5", false}, {"1", "1.0", false},    {"1.0", "1.0.1", true},     {"", "0.1", true},
        {"", "0", false},          {"1.0", "abc", false},  {"1.0", "1.0 beta", false}, {"1.0", "", false},
        {"", "", false},           {"1.0", "2.", false},   {"1.0", "-2", false},       {" 1.0 ", "1.1", true},
        {"garbled", "9.9", false},
    };
    for (const auto& c : cases) {
        VersionInfo info;
        info.LocalVersion = QString::fromLatin1(c.local);
        info.RemoteVersion = QString::fromLatin1(c.remote);
        EXPECT_EQ(info.IsRemoteVersionNewer(), c.newer) << "local '" << c.local << "' remote '" << c.remote << "'";
    }
}

// The order of the decisions matters: a readable version that is not above the installed one gives
// NotNewer even when the rest of the file is absent. For a higher version the digest, file name
// and signature are looked at, and a piece cut short gives Unreadable, while a signature line
// missing altogether gives Unsigned.
TEST(VersionInfoTest, OnlyAWholeNewerSignedVersionFileIsOffered)
{
    using Offer = VersionInfo::Offer;
    const QByteArray hash = "Hash: 9e107d9d372bb6826bd81d3542a419d6\r\n";
    // Sixty-four bytes are the length of an Ed25519 signature, written as 88 base64 characters.
    // That form is enough for Newer; whether the signature verifies is a matter for
    // UpdateSignature.
    const QByteArray signature = "Signature: " + QByteArray(64, 'x').toBase64() + "\r\n";
    const QByteArray whole = "Version: 2.0\r\n" + hash + "FileName: setup.run\r\n" + signature;
    // Cutting 20 bytes off the whole file removes the line end and 18 characters of the signature.
    // The 70 that remain are no complete signature, so the file is Unreadable and not Unsigned.
    const struct
    {
        const char* name;
        QByteArray file;
        Offer offer;
    } cases[] = {
        {"whole and signed", whole, Offer::Newer},
        {"without a signature", "Version: 2.0\r\n" + hash + "FileName: setup.run\r\n", Offer::Unsigned},
        {"the installed version", "Version: 1.0\r\n", Offer::NotNewer},
        {"an older version", "Version: 0.9\r\n" + hash, Offer::NotNewer},
        {"empty", "", Offer::Unreadable},
        {"an HTML page", "<html><body>Version: 2.0</body></html>\n", Offer::Unreadable},
        {"an HTML page with a colon first", "<!DOCTYPE html><p style=\"a:b\">\n", Offer::Unreadable},
        {"a version that is no number", "Version: 2.0-beta\r\n" + hash + "FileName: setup.run\r\n" + signature,
         Offer::Unreadable},
        {"cut in the version", "Version: 2.", Offer::Unreadable},
        {"cut in the digest", "Version: 2.0\r\nHash: 9e107d9d37", Offer::Unreadable},
        {"cut before the file name", "Version: 2.0\r\n" + hash, Offer::Unreadable},
        {"cut in the signature", whole.left(whole.size() - 20), Offer::Unreadable},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        VersionInfo info;
        // The installed version for the whole table: 2.0 is above it, 1.0 equal and 0.9 below.
        info.LocalVersion = QStringLiteral("1.0");
        info.ParseRemoteVersionDetails(WriteFile(folder, c.file));
        EXPECT_EQ(info.RemoteOffer(), c.offer) << c.name;
    }
}

// Case does not matter and the line end is not part of the line, but nothing else may stand beside
// the word: a leading blank or a full stop is enough to refuse it. Lines before it, such as a
// greeting, do no harm.
TEST(VersionInfoTest, AReportIsAcceptedByALineThatIsExactlySuccess)
{
    const struct
    {
        QByteArray reply;
        bool accepted;
    } cases[] = {
        {"SUCCESS", true},   {"Thanks\r\nsuccess\r\n", true}, {"Success.", false},
        {" success", false}, {"unsuccessful", false},         {"", false},
    };
    QTemporaryDir folder;
    for (const auto& c : cases)
        EXPECT_EQ(VersionInfo::IsVersionUploadOK(WriteFile(folder, c.reply)), c.accepted) << c.reply.constData();
    // A reply that was never stored counts as not accepted.
    EXPECT_FALSE(VersionInfo::IsVersionUploadOK(folder.filePath(QStringLiteral("none.txt"))));
}
