// Connection strings: parsing, building, quoting of values (above all the password), the stored
// form without the password and the password file.
#include "database/ConnectionInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how ConnectionInfo reads a connection string into fields, writes the fields back as a
// string, and keeps passwords in a separate file. Most tests start from this helper, which parses
// into a fresh object so that no field is left over from an earlier case. Many go round in a
// circle: the text built from one object is parsed into another and the two are compared. The
// password file tests work in a temporary folder and compare the file's exact text, since both the
// order of its lines and its escapes matter.
ConnectionInfo Parsed(const QString& text)
{
    ConnectionInfo info;
    info.SetConnectionString(text);
    return info;
}

TEST(ConnectionInfoTest, ParsesTheFieldsOfEachForm)
{
    struct Case
    {
        const char* text;
        qint32 kind;
        const char* source;
        const char* user;
        const char* password;
        const char* database;
    };
    // The fourth column of text is the password after unquoting: "a;b""c" must be read as a;b"c,
    // with its semicolon not ending the value. Fields that the string does not mention are
    // expected empty.
    const Case cases[] = {
        {"Driver=SQLite;Database=/home/desk/lobrx.db", ConnectionInfo::Sqlite, "", "", "", "/home/desk/lobrx.db"},
        {"Driver=PostgreSQL;Server=db1;Port=5433;Database=lobrx;User Id=desk;Password=pw;", ConnectionInfo::PostgreSql,
         "db1", "desk", "pw", "lobrx"},
        // Keyword spellings in any letter case.
        {"driver={postgresql};HOST=db1;UID=desk;PWD=pw;database=lobrx", ConnectionInfo::PostgreSql, "db1", "desk", "pw",
         "lobrx"},
        {"Driver=PostgreSQL;Data Source=db1;user=desk", ConnectionInfo::PostgreSql, "db1", "desk", "", ""},
        // Quoted values keep inner separators; a doubled quote stands for itself.
        {"Driver=PostgreSQL;Server=db1;User Id=desk;Password=\"a;b\"\"c\";", ConnectionInfo::PostgreSql, "db1", "desk",
         "a;b\"c", ""},
        {"Driver=SQLite;Database='/tmp/my; file.db'", ConnectionInfo::Sqlite, "", "", "", "/tmp/my; file.db"},
        // A missing "=" makes the rest a keyword with an empty value.
        {"Driver=SQLite;Database", ConnectionInfo::Sqlite, "", "", "", ""},
    };
    for (const Case& c : cases) {
        const ConnectionInfo info = Parsed(QString::fromUtf8(c.text));
        EXPECT_EQ(info.ConnectionType(), c.kind) << c.text;
        EXPECT_EQ(info.SourceName, QString::fromUtf8(c.source)) << c.text;
        EXPECT_EQ(info.Username, QString::fromUtf8(c.user)) << c.text;
        EXPECT_EQ(info.Password, QString::fromUtf8(c.password)) << c.text;
        EXPECT_EQ(info.GetExtraParam(QStringLiteral("Database"), QString()), QString::fromUtf8(c.database)) << c.text;
    }
}

TEST(ConnectionInfoTest, APasswordCannotInjectKeywords)
{
    // Whatever the password holds, it comes back as the password and nothing else changes.
    for (const char* password : {"plain", "x;Database=other", "say \"hi\";", "it's; mine", "{brace}", " lead", ""}) {
        // Take x;Database=other: written without quotes, the semicolon would end the password and
        // the rest would be read as a second Database keyword. The leading blank must survive too,
        // although it would be easy to trim away.
        ConnectionInfo info;
        info.Setup(QStringLiteral("db1"), QStringLiteral("desk"), QString::fromUtf8(password),
                   ConnectionInfo::PostgreSql);
        info.ExtraParams.Add(QStringLiteral("Database"), Variant(QStringLiteral("lobrx")));
        const ConnectionInfo back = Parsed(info.ConnectionString());
        EXPECT_EQ(back.Password, QString::fromUtf8(password)) << password;
        EXPECT_EQ(back.GetExtraParam(QStringLiteral("Database"), QString()), QStringLiteral("lobrx")) << password;
        // Database is the one extra parameter put in, so a higher count means that part of the
        // password was read as a keyword.
        EXPECT_EQ(back.ExtraParams.Count(), 1) << password;
        // Building again from the parsed object must give the same text, so repeated loading and
        // saving does not alter a connection string.
        EXPECT_EQ(back.ConnectionString(), info.ConnectionString()) << password;
    }
}

