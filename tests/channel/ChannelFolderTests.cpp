// The pictures folder: a peer's path is written only when it names a file directly inside it.
#include "channel/ChannelFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

// Builds a channel folder with links leading out of it and into it, then checks for each path both
// the answer of WritePicture and what is on disk. What counts is where a path really leads, not
// how it is spelled. The second test covers Prepare, which makes a private folder or refuses an
// existing one because of its permissions, owner or kind, and can give the reason.
TEST(ChannelFolder, PicturesAreWrittenOnlyDirectlyInTheFolder)
{
    QTemporaryDir root;
    const QString channel = root.filePath(QStringLiteral("channel"));
    ASSERT_TRUE(ChannelFolder::Prepare(channel));
    const QString pictures = ChannelFolder::PicturesPath(channel);
    ASSERT_TRUE(ChannelFolder::Prepare(pictures));
    const QString outside = root.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkdir(outside));
    ASSERT_TRUE(QFile::link(outside, QDir(pictures).filePath(QStringLiteral("sub"))));
    // The target does not exist, so a write that followed the link would create it in the outside
    // folder.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("outside/target.jpg")),
                            QDir(pictures).filePath(QStringLiteral("link.jpg"))));
    ASSERT_TRUE(QFile::link(pictures, root.filePath(QStringLiteral("alias"))));

    QImage photo(8, 6, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // A dot in the path or an alias that leads to the pictures folder is accepted. Refused are
    // paths that leave by .. or by a link, a relative path, the folder itself with or without a
    // slash, and a subfolder that does not exist.
    const struct
    {
        QString path;
        bool written;
    } cases[] = {
        {pictures + QStringLiteral("/visitor.jpg"), true},
        {pictures + QStringLiteral("/./again.jpg"), true},
        {root.filePath(QStringLiteral("alias/through-alias.jpg")), true},
        {root.filePath(QStringLiteral("elsewhere.jpg")), false},
        {pictures + QStringLiteral("/../escape.jpg"), false},
        {pictures + QStringLiteral("/sub/through-link.jpg"), false},
        {pictures + QStringLiteral("/link.jpg"), false},
        {QStringLiteral("relative.jpg"), false},
        {pictures, false},
        {pictures + QStringLiteral("/"), false},
        {pictures + QStringLiteral("/missing/x.jpg"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelFolder::WritePicture(channel, c.path, photo), c.written) << c.path.toStdString();
        if (c.written) {
            EXPECT_FALSE(QImage(c.path, "JPEG").isNull()) << c.path.toStdString();
        }
    }
    // A false answer is not enough: nothing may have been written outside before the refusal.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("escape.jpg"))));
    EXPECT_TRUE(QDir(outside).entryList(QDir::Files).isEmpty());
    // The path is a good one, so only the null image can cause the refusal, and no empty file may
    // stay behind.
    EXPECT_FALSE(ChannelFolder::WritePicture(channel, pictures + QStringLiteral("/blank.jpg"), QImage()));
    EXPECT_FALSE(QFile::exists(pictures + QStringLiteral("/blank.jpg")));
}

TEST(ChannelFolder, AFolderOpenToOthersIsRefusedAndANewOneIsPrivate)
{
    QTemporaryDir root;
    const QString fresh = root.filePath(QStringLiteral("fresh"));
    ASSERT_TRUE(ChannelFolder::Prepare(fresh));
    // Qt keeps one hexadecimal digit for each class of user; the last two are group and others, so
    // 0x0077 covers all their rights.
    EXPECT_EQ(QFileInfo(fresh).permissions() & 0x0077, 0);
    const QString open = root.filePath(QStringLiteral("open"));
    // Reading and entering by the group, without writing, is already enough for a refusal.
    ASSERT_TRUE(QDir().mkdir(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    QString reason;
    EXPECT_FALSE(ChannelFolder::Prepare(open, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("open to other users")));
    QFile plain(root.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_FALSE(ChannelFolder::Prepare(plain.fileName()));
    // Giving a folder to another user normally takes root, so this part is skipped for other
    // accounts.
    if (::geteuid() == 0) {
        const QString foreign = root.filePath(QStringLiteral("foreign"));
        // Prepared successfully first, so the changed owner is the only ground for the refusal
        // that follows.
        ASSERT_TRUE(ChannelFolder::Prepare(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_FALSE(ChannelFolder::Prepare(foreign, &reason));
        EXPECT_TRUE(reason.contains(QStringLiteral("another user")));
    }
}
