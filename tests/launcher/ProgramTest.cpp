// The managed application: the start mode, "Config.ini", the requests' addresses and local names,
// and starting the application by its own path only.
#include "launcher/Program.h"
#include "UpdateSite.h"
#include "foundation/Registry.h"
#include "foundation/Variant.h"
#include "launcher/AppMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <optional>

// The whole argument has to match, in whatever letter case and at whatever position: "/USERSTART"
// after "-x" counts, while "/UserStartNow" and "/UserStart later" leave the run automatic, as does
// an empty list.
TEST(ProgramTest, OnlyAnArgumentThatIsUserStartMakesTheRunInteractive)
{
    using AppMain::StartMode;
    const struct
    {
        QStringList arguments;
        StartMode mode;
    } cases[] = {
        {{QStringLiteral("/UserStart")}, StartMode::Interactive},
        {{QStringLiteral("/userstart")}, StartMode::Interactive},
        {{QStringLiteral("-x"), QStringLiteral("/USERSTART")}, StartMode::Interactive},
        {{QStringLiteral("/UserStartNow")}, StartMode::Automatic},
        {{QStringLiteral("/UserStart later")}, StartMode::Automatic},
        {{}, StartMode::Automatic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppMain::GetStartMode(c.arguments), c.mode) << c.arguments.join(u'|').toStdString();
}

// The section is found as "[Startup]" and as "[StartUp]", with either line ending. A key that is
// present but empty counts as missing, so "App=" gives "Pictavo" just as a folder without the file
// does.
TEST(ProgramTest, ConfigIniNamesTheApplicationAndItsDefaultsHoldWithoutIt)
{
    const struct
    {
        const char* name;
        QByteArray config; // nothing: no file
        QString app, exe, params;
    } cases[] = {
        {"no file", QByteArray(), "Pictavo", "Pictavo.exe", ""},
        {"the section spelled Startup", "[Startup]\r\nApp=Lobbrix\r\nexe=lobbrix\r\nParams=-q\r\n", "Lobbrix",
         "lobbrix", "-q"},
        {"empty values", "[StartUp]\nApp=\nexe=\n", "Pictavo", "Pictavo.exe", ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        // Null, not empty, stands for "no file": the default QByteArray() is null, whereas a row
        // with "" would create an empty Config.ini. The file object ends with this block, so its
        // text is on disk before Program is built.
        if (!c.config.isNull()) {
            QFile file(folder.filePath(QStringLiteral("Config.ini")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.config);
        }
        const Program program(folder.path());
        EXPECT_EQ(program.AppName(), c.app) << c.name;
        EXPECT_EQ(program.GetexeFileName(), c.exe) << c.name;
        EXPECT_EQ(program.RunParams(), c.params) << c.name;
    }
}

TEST(ProgramTest, TheLocalVersionIsTheMachineWideValueAndEmptyWhenMissing)
{
    UpdateSite site;
    EXPECT_EQ(Program(site.Folder()).AppVersionInfo().LocalVersion, QString());
    site.SetLocalVersion(QStringLiteral("1.4"));
    EXPECT_EQ(Program(site.Folder()).AppVersionInfo().LocalVersion, QStringLiteral("1.4"));
}

// The value comes last in the address and percent-encoded: "2.1 beta" must end it with
// "&Version=2.1%20beta". A missing and an empty version both end it right after the equals sign,
// so the parameter itself is never dropped.
TEST(ProgramTest, TheVersionReportEndsWithTheLocalVersionEvenWhenItIsEmpty)
{
    UpdateSite site;
    Fennick::ConnectionInfo connection;
    connection.SetKey(site.AppName());
    // No version recorded at all, an empty one, and one with a blank.
    for (const std::optional<QString>& version : {std::optional<QString>(), std::optional<QString>(QStringLiteral("")),
                                                  std::optional<QString>(QStringLiteral("2.1 beta"))}) {
        SCOPED_TRACE(version ? version->toStdString() : "none");
        // The rounds share one site, and a stored version stays for the rounds after it. The round
        // without a version therefore has to come first.
        if (version)
            site.SetLocalVersion(*version);
        Program program(site.Folder());
        const QString address = program.GetRemoteUploadDetails(connection).RemoteFile.toString(QUrl::FullyEncoded);
        EXPECT_TRUE(address.endsWith(QStringLiteral("&Version=") +
                                     QString::fromLatin1(QUrl::toPercentEncoding(version.value_or(QString())))))
            << address.toStdString();
    }
}

// The two settings helpers reach the machine-wide store and the user's own one, and neither
// reads or writes the other.
TEST(ProgramTest, ProfileValuesAreReadMachineWideAndWrittenForTheUser)
{
    UpdateSite site;
    const QString key = QStringLiteral("Software\\Qor\\Pictavo\\General");
    // Read before anything is stored, so the default comes back. The same call after the save then
    // shows that the stored value wins over the default.
    EXPECT_EQ(Program::ReadProfileDefault(key, QStringLiteral("Server"), QStringLiteral("none")),
              QStringLiteral("none"));
    ASSERT_TRUE(Registry::SaveStringHKLM(key, QStringLiteral("Server"), QStringLiteral("updates.example")));
    EXPECT_EQ(Program::ReadProfileDefault(key, QStringLiteral("Server"), QStringLiteral("none")),
              QStringLiteral("updates.example"));

    Program::WriteProfile(QStringLiteral("General"), QStringLiteral("LastRun"), QStringLiteral("today"));
    EXPECT_EQ(Registry::GetString(QStringLiteral("General"), QStringLiteral("LastRun"), QString()),
              QStringLiteral("today"));
    // The same section and name as just written, so getting the default here shows that the read
    // passes over the user's own value.
    EXPECT_EQ(Program::ReadProfileDefault(QStringLiteral("General"), QStringLiteral("LastRun"), QStringLiteral("none")),
              QStringLiteral("none"));
}

// A desk without an installer: the version the program records for its user at each start.
TEST(ProgramTest, WithoutTheInstallersValueTheVersionTheProgramRecordedIsTheLocalOne)
{
    UpdateSite site;
    const QString general = QStringLiteral("Software\\Qor\\") + site.AppName() + QStringLiteral("\\General");
    // The user's own value goes under the same key path and name that the test installer uses for
    // the machine-wide one, so only the store tells the two apart.
    ASSERT_TRUE(Registry::WriteKeyValue(general, QStringLiteral("Version"), Variant(QStringLiteral("2.05.0113")),
                                        Registry::REG_SZ));
    EXPECT_EQ(Program(site.Folder()).AppVersionInfo().LocalVersion, QStringLiteral("2.05.0113"));
    // The user's 2.05.0113 is still stored at this point. With both values present, the
    // machine-wide one has to be reported.
    site.SetLocalVersion(QStringLiteral("2.06.0001"));
    EXPECT_EQ(Program(site.Folder()).AppVersionInfo().LocalVersion, QStringLiteral("2.06.0001")) << "the installer's";
}

// Both kinds of slash separate folders, and only the part after the last one is kept: "a/b\c.run"
// gives "c.run". If that part is empty, "." or "..", the result is empty, as for "dir/" and
// "C:\Temp\..", so a name from outside can't point to another folder.
TEST(ProgramTest, TheInstallersLocalNameIsAPlainFileName)
{
    const struct
    {
        const char* given;
        const char* local;
    } cases[] = {
        {"setup.run", "setup.run"},
        {"../x", "x"},
        {"a/b\\c.run", "c.run"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"dir/", ""},
        {"C:\\Temp\\..", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Program::LocalInstallerName(QString::fromLatin1(c.given)), QString::fromLatin1(c.local)) << c.given;
}

TEST(ProgramTest, RequestsFillTheTrailingKeyAndARequestWithoutOneCannotBeMade)
{
    // The name holds characters that have a meaning in an address. Unescaped, the "&" would cut
    // the value down to "Desk " and the "#" would start a fragment. Reading the query back as the
    // full name shows that they were escaped.
    UpdateSite site(QStringLiteral("Desk & Co #1+"));
    Fennick::ConnectionInfo connection;
    connection.SetKey(site.AppName());
    Program program(site.Folder());
    const DownloadDetails latest = program.GetLatestAppDetails(connection);
    EXPECT_EQ(latest.RemoteFile.toString(QUrl::RemoveQuery),
              QStringLiteral("https://updates.qor.invalid/Updates/getLatestVersion.asp"));
    EXPECT_EQ(QUrlQuery(latest.RemoteFile).queryItemValue(QStringLiteral("software"), QUrl::FullyDecoded),
              site.AppName());
    EXPECT_EQ(QFileInfo(latest.LocalFile).fileName(), QStringLiteral("Desk & Co #1+Ver.txt"));

    // ".." leaves no plain file name, so there is no local file to download to. The next name
    // loses its folders instead and lands as "setup.run" beside the version file.
    program.AppVersionInfo().AppFileName = QStringLiteral("..");
    EXPECT_TRUE(program.GetNewVersionDetails(connection).LocalFile.isEmpty());
    program.AppVersionInfo().AppFileName = QStringLiteral("../../setup.run");
    const DownloadDetails installer = program.GetNewVersionDetails(connection);
    EXPECT_EQ(QFileInfo(installer.LocalFile).fileName(), QStringLiteral("setup.run"));
    EXPECT_EQ(QFileInfo(installer.LocalFile).absolutePath(), QFileInfo(latest.LocalFile).absolutePath());
    EXPECT_EQ(installer.RunParams, QStringLiteral("--quiet \"C:\\two words\""));

    // AppFileName still holds the usable "../../setup.run", so the empty local file now comes from
    // the download address alone, which has no trailing key to fill.
    connection.SetDownloadFileName(QStringLiteral("getDownload.asp"));
    EXPECT_TRUE(program.GetNewVersionDetails(connection).LocalFile.isEmpty());
}

TEST(ProgramTest, ABareProgramNameRunsFromFennicksFolderNeverFromPath)
{
    UpdateSite site;
    QTemporaryDir pathFolder;
    // This copy records a start of its own, which is why two starts are awaited below and not one.
    site.StartCopy(pathFolder.filePath(site.AppExe())); // one of that name, first on PATH
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(pathFolder.path()) + ':' + savedPath);
    Program program(site.Folder());
    // An EXPECT and not an ASSERT: an ASSERT would leave the test on failure, and the changed PATH
    // would stay for the tests that run later in this process.
    EXPECT_TRUE(program.StartApp());
    qputenv("PATH", savedPath);
    EXPECT_GT(program.AppInstanceID(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.AppStarts() == 2; }, 5000));
    QFile log(site.Folder() + QStringLiteral("/app.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log also holds the start of the copy on PATH, so it is searched for the line with the
    // full path in the site's folder. The line end keeps a longer path from matching.
    EXPECT_TRUE(log.readAll().contains("started " + QFile::encodeName(site.AppPath()) + '\n'));
}

TEST(ProgramTest, TheApplicationRunsInTheFolderFennickRunsIn)
{
    UpdateSite site;
    QTemporaryDir passes;
    // The current folder belongs to the whole process, and a started program inherits it unless it
    // is given another.
    ASSERT_TRUE(QDir::setCurrent(passes.path()));
    EXPECT_TRUE(Program(site.Folder()).StartApp());
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.AppStarts() == 1; }, 5000));
    QFile log(site.Folder() + QStringLiteral("/folder.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The started program writes folder.log before app.log, so this line is complete once its
    // start is in app.log. The expected path is made canonical because the system reports the
    // current folder with links resolved.
    EXPECT_EQ(QString::fromLocal8Bit(log.readAll()).trimmed(), QFileInfo(passes.path()).canonicalFilePath());
}

TEST(ProgramTest, AFullPathStartsThatFileAndAMissingProgramIsReported)
{
    UpdateSite site;
    QTemporaryDir elsewhere;
    const QString full = elsewhere.filePath(QStringLiteral("deskapp-full"));
    QFile::copy(site.AppPath(), full);
    // The copy has a name and a folder of its own, so a start can only come from using the
    // configured path as it stands.
    site.WriteConfig("[StartUp]\nApp=Deskapp\nexe=" + QFile::encodeName(full) + '\n');
    EXPECT_TRUE(Program(site.Folder()).StartApp());
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.AppStarts() == 1; }, 5000));

    site.WriteConfig("[StartUp]\nApp=Deskapp\nexe=sh\n"); // on PATH, not in Fennick's folder
    EXPECT_FALSE(Program(site.Folder()).StartApp());
    // The message names the application by its App value, "Deskapp", and not by the program file
    // "sh" that was looked for.
    EXPECT_EQ(site.notifier.Shown(), QStringLiteral("Application Error: Failed to start Deskapp. File not found."));
}
