// INI files read and written on real files: look-ups without regard to case, defaults, the
// buffer limits, refused writes, and writes that keep the rest of the file as it was.
#include "foundation/IniFileAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Gives each test a temporary folder of its own, removed afterwards, and a fresh IniFileAccess
// with no default path set, so neither files nor settings pass from one test to the next.
class IniFileAccessTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString& name = QStringLiteral("MagEncoding.ini")) const { return m_dir.path() + u'/' + name; }

    // Replaces whatever the file held. The assertion inside leaves only this helper when it fails;
    // the calling test is marked as failed but carries on.
    void Write(const QByteArray& bytes, const QString& name = QStringLiteral("MagEncoding.ini"))
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const QString& name = QStringLiteral("MagEncoding.ini")) const
    {
        QFile file(Path(name));
        // The marker keeps a file that is not there apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    IniFileAccess m_ini;
};

// Holds the awkward cases the tests rely on: blanks around a key and its value, an empty value, a
// Latin-1 byte, a key given twice, a key commented out, and a section that comes back in another
// case. Several tests compare the file with this byte for byte, so a change here must be carried
// into their expected texts.
const QByteArray Sample = "; dialects of the stripe encoders\r\n"
                          "[EncodingSpec1]\r\n"
                          "SupportedPrinters = Alpha, Beta \r\n"
                          "Empty=\r\n"
                          "Text=caf\xE9\r\n"
                          "Dup=first\r\n"
                          "Dup=second\r\n"
                          "\r\n"
                          "[EncodingSpec2]\r\n"
                          ";SupportedPrinters=commented\r\n"
                          "a=1\r\n"
                          "b=2\r\n"
                          "[encodingspec1]\r\n"
                          "Later=ignored\r\n";