TEST(ConnectionInfoTest, BuildsTheCanonicalForm)
{
    // The input uses other spellings on purpose: postgres, host, uid and pwd come out as
    // PostgreSQL, Server, User Id and Password. Port and Database stay between the server and the
    // user, and the password is quoted even when it holds nothing special.
    const ConnectionInfo info =
        Parsed(QStringLiteral("driver=postgres;host=db1;Port=5433;Database=lobrx;uid=desk;pwd=secret"));
    EXPECT_EQ(
        info.ConnectionString(),
        QStringLiteral("Driver=PostgreSQL;Server=db1;Port=5433;Database=lobrx;User Id=desk;Password=\"secret\";"));
    // A password without a user name is not written.
    ConnectionInfo noUser;
    noUser.Setup(QString(), QString(), QStringLiteral("secret"), ConnectionInfo::Sqlite);
    EXPECT_FALSE(noUser.ConnectionString().contains(QStringLiteral("secret")));
    // The copy is taken from a parsed object, so this covers both the round trip and Clone.
    EXPECT_EQ(Parsed(info.ConnectionString()).Clone()->ConnectionString(), info.ConnectionString());
}

TEST(ConnectionInfoTest, TheStoredFormAndTheDescriptionHoldNoPassword)
{
    const ConnectionInfo info =
        Parsed(QStringLiteral("Driver=PostgreSQL;Server=db1;Database=lobrx;User Id=desk;Password=s3cr3t"));
    EXPECT_FALSE(info.ConnectionStringForStorage().contains(QStringLiteral("s3cr3t")));
    EXPECT_FALSE(info.Description().contains(QStringLiteral("s3cr3t")));
    // For a server the description is engine, server and database, parted by blanks, without the
    // user name. For SQLite, checked below, it is the file path alone.
    EXPECT_EQ(info.Description(), QStringLiteral("PostgreSQL db1 lobrx"));
    // Read back, the stored form has a user and no password: the password file supplies it.
    const ConnectionInfo stored = Parsed(info.ConnectionStringForStorage());
    EXPECT_EQ(stored.Username, QStringLiteral("desk"));
    EXPECT_TRUE(stored.Password.isEmpty());
    EXPECT_EQ(Parsed(QStringLiteral("Driver=SQLite;Database=/data/lobrx.db")).Description(),
              QStringLiteral("/data/lobrx.db"));
}

