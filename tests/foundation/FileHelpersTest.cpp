// File tests, quiet deletion, folder creation and whole-file writes on real files, with paths in
// either separator style.
#include "foundation/LbxUtilsFiles.h"
#include "foundation/UTILFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Write(QStringLiteral("a.txt"), "a");
        Write(QStringLiteral(".hidden"), "h");
        Write(QStringLiteral("photo[1].jpg"), "p");
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    }

    QString Path(const QString& name) const { return m_dir.path() + u'/' + name; }
    QString BackslashPath(const QString& name) const { return QString(Path(name)).replace(u'/', u'\\'); }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

TEST_F(FileHelpers, FileExistsFindsNormalFilesOnly)
{
    struct Case
    {
        QString path;
        bool exists;
    };
    const Case cases[] = {
        {QString(), false},
        {Path(QStringLiteral("a.txt")), true},
        {BackslashPath(QStringLiteral("a.txt")), true},
        {Path(QStringLiteral("missing.txt")), false},
        {Path(QStringLiteral("sub")), false},
        {Path(QStringLiteral(".hidden")), false},
        {Path(QStringLiteral("*.txt")), true},
        {BackslashPath(QStringLiteral("?.txt")), true},
        {Path(QStringLiteral("a.*")), true},
        {Path(QStringLiteral("*.*")), true},
        {Path(QStringLiteral("*.doc")), false},
        {Path(QStringLiteral(".h*")), false},
        {Path(QStringLiteral("s*")), false},
        {Path(QStringLiteral("photo[1]*")), true},
        {Path(QStringLiteral("photo[2]*")), false},
        {QStringLiteral("C:\\Windows\\win.ini"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(UTIL::FileExists(c.path), c.exists);
    }
}

TEST_F(FileHelpers, DeleteFileQuietlyDeletesFilesAndIgnoresFailures)
{
    UTIL::DeleteFileQuietly(BackslashPath(QStringLiteral("a.txt")));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.txt"))));
    UTIL::DeleteFileQuietly(Path(QStringLiteral("a.txt")));
    UTIL::DeleteFileQuietly(Path(QStringLiteral("sub")));
    UTIL::DeleteFileQuietly(QString());
    UTIL::DeleteFileQuietly(QStringLiteral("C:\\a.txt"));
    EXPECT_TRUE(QDir(Path(QStringLiteral("sub"))).exists());
}

TEST_F(FileHelpers, EnsureFolderExistsCreatesTheWholePath)
{
    struct Case
    {
        QString folder;
        QString callerSees;
        bool result;
    };
    const Case cases[] = {
        {Path(QStringLiteral("x/y/z")), Path(QStringLiteral("x/y/z/")), true},
        {BackslashPath(QStringLiteral("p\\q")), BackslashPath(QStringLiteral("p\\q\\")), true},
        {Path(QStringLiteral("sub")), Path(QStringLiteral("sub/")), true},
        {Path(QStringLiteral("a.txt/inner")), Path(QStringLiteral("a.txt/inner/")), false},
        {QStringLiteral("C:\\Cards"), QStringLiteral("C:\\Cards\\"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        QString folder = c.folder;
        EXPECT_EQ(LbxUtils::EnsureFolderExists(folder), c.result);
        EXPECT_EQ(folder, c.callerSees);
    }
    EXPECT_TRUE(QDir(Path(QStringLiteral("x/y/z"))).exists());
    EXPECT_TRUE(QDir(Path(QStringLiteral("p/q"))).exists());
}

TEST_F(FileHelpers, WriteTextFileWritesWindows1252WithoutAddingALineBreak)
{
    const QString text = QStringLiteral("Caf\u00E9 \u20AC\r\nline \u0100");
    LbxUtils::WriteTextFile(BackslashPath(QStringLiteral("new\\folder\\out.txt")), text);
    EXPECT_EQ(Read(QStringLiteral("new/folder/out.txt")), QByteArray("Caf\xE9 \x80\r\nline ?"));

    LbxUtils::WriteTextFile(Path(QStringLiteral("a.txt")), QStringLiteral("replaced"));
    EXPECT_EQ(Read(QStringLiteral("a.txt")), QByteArray("replaced"));

    // A folder that cannot be made ends the write quietly.
    LbxUtils::WriteTextFile(Path(QStringLiteral("a.txt/out.txt")), QStringLiteral("x"));
    EXPECT_EQ(Read(QStringLiteral("a.txt")), QByteArray("replaced"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