TEST_F(IniFileAccessTest, ReadSettingLooksUpWithoutRegardToCase)
{
    Write(Sample);
    struct Case
    {
        const char* section;
        const char* key;
        QString value;
        qint32 count;
    };
    // The count is the length of the value found, blanks trimmed: "Alpha, Beta" gives 11. A
    // default counts as 0, and an empty value yields the default just as a missing key does. The
    // first of two equal keys wins, and "Later" is not found because it stands in the second
    // section of that name.
    const Case cases[] = {
        {"EncodingSpec1", "SupportedPrinters", QStringLiteral("Alpha, Beta"), 11},
        {"ENCODINGSPEC1", "supportedprinters", QStringLiteral("Alpha, Beta"), 11},
        {"EncodingSpec1", "Text", QStringLiteral("caf\u00E9"), 4},
        {"EncodingSpec1", "Dup", QStringLiteral("first"), 5},
        {"EncodingSpec1", "Empty", QStringLiteral("dflt"), 0},
        {"EncodingSpec1", "Missing", QStringLiteral("dflt"), 0},
        {"EncodingSpec1", "Later", QStringLiteral("dflt"), 0},
        {"EncodingSpec2", "SupportedPrinters", QStringLiteral("dflt"), 0},
        {"EncodingSpec2", "b", QStringLiteral("2"), 1},
        {"NoSuchSection", "a", QStringLiteral("dflt"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // A leftover text shows that the call sets the value even when it finds nothing.
        QString value = QStringLiteral("stale");
        EXPECT_EQ(m_ini.ReadSetting(QString::fromLatin1(c.section), QString::fromLatin1(c.key), value,
                                    QStringLiteral("dflt"), Path()),
                  c.count);
        EXPECT_EQ(value, c.value);
    }
    QString value;
    EXPECT_EQ(m_ini.ReadSetting(QStringLiteral("A"), QStringLiteral("b"), value, QStringLiteral("d"),
                                Path(QStringLiteral("missing.ini"))),
              0);
    EXPECT_EQ(value, QStringLiteral("d"));
}

TEST_F(IniFileAccessTest, ReadSettingReturnsAtMost254Characters)
{
    // 300 characters come back cut to 254, with no sign of the cut other than the count.
    Write("[S]\nLong=" + QByteArray(300, 'v') + "\n");
    QString value;
    EXPECT_EQ(m_ini.ReadSetting(QStringLiteral("S"), QStringLiteral("Long"), value, QString(), Path()), 254);
    EXPECT_EQ(value, QString(254, u'v'));
}

TEST_F(IniFileAccessTest, EmptyFileArgumentMeansTheDefaultPathExceptForSectionsAndNames)
{
    Write(Sample);
    // From here an empty file argument to ReadSetting means this file. ReadSectionNames and
    // WriteSection do not fall back on it: they return an empty text and 0, and the file stays
    // untouched.
    m_ini.SetINIFullFilePath(Path());
    QString value;
    EXPECT_EQ(m_ini.ReadSetting(QStringLiteral("EncodingSpec2"), QStringLiteral("a"), value, QString()), 1);
    EXPECT_EQ(value, QStringLiteral("1"));
    EXPECT_EQ(m_ini.ReadSectionNames(QString()), QString());
    EXPECT_EQ(m_ini.WriteSection(QStringLiteral("New"), QStringLiteral("x=1"), QString()), 0);
    EXPECT_EQ(Read(), Sample);
}

TEST_F(IniFileAccessTest, ReadSectionGivesNulSeparatedLinesAndTheirCount)
{
    Write(Sample);
    QString text = QStringLiteral("stale");
    // The count takes in a closing NUL for each line, 4 + 4 = 8, while the text leaves out the
    // last one and has 7 characters. The commented line in the section is not returned.
    EXPECT_EQ(m_ini.ReadSection(QStringLiteral("encodingSPEC2"), text, Path()), 8);
    EXPECT_EQ(text, QStringLiteral("a=1") + QChar(u'\0') + QStringLiteral("b=2"));
    EXPECT_EQ(text.size(), 7);
    EXPECT_EQ(m_ini.ReadSection(QStringLiteral("Missing"), text, Path()), 0);
    // A missing section clears the text left by the call before.
    EXPECT_EQ(text, QString());

    // A section larger than the buffer is cut to 32,765 characters.
    QByteArray big = "[Big]\n";
    // The lines come to 68,890 characters with their NULs, about twice what the buffer takes.
    for (int i = 0; i < 5000; ++i) {
        big += "key" + QByteArray::number(i) + "=value\n";
    }
    Write(big, QStringLiteral("big.ini"));
    EXPECT_EQ(m_ini.ReadSection(QStringLiteral("Big"), text, Path(QStringLiteral("big.ini"))), 32765);
    EXPECT_LE(text.size(), 32765);
}

TEST_F(IniFileAccessTest, ReadSectionNamesListsHeadersInFileOrder)
{
    Write("[EncodingSpec1]\nSupportedPrinters=A\n[EncodingSpec2]\nSupportedPrinters=B\n");
    const QString names = m_ini.ReadSectionNames(Path());
    // A comma follows each name, the last one too, so splitting the list gives an empty entry at
    // the end that callers have to expect.
    EXPECT_EQ(names, QStringLiteral("EncodingSpec1,EncodingSpec2,"));
    EXPECT_EQ(names.split(u','), (QStringList{QStringLiteral("EncodingSpec1"), QStringLiteral("EncodingSpec2"), {}}));
    EXPECT_EQ(m_ini.ReadSectionNames(Path(QStringLiteral("missing.ini"))), QString());
    Write("", QStringLiteral("empty.ini"));
    EXPECT_EQ(m_ini.ReadSectionNames(Path(QStringLiteral("empty.ini"))), QString());
}

TEST_F(IniFileAccessTest, WriteSettingChangesOnlyItsLineAndKeepsSectionOrder)
{
    Write(Sample);
    // Section and key are matched without regard to case. The header keeps the file's spelling,
    // but the key's line is written anew with the caller's, so b=2 becomes B=two.
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("ENCODINGSPEC2"), QStringLiteral("B"), QStringLiteral("two"), Path()),
              0);
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("EncodingSpec2"), QStringLiteral("c"), QStringLiteral("3"), Path()), 0);
    // The new key goes into the first of the two sections with this name, after its last entry and
    // before the blank line that closes it. U+0100 has no byte in the file's encoding and is
    // written as a question mark, while U+00E9 becomes E9.
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("EncodingSpec1"), QStringLiteral("New"), QStringLiteral("\u00E9\u0100"),
                                 Path()),
              0);
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("Added"), QStringLiteral("k"), QStringLiteral("v"), Path()), 0);
    const QByteArray expected = "; dialects of the stripe encoders\r\n"
                                "[EncodingSpec1]\r\n"
                                "SupportedPrinters = Alpha, Beta \r\n"
                                "Empty=\r\n"
                                "Text=caf\xE9\r\n"
                                "Dup=first\r\n"
                                "Dup=second\r\n"
                                "New=\xE9?\r\n"
                                "\r\n"
                                "[EncodingSpec2]\r\n"
                                ";SupportedPrinters=commented\r\n"
                                "a=1\r\n"
                                "B=two\r\n"
                                "c=3\r\n"
                                "[encodingspec1]\r\n"
                                "Later=ignored\r\n"
                                "[Added]\r\n"
                                "k=v\r\n";
    EXPECT_EQ(Read(), expected);
}

