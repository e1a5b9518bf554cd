// Splitting and joining paths with either separator and with drive letters, the trailing
// separator, and the mapping of stored paths onto this system's file names.
#include "foundation/RUtilsPaths.h"
#include "foundation/UTILFiles.h"

#include <gtest/gtest.h>

namespace {

// SplitPath cuts straight after the last backslash, slash or colon. The separator stays with the
// folder, so folder plus file name gives the path again: "C:lbx.bnl" becomes "C:" and "lbx.bnl",
// with no backslash added after the drive.
TEST(PathHelpers, SplitPathAtLastSeparatorOrColon)
{
    struct Case
    {
        QString path;
        QString folder;
        QString fileName;
        QString extension;
    };
    // The extension is sought in the file name alone, so the dot in "D:\v1.2\card" yields none.
    // With several dots the last one counts ("archive.tar.gz" gives "gz"), and letter case is
    // kept. A path ending in a separator has a folder but no name or extension.
    const Case cases[] = {
        {QStringLiteral("C:\\Cards\\lbx.bnl"), QStringLiteral("C:\\Cards\\"), QStringLiteral("lbx.bnl"),
         QStringLiteral("bnl")},
        {QStringLiteral("C:lbx.bnl"), QStringLiteral("C:"), QStringLiteral("lbx.bnl"), QStringLiteral("bnl")},
        {QStringLiteral("lbx.bnl"), QString(), QStringLiteral("lbx.bnl"), QStringLiteral("bnl")},
        {QStringLiteral("/home/desk/cards/lbx.bnl"), QStringLiteral("/home/desk/cards/"), QStringLiteral("lbx.bnl"),
         QStringLiteral("bnl")},
        {QStringLiteral("C:\\Cards/sub\\a.txt"), QStringLiteral("C:\\Cards/sub\\"), QStringLiteral("a.txt"),
         QStringLiteral("txt")},
        {QStringLiteral("D:\\v1.2\\card"), QStringLiteral("D:\\v1.2\\"), QStringLiteral("card"), QString()},
        {QStringLiteral("/srv/v1.2/card"), QStringLiteral("/srv/v1.2/"), QStringLiteral("card"), QString()},
        {QStringLiteral("photo.JPEG"), QString(), QStringLiteral("photo.JPEG"), QStringLiteral("JPEG")},
        {QStringLiteral("archive.tar.gz"), QString(), QStringLiteral("archive.tar.gz"), QStringLiteral("gz")},
        {QStringLiteral("C:\\Cards\\"), QStringLiteral("C:\\Cards\\"), QString(), QString()},
        {QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Both outputs start with a leftover text, so a part that should be empty must really be
        // overwritten. Starting from empty strings would hide a SplitPath that leaves an output
        // untouched.
        QString folder = QStringLiteral("old");
        QString fileName = QStringLiteral("old");
        RUtils::SplitPath(c.path, folder, fileName);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(fileName, c.fileName);
        EXPECT_EQ(RUtils::FolderOf(c.path), c.folder);
        EXPECT_EQ(RUtils::FileNameOf(c.path), c.fileName);
        EXPECT_EQ(RUtils::ExtensionOf(c.path), c.extension);
    }
}

TEST(PathHelpers, EnsureTrailingBackslashAndJoinPath)
{
    struct Case
    {
        QString folder;
        QString withSeparator;
    };
    // The added separator follows the last one already in the folder: "/mnt/share\Cards" gets a
    // backslash, "C:\mixed/path" a slash. A bare drive gets a backslash, a plain name a slash, and
    // an empty folder becomes "./".
    const Case cases[] = {
        {QString(), QStringLiteral("./")},
        {QStringLiteral("C:\\Cards"), QStringLiteral("C:\\Cards\\")},
        {QStringLiteral("C:\\Cards\\"), QStringLiteral("C:\\Cards\\")},
        {QStringLiteral("C:"), QStringLiteral("C:\\")},
        {QStringLiteral("/home/desk"), QStringLiteral("/home/desk/")},
        {QStringLiteral("/home/desk/"), QStringLiteral("/home/desk/")},
        {QStringLiteral("/mnt/share\\Cards"), QStringLiteral("/mnt/share\\Cards\\")},
        {QStringLiteral("C:\\mixed/path"), QStringLiteral("C:\\mixed/path/")},
        {QStringLiteral("cards"), QStringLiteral("cards/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // EnsureTrailingBackslash edits its argument in place, so it works on a copy of the case.
        QString folder = c.folder;
        UTIL::EnsureTrailingBackslash(folder);
        EXPECT_EQ(folder, c.withSeparator);
        // JoinPath adds the same separator but must leave the caller's folder as it was, which the
        // last check confirms.
        const QString callersFolder = c.folder;
        EXPECT_EQ(RUtils::JoinPath(callersFolder, QStringLiteral("a.txt")), c.withSeparator + QStringLiteral("a.txt"));
        EXPECT_EQ(callersFolder, c.folder);
    }
}

TEST(PathHelpers, LocalFilePathTurnsBackslashesAndRefusesDrives)
{
    EXPECT_EQ(RUtils::LocalFilePath(QStringLiteral("cards\\front\\a.bnl")), QStringLiteral("cards/front/a.bnl"));
    EXPECT_EQ(RUtils::LocalFilePath(QStringLiteral("/srv/cards/a.bnl")), QStringLiteral("/srv/cards/a.bnl"));
    // Drive letters and server shares have no counterpart here, so they give nullopt instead of a
    // made-up relative name. The drive-relative form "c:a.bnl" is refused too, though it has no
    // backslash.
    EXPECT_EQ(RUtils::LocalFilePath(QStringLiteral("C:\\Cards\\a.bnl")), std::nullopt);
    EXPECT_EQ(RUtils::LocalFilePath(QStringLiteral("c:a.bnl")), std::nullopt);
    EXPECT_EQ(RUtils::LocalFilePath(QStringLiteral("\\\\server\\share\\a.bnl")), std::nullopt);
}

} // namespace
