// The temporary folder: private to this user under the system's temporary folder, never a folder
// that someone else prepared under the expected name.
#include "foundation/RUtilsPaths.h"

#include "foundation/LbxError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points TMPDIR at a fresh directory for each test, so the real temporary folder is not touched,
// and works out the folder name expected there from the user id.
class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_systemTemp.isValid());
        // A null array means that the variable was unset, which differs from set but empty.
        // TearDown relies on this to put back the exact state.
        m_savedTmpDir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_systemTemp.path()));
        m_expected = m_systemTemp.path() + QStringLiteral("/lbx-temp-") + QString::number(getuid()) + u'/';
    }

    void TearDown() override
    {
        if (m_savedTmpDir.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", m_savedTmpDir);
        }
        // Run after the variable is restored and before the fixture's directory is deleted, so
        // later tests are not left with a path into a removed folder.
        RUtils::InitTempFolder();
    }

    static mode_t Mode(const QString& path)
    {
        // Unlike stat, lstat reports on a link itself and not on its target.
        struct stat info = {};
        EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode;
    }

    QTemporaryDir m_systemTemp;
    QByteArray m_savedTmpDir;
    QString m_expected;
};

TEST_F(TempFolder, IsAPrivateFolderOfThisUser)
{
    RUtils::InitTempFolder();
    EXPECT_EQ(RUtils::TempFilePath(QStringLiteral("photo.jpg")), m_expected + QStringLiteral("photo.jpg"));
    const mode_t mode = Mode(m_expected);
    EXPECT_TRUE(S_ISDIR(mode));
    EXPECT_EQ(mode & 0777, 0700u);
}

TEST_F(TempFolder, TightensTheRightsOfItsOwnFolder)
{
    ASSERT_TRUE(QDir().mkdir(m_expected));
    // The mode is set separately because mkdir is subject to the process's umask.
    ASSERT_EQ(chmod(QFile::encodeName(m_expected).constData(), 0777), 0);
    RUtils::InitTempFolder();
    EXPECT_EQ(RUtils::TempFilePath(QString()), m_expected);
    EXPECT_EQ(Mode(m_expected) & 0777, 0700u);
}

TEST_F(TempFolder, NeverUsesALinkPlacedUnderItsName)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QString link = m_expected;
    // The trailing slash has to go, since a link cannot be created under a name that ends in one.
    link.chop(1);
    ASSERT_TRUE(QFile::link(elsewhere.path(), link));
    RUtils::InitTempFolder();
    const QString folder = RUtils::TempFilePath(QString());
    EXPECT_NE(folder, m_expected);
    EXPECT_TRUE(folder.startsWith(m_systemTemp.path() + u'/'));
    EXPECT_TRUE(folder.endsWith(u'/'));
    // With a trailing slash the system would follow a link and report its target, so the slash is
    // cut to examine the entry itself.
    const mode_t mode = Mode(folder.chopped(1));
    EXPECT_TRUE(S_ISDIR(mode));
    EXPECT_EQ(mode & 0777, 0700u);
}

// A $TMPDIR that names a folder not made yet: the folder is made, and one that cannot be made is
// named in the error, never a bare "path not found".
TEST_F(TempFolder, AMissingSystemFolderIsMadeOrNamed)
{
    // Three levels are missing, so making only the last one would not be enough.
    const QString missing = m_systemTemp.filePath(QStringLiteral("not/made/yet"));
    qputenv("TMPDIR", QFile::encodeName(missing));
    RUtils::InitTempFolder();
    EXPECT_EQ(RUtils::TempFilePath(QString()),
              missing + QStringLiteral("/lbx-temp-") + QString::number(getuid()) + u'/');
    EXPECT_TRUE(QFileInfo(missing).isDir());

    const QString blocked = m_systemTemp.filePath(QStringLiteral("file"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A path below a regular file cannot be created even by a privileged user, which a folder with
    // its rights removed would not guarantee.
    const QString impossible = blocked + QStringLiteral("/temp");
    qputenv("TMPDIR", QFile::encodeName(impossible));
    try {
        RUtils::InitTempFolder();
        ADD_FAILURE() << "a temporary folder below a file";
    } catch (const LbxError& error) {
        EXPECT_EQ(error.Number(), LbxError::PathNotFound);
        EXPECT_TRUE(error.Description().contains(impossible)) << error.Description().toStdString();
    }
}

} // namespace