TEST_F(IniFileAccessTest, WriteSettingCreatesTheFileAndKeepsUnixLineBreaks)
{
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("Launcher"), QStringLiteral("Program"), QStringLiteral("lbx"),
                                 Path(QStringLiteral("Config.ini"))),
              0);
    // A new file gets CR LF line breaks; the file below, which has bare line feeds, keeps them.
    EXPECT_EQ(Read(QStringLiteral("Config.ini")), QByteArray("[Launcher]\r\nProgram=lbx\r\n"));

    Write("[S]\nk=1\n", QStringLiteral("unix.ini"));
    // The default path is given with backslashes to show that they are taken as folder separators.
    m_ini.SetINIFullFilePath(QString(Path(QStringLiteral("unix.ini"))).replace(u'/', u'\\'));
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2")), 0);
    EXPECT_EQ(Read(QStringLiteral("unix.ini")), QByteArray("[S]\nk=2\n"));
}

TEST_F(IniFileAccessTest, RefusedWritesLeaveTheFileAsItWas)
{
    Write(Sample);
    // 255 characters is the longest value that can be written, yet reading gives back 254 at most,
    // so the last character is in the file but not in the answer.
    const QString ok255(255, u'v');
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("S"), QStringLiteral("k"), ok255, Path()), 0);
    QString value;
    EXPECT_EQ(m_ini.ReadSetting(QStringLiteral("S"), QStringLiteral("k"), value, QString(), Path()), 254);
    // Taken after the accepted write, so that each refusal below is compared with a file that
    // already holds S and k.
    const QByteArray before = Read();

    struct Case
    {
        const char* name;
        QString section;
        QString key;
        QString value;
    };
    // Each of these is refused outright, not shortened or cleaned up. Written as given, the value
    // with a line break would add a header line to the file, and a key such as ;k would read back
    // as a comment.
    const Case cases[] = {
        {"256-character value", QStringLiteral("S"), QStringLiteral("k"), QString(256, u'v')},
        {"256-character key", QStringLiteral("S"), QString(256, u'k'), QStringLiteral("v")},
        {"line break in value", QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1\r\n[Injected]")},
        {"line break in key", QStringLiteral("S"), QStringLiteral("k\nx"), QStringLiteral("v")},
        {"equals sign in key", QStringLiteral("S"), QStringLiteral("k=x"), QStringLiteral("v")},
        {"key that reads as a header", QStringLiteral("S"), QStringLiteral("[k"), QStringLiteral("v")},
        {"key that reads as a comment", QStringLiteral("S"), QStringLiteral(";k"), QStringLiteral("v")},
        {"empty key", QStringLiteral("S"), QString(), QStringLiteral("v")},
        {"empty section", QString(), QStringLiteral("k"), QStringLiteral("v")},
        {"bracket in section", QStringLiteral("S]x"), QStringLiteral("k"), QStringLiteral("v")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_ini.WriteSetting(c.section, c.key, c.value, Path()), 0);
        EXPECT_EQ(Read(), before);
    }
    // The folders on the way to a file are not created for a full path, so this write fails too.
    EXPECT_EQ(m_ini.WriteSetting(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"),
                                 Path(QStringLiteral("no/such/folder/x.ini"))),
              0);
    // No default path has been set in this test, so a write without a file has nowhere to go.
    EXPECT_EQ(m_ini.WriteSetting(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")), 0);
}

TEST_F(IniFileAccessTest, WriteReplacesTheFileInOneStep)
{
    // The old file stays whole under another name that shares it, so the new contents went to a
    // new file that was renamed into place; nothing else is left in the folder.
    Write(Sample);
    // A hard link gives the same file a second name. Writing in place would change what both names
    // show, whereas a rename moves only one of them to the new contents.
    ASSERT_EQ(
        link(QFile::encodeName(Path()).constData(), QFile::encodeName(Path(QStringLiteral("old.ini"))).constData()), 0);
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("EncodingSpec2"), QStringLiteral("a"), QStringLiteral("9"), Path()), 0);
    EXPECT_EQ(Read(QStringLiteral("old.ini")), Sample);
    EXPECT_NE(Read(), Sample);
    // Hidden files are counted as well, so that a temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(IniFileAccessTest, WriteSectionReplacesTheSectionsLines)
{
    Write(Sample);
    // Each line is closed by a NUL and the block by one more. The single line z=3 below is passed
    // without any, and both forms are accepted.
    const QString lines = QStringLiteral("x=1") + QChar(u'\0') + QStringLiteral("y=2") + QChar(u'\0') + QChar(u'\0');
    // All the old lines go, the commented one included, while the section keeps its place between
    // its neighbours.
    EXPECT_NE(m_ini.WriteSection(QStringLiteral("EncodingSpec2"), lines, Path()), 0);
    EXPECT_NE(m_ini.WriteSection(QStringLiteral("Fresh"), QStringLiteral("z=3"), Path()), 0);
    QString text;
    EXPECT_EQ(m_ini.ReadSection(QStringLiteral("EncodingSpec2"), text, Path()), 8);
    EXPECT_EQ(text, QStringLiteral("x=1") + QChar(u'\0') + QStringLiteral("y=2"));
    // The two sections that differ only in case are both listed; look-ups ignore case, but this
    // list does not merge names.
    EXPECT_EQ(m_ini.ReadSectionNames(Path()), QStringLiteral("EncodingSpec1,EncodingSpec2,encodingspec1,Fresh,"));
    EXPECT_TRUE(
        Read().endsWith("[EncodingSpec2]\r\nx=1\r\ny=2\r\n[encodingspec1]\r\nLater=ignored\r\n[Fresh]\r\nz=3\r\n"));

    const QByteArray before = Read();
    EXPECT_EQ(m_ini.WriteSection(QStringLiteral("Fresh"), QStringLiteral("a=1\n[Injected]"), Path()), 0);
    // A NUL starts a new line, so [X] would stand in the file as a header of its own. The whole
    // write is refused, a=1 with it.
    EXPECT_EQ(m_ini.WriteSection(QStringLiteral("Fresh"), QStringLiteral("a=1") + QChar(u'\0') + QStringLiteral("[X]"),
                                 Path()),
              0);
    EXPECT_EQ(Read(), before);
}

TEST_F(IniFileAccessTest, BareFileNameLivesInTheUserSettingsFolder)
{
    // The variable belongs to the whole process, so its old value is put back before the test
    // ends. The checks in between are EXPECT and not ASSERT, since an early return would skip
    // that.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"),
                                 QStringLiteral("Designer.ini")),
              0);
    QString value;
    EXPECT_EQ(
        m_ini.ReadSetting(QStringLiteral("S"), QStringLiteral("k"), value, QString(), QStringLiteral("Designer.ini")),
        1);
    // A variable that was not set is removed again; writing back an empty value would leave it
    // set.
    if (saved.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", saved);
    }
    EXPECT_EQ(value, QStringLiteral("v"));
    // The write also made the Qor folder, since the temporary folder started out empty.
    EXPECT_EQ(Read(QStringLiteral("Qor/Designer.ini")), QByteArray("[S]\r\nk=v\r\n"));
}