TEST(ConnectionInfoTest, ThePasswordFileIsPrivateAndKeepsOneLinePerConnection)
{
    QTemporaryDir folder;
    // The folder "sub" does not exist yet, so saving has to create it as well as the file.
    const QString file = folder.filePath(QStringLiteral("sub/lobrx.pgpass"));
    ConnectionInfo info = Parsed(QStringLiteral("Driver=PostgreSQL;Server=db1;Port=5433;Database=lobrx;User Id=desk"));
    // The first password contains both characters that need an escape. The next save must still
    // recognise this line as belonging to the same server and user and replace it whole.
    info.Password = QStringLiteral("first:pass\\word");
    ASSERT_TRUE(info.SavePasswordFile(file));
    info.Password = QStringLiteral("second");
    ASSERT_TRUE(info.SavePasswordFile(file));
    // No port is given here, and the line in the file is expected to carry 5432, PostgreSQL's
    // default.
    ConnectionInfo other = Parsed(QStringLiteral("Driver=PostgreSQL;Server=db2;Database=lobrx;User Id=desk"));
    other.Password = QStringLiteral("third");
    ASSERT_TRUE(other.SavePasswordFile(file));

    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // The fields are server, port, database, user and password. The star stands for any database,
    // and the replaced password "first:pass\word" has left no trace.
    EXPECT_EQ(QString::fromUtf8(read.readAll()), QStringLiteral("db1:5433:*:desk:second\ndb2:5432:*:desk:third\n"))
        << "one line per server and user, for any database";
    // This connection names the database "other", which was never saved; it finds its password
    // through the star. The next one differs in its user and must find none.
    EXPECT_TRUE(Parsed(QStringLiteral("Driver=PostgreSQL;Server=db1;Port=5433;Database=other;User Id=desk;"
                                      "PasswordFile=") +
                       file)
                    .HasKeptPassword());
    EXPECT_FALSE(Parsed(QStringLiteral("Driver=PostgreSQL;Server=db1;Port=5433;Database=lobrx;User Id=admin;"
                                       "PasswordFile=") +
                        file)
                     .HasKeptPassword());
    // The mask keeps just the bits for group and others, so an empty result means that only the
    // owner can have access. PostgreSQL's client library ignores a password file on Unix when
    // others may read it.
    EXPECT_EQ(QFileInfo(file).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    // The escapes of the file format keep ":" and "\" inside a field.
    info.Password = QStringLiteral("a:b\\c");
    ASSERT_TRUE(info.SavePasswordFile(file));
    // Closing and opening again reads the new contents from the start. The password a:b\c is
    // expected in the file as a\:b\\c; the literal below doubles each backslash once more for C++.
    read.close();
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(read.readAll()).contains(QStringLiteral("db1:5433:*:desk:a\\:b\\\\c\n")));
}

TEST(ConnectionInfoTest, APasswordKeptForOneDatabaseMovesToAnyDatabase)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lobrx.pgpass"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old line holds good for the database lobrx only, and its password contains an escaped
    // colon.
    old.write("db1:5432:lobrx:desk:kept\\:secret\nother:5432:x:y:z\n");
    old.close();
    const ConnectionInfo info = Parsed(QStringLiteral("Driver=PostgreSQL;Server=db1;Database=second;User Id=desk"));
    // This object has no password and names another database, so the password saved must come from
    // the old line. That line is removed and its replacement with the star goes to the end, which
    // is why the unrelated line comes first afterwards.
    ASSERT_TRUE(info.SavePasswordFile(file));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(old.readAll()), QStringLiteral("other:5432:x:y:z\ndb1:5432:*:desk:kept\\:secret\n"));
}

TEST(ConnectionInfoTest, IsSameDbComparesServerAndDatabase)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool same;
    };
    // Server and database names of PostgreSQL are compared without regard to letter case, while
    // SQLite paths differ by case. A different port or engine makes a different database even
    // where the names agree.
    const Case cases[] = {
        {"Driver=PostgreSQL;Server=db1;Database=lobrx", "driver=postgresql;server=DB1;database=LOBRX", true},
        {"Driver=PostgreSQL;Server=db1;Database=lobrx", "Driver=PostgreSQL;Server=db1;Database=other", false},
        {"Driver=PostgreSQL;Server=db1;Database=lobrx", "Driver=PostgreSQL;Server=db1;Port=5433;Database=lobrx", false},
        // Without a database on either side they do not count as the same.
        {"Driver=PostgreSQL;Server=db1", "Driver=PostgreSQL;Server=db1", false},
        {"Driver=SQLite;Database=/a/lobrx.db", "Driver=SQLite;Database=/a/lobrx.db", true},
        {"Driver=SQLite;Database=/a/lobrx.db", "Driver=SQLite;Database=/a/LOBRX.db", false},
        {"Driver=SQLite;Database=/a/lobrx.db", "Driver=PostgreSQL;Database=/a/lobrx.db", false},
    };
    for (const Case& c : cases) {
        const ConnectionInfo a = Parsed(QString::fromUtf8(c.a));
        const ConnectionInfo b = Parsed(QString::fromUtf8(c.b));
        EXPECT_EQ(a.IsSameDb(&b), c.same) << c.a << " / " << c.b;
    }
    // A null pointer is a valid argument and counts as a different database.
    EXPECT_FALSE(Parsed(QStringLiteral("Driver=SQLite;Database=x")).IsSameDb(nullptr));
}

} // namespace
