// The temporary folder: private to this user under the system's temporary folder, never a folder
// that someone else prepared under the expected name.
#include "foundation/RUtilsPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_systemTemp.isValid());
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
        RUtils::InitTempFolder();
    }

    static mode_t Mode(const QString& path)
    {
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
    link.chop(1);
    ASSERT_TRUE(QFile::link(elsewhere.path(), link));
    RUtils::InitTempFolder();
    const QString folder = RUtils::TempFilePath(QString());
    EXPECT_NE(folder, m_expected);
    EXPECT_TRUE(folder.startsWith(m_systemTemp.path() + u'/'));
    EXPECT_TRUE(folder.endsWith(u'/'));
    const mode_t mode = Mode(folder.chopped(1));
    EXPECT_TRUE(S_ISDIR(mode));
    EXPECT_EQ(mode & 0777, 0700u);
}

} // namespace