TEST_F(IniFileAccessTest, NamesWithBlanksAroundThemMeanTheSectionAndKeyTheFileHolds)
{
    // The smallest file that showed it: a section name ending in a tab was added as a new section
    // on every write and never read back, since the file's own names are read trimmed.
    Write(QByteArray("[C\t\0", 4));
    const QString section = QStringLiteral("C\t") + QChar(u'\0');
    EXPECT_NE(m_ini.WriteSetting(section, QStringLiteral("Key"), QStringLiteral("fuzzed value"), Path()), 0);
    QString value;
    EXPECT_EQ(m_ini.ReadSetting(section, QStringLiteral("Key"), value, QString(), Path()), 12);
    EXPECT_EQ(value, QStringLiteral("fuzzed value"));

    // Other blanks and another case must still lead to the section and key written above, so the
    // value is replaced and no second entry appears.
    EXPECT_NE(m_ini.WriteSetting(QStringLiteral(" c "), QStringLiteral(" Key\t"), QStringLiteral("2"), Path()), 0);
    EXPECT_EQ(m_ini.ReadSetting(QStringLiteral("C"), QStringLiteral("key "), value, QString(), Path()), 1);
    EXPECT_EQ(value, QStringLiteral("2"));
    // The unclosed first line stays as it was and only gains a line break. The section added below
    // it keeps its tab but not the NUL, and the second write left its header alone. The 19 bytes
    // are 6 for each of the two header lines and 7 for the key's line.
    EXPECT_EQ(Read(), QByteArray("[C\t\0\r\n[C\t]\r\nKey=2\r\n", 19));
}

} // namespace
