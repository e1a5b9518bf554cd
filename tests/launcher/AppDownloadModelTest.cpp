// The update road of a whole run against the tests' update server: a signed update installs; an
// unsigned one is never offered and a damaged, tampered or wrongly signed one never runs; a failed
// installer or a copy that will not close is told and installs nothing; every other ending starts
// the application (automatic runs) or just closes (interactive runs) as the operator expects.
#include "launcher/AppDownloadModel.h"
#include "UpdateSite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using AppMain::StartMode;

namespace {

// The default limits of 30 seconds are long enough not to end an ordinary run; a test about a
// time-out passes a small value for the one limit it wants to see strike. Without the splash's
// pause the road begins at once.
AppDownloadTiming Fast(int transferTimeoutMs = 30000, int versionDeadlineMs = 30000)
{
    AppDownloadTiming timing;
    timing.splashMs = 0;
    timing.transferTimeoutMs = transferTimeoutMs;
    timing.versionDeadlineMs = versionDeadlineMs;
    // The second value is how long a running copy is given to close: with 2000ms in its place the
    // model's message says "within 2 seconds".
    timing.closing = {50ms, 3000ms};
    return timing;
}

// Both halves are needed: the address tells the installer's request from the one for the version
// file, and the amount tells that bytes of it have arrived. Handlers of Changed use it to ignore
// the signals of the other steps.
bool Downloading(const AppDownloadModel& model)
{
    return model.Details().RemoteFile.path().endsWith(QStringLiteral("getDownload.asp")) &&
           model.Details().DownloadedAmount > 0;
}

// Runs the road to its end; an interactive run presses Start.
void RunToEnd(AppDownloadModel& model)
{
    model.DoModal();
    // The helper is not told the mode, so a visible Close button stands for an interactive run. An
    // automatic run goes on by itself and must not get the press.
    if (model.CloseVisible())
        model.PressStart();
    // The wait runs the event loop, which the model's timers and signals need to get on. A failed
    // assertion here leaves only this helper: the calling test goes on with its own checks, so the
    // status text is printed to show where the road stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Closed(); }, 30000)) << model.StatusText().toStdString();
}

// The question that offers an update, as "title: text".
QString Offer(const QString& app, const QString& version, const QString& installed)
{
    // The argument installed is a whole clause and not a bare number: "2.0" and "this PC has
    // version 1.0" give "Version 2.0 is available; this PC has version 1.0." The result must match
    // the model's wording to the letter, line breaks included.
    return QStringLiteral("New Version available: A new version of ") + app +
           QStringLiteral(" is available.  Would you like to download and install now?\r\n\r\nVersion ") + version +
           QStringLiteral(" is available; ") + installed + QStringLiteral(".\r\n\r\nInstalling closes ") + app +
           QStringLiteral(" if it is running: finish and save what is open in it first, then answer Yes.");
}

// The reason given below the "try again" question. A web page, an empty answer and a version file
// cut short all lead to this same text.
const QString Unreadable = QStringLiteral("The update server's answer could not be read as a version file");

QString LastMessage(const UpdateSite& site)
{
    // Calling back() on an empty list would be undefined, so a site without messages gives an
    // empty string, which matches none of the expected texts.
    if (site.notifier.Messages().empty())
        return QString();
    return site.notifier.Messages().back().title + QStringLiteral(": ") + site.notifier.Messages().back().text;
}

} // namespace

TEST(AppDownloadModelTest, ASignedUpdateClosesTheRunningCopiesInstallsReportsAndStartsTheApplicationOnce)
{
    for (const StartMode mode : {StartMode::Interactive, StartMode::Automatic}) {
        // The name holds every character that means something in an address.
        UpdateSite site(QStringLiteral("Desk & Co #1+"));
        site.SetLocalVersion(QStringLiteral("1.10"));
        site.Publish({});
        QProcess* running = site.StartCopy(site.AppPath());
        QString installer;
        {
            // The model lives in an inner block, so its destructor has run before the checks that
            // follow, among them the one that the run's folder is gone.
            AppDownloadModel model(site.Folder(), mode, Fast());
            // The signal can come at a time when LocalFile is not the installer, so only a path
            // ending in .run is kept. It is noted here because the model no longer exists when the
            // folder is checked.
            QObject::connect(&model, &AppDownloadModel::WindowRequested, [&] {
                if (model.Details().LocalFile.endsWith(QStringLiteral(".run")))
                    installer = model.Details().LocalFile;
            });
            RunToEnd(model);
            EXPECT_TRUE(model.AppStarted());
        }
        // The result is not tested because waitForFinished also gives false for a process that has
        // already ended. The state on the next line decides.
        running->waitForFinished(3000);
        EXPECT_EQ(running->state(), QProcess::NotRunning);
        // A complete record has three entries. Other tests only compare the size with 3 to see
        // that the installer ran.
        EXPECT_EQ(site.InstallerRecord(), QStringList({"arg:--quiet", "arg:C:\\two words", "running:0"}));
        EXPECT_EQ(site.notifier.Shown(),
                  Offer(site.AppName(), QStringLiteral("2.0"), QStringLiteral("this PC has version 1.10")));
        EXPECT_EQ(site.MachineValue(QStringLiteral("Version")), QStringLiteral("2.0"));
        EXPECT_EQ(site.MachineValue(QStringLiteral("RemoteServiceUpdated")), QStringLiteral("True"));
        // One request each for the version file, the installer and the report. Nothing is asked
        // twice.
        ASSERT_EQ(site.server.Requests().size(), 3);
        // The name must reach the server whole: in an address a bare & would end the value, a #
        // would cut off the rest and a + can be read as a space. value(0) gives an empty request
        // when none came, so a missing one fails the comparison and does not crash.
        for (const QString& request : {QStringLiteral("getLatestVersion.asp"), QStringLiteral("getDownload.asp")})
            EXPECT_EQ(site.server.RequestsFor(request).value(0).values.value(QStringLiteral("software")),
                      site.AppName());
        const UpdateServer::Request report = site.server.RequestsFor(QStringLiteral("updateinfo.asp")).value(0);
        EXPECT_EQ(report.values.value(QStringLiteral("id")), site.AppName() + u'_' + QSysInfo::machineHostName());
        EXPECT_EQ(report.values.value(QStringLiteral("Version")), QStringLiteral("2.0"));
        // The copy that was running, then the application started at the end, once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return site.AppStarts() == 2; }, 5000));
        // The wait above ends as soon as the count is 2. This pause gives a wrong third start the
        // time to show itself before the count is checked again.
        QTest::qWait(200);
        EXPECT_EQ(site.AppStarts(), 2);
        // With an empty path the next check could pass without having looked at any folder.
        ASSERT_FALSE(installer.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(installer).absolutePath())); // the run's folder is gone
    }
}

TEST(AppDownloadModelTest, AnUpdateWithoutThePublishersSignatureOfThisVersionNeverRunsAndEachFailureIsToldApart)
{
    using Signing = UpdateSite::Signing;
    // Three cases share this text: changed contents, a signature by another key and a signature
    // for another version. Only a missing signature and a damaged download are told in words of
    // their own.
    const QString notSigned = QStringLiteral("Fennick: The download of version 2.0 of Deskapp is not signed by the "
                                             "publisher. It was deleted and not installed.");
    const struct
    {
        Signing signing;
        QString told;
        bool offered; // asked about and downloaded
    } cases[] = {
        {Signing::Unsigned,
         QStringLiteral("Fennick: The update server offers version 2.0 of Deskapp without the publisher's signature. "
                        "It is not offered as an update, and nothing was downloaded."),
         false},
        {Signing::Damaged,
         QStringLiteral("Fennick: The download file appears to be corrupt.  The install process did not complete!"),
         true},
        {Signing::Tampered, notSigned, true},
        {Signing::OtherKey, notSigned, true},
        {Signing::OtherVersion, notSigned, true},
    };
    for (const auto& c : cases) {
        for (const StartMode mode : {StartMode::Interactive, StartMode::Automatic}) {
            SCOPED_TRACE(testing::Message() << int(c.signing) << (mode == StartMode::Automatic ? " automatic" : ""));
            UpdateSite site;
            site.Publish({QStringLiteral("2.0"), QStringLiteral("deskapp-setup.run"), QByteArray(), c.signing});
            AppDownloadModel model(site.Folder(), mode, Fast());
            QString installer;
            QObject::connect(&model, &AppDownloadModel::WindowRequested,
                             [&] { installer = model.Details().LocalFile; });
            // RunToEnd does not fit here: after a refused download an interactive window stays
            // open, so waiting for it to close would time out. The test waits for the expected
            // number of messages instead.
            model.DoModal();
            if (mode == StartMode::Interactive)
                model.PressStart();
            // An offered update gives the question and then the failure, which makes two messages.
            // One that is not offered gives the failure alone.
            const size_t messages = c.offered ? 2 : 1;
            ASSERT_TRUE(QTest::qWaitFor([&] { return site.notifier.Messages().size() == messages; }, 20000));
            EXPECT_EQ(LastMessage(site), c.told);
            EXPECT_EQ(site.server.RequestsFor(QStringLiteral("getDownload.asp")).size(), c.offered ? 1 : 0);
            if (c.offered) {
                // The path must have been seen first, or the check that the file is deleted would
                // pass on an empty name.
                EXPECT_FALSE(installer.isEmpty());
                EXPECT_FALSE(QFileInfo::exists(installer));
            }
            EXPECT_TRUE(site.InstallerRecord().isEmpty());
            EXPECT_TRUE(site.server.RequestsFor(QStringLiteral("updateinfo.asp")).isEmpty());
            // An interactive run that was not offered anything closes as after "latest version".
            EXPECT_EQ(model.Closed(), mode == StartMode::Automatic || !c.offered);
            EXPECT_EQ(model.AppStarted(), mode == StartMode::Automatic);
            // After the refusal the window is back where it began, so the operator can press Start
            // again.
            if (mode == StartMode::Interactive && c.offered) {
                EXPECT_EQ(model.StatusText(), QStringLiteral("Connection Idle"));
                EXPECT_EQ(model.StartCaption(), QStringLiteral("Start"));
            }
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return site.AppStarts() == (mode == StartMode::Automatic ? 1 : 0); }, 5000));
        }
    }
}

TEST(AppDownloadModelTest, AutomaticRunsThatInstallNothingStartTheApplicationWithoutAWord)
{
    // Where an answer is refused it claims version 9.0 against the installed 1.0. Had the model
    // believed it, it would have seen a newer version, so silence here means that the answer was
    // rejected and not that there was nothing new. The web page even holds a well-formed "Version:
    // 9.0" in its markup.
    const struct
    {
        const char* name;
        UpdateServer::Response latest;
        bool checksOn;
        bool useServer;
        // The two limits are tried apart: the silent server has 300 ms for silence and the full 30
        // seconds as deadline, while the trickling one has 30 seconds for silence and a deadline
        // of 600 ms.
        int timeoutMs;
        int deadlineMs = 30000;
    } cases[] = {
        {"updates off", {200, "Version: 9.0\n"}, false, true, 30000},
        {"the server down", {}, true, false, 30000},
        {"404", {404, "<html>Not found</html>"}, true, true, 30000},
        {"a silent server", {200, "", true, true}, true, true, 300},
        {"the latest version already", {200, "Version: 1.0\nHash: 00\nFileName: x.run\n"}, true, true, 30000},
        {"an HTML page", {200, "<html>Version: 9.0</html>\n"}, true, true, 30000},
        {"an empty answer", {200, ""}, true, true, 30000},
        {"a version file cut short", {200, "Version: 9.0\r\nHash: 9e107d9d37"}, true, true, 30000},
        // One byte at a time, each well inside the silence time-out: only the deadline ends it.
        {"a trickling server",
         {200, "Version: 9.0\nHash: 00\nFileName: x.run\n", true, false, 100},
         true,
         true,
         30000,
         600},
        {"a version file over 1 MiB", {200, "Version: 9.0\n" + QByteArray(1024 * 1024, ' ')}, true, true, 30000},
    };
    for (const auto& c : cases) {
        UpdateSite site;
        site.SetLocalVersion(QStringLiteral("1.0"));
        if (c.useServer) {
            site.UseServer();
            site.server.Set(QStringLiteral("getLatestVersion.asp"), c.latest);
        } else {
            // Stands in for UseServer with an address on this machine where normally nothing
            // listens, so the connection is refused without any outside network. The checks have
            // to be switched on by hand, because a new site starts with them off.
            Fennick::ConnectionInfo connection;
            connection.SetKey(site.AppName());
            connection.SetHostName(QStringLiteral("http://127.0.0.1:1/Updates/"));
            connection.SetUpdatesDisabled(false);
        }
        // This comes after the server has been set up, so that "off" is the setting the model
        // finds. The server would have offered 9.0, and the count of requests below shows that it
        // was not even asked.
        if (!c.checksOn) {
            Fennick::ConnectionInfo connection;
            connection.SetKey(site.AppName());
            connection.SetUpdatesDisabled(true);
        }
        AppDownloadModel model(site.Folder(), StartMode::Automatic, Fast(c.timeoutMs, c.deadlineMs));
        QStringList splashes;
        QObject::connect(&model, &AppDownloadModel::SplashRequested, [&](const QString& app) { splashes << app; });
        QElapsedTimer clock;
        clock.start();
        RunToEnd(model);
        // The margin of 3 seconds covers starting up and closing. For the trickling server the
        // bound is 600 + 3000 = 3600 ms, far below its silence time-out of 30 seconds, so a
        // deadline that did not work would be noticed.
        EXPECT_LT(clock.elapsed(), c.deadlineMs + 3000) << c.name;
        EXPECT_EQ(splashes, QStringList{site.AppName()}) << c.name;
        EXPECT_TRUE(site.notifier.Messages().empty()) << c.name << ": " << site.notifier.Shown().toStdString();
        // Exactly one request also shows that an automatic run does not try again after a failure.
        EXPECT_EQ(site.server.Requests().size(), c.checksOn && c.useServer ? 1 : 0) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return site.AppStarts() == 1; }, 5000)) << c.name;
    }
}

TEST(AppDownloadModelTest, InteractiveRunsThatInstallNothingCloseWithoutStartingTheApplication)
{
    const struct
    {
        const char* name;
        UpdateServer::Response latest;
        // The answer given to every question of the run. For the failed checks it must be No,
        // since Yes makes the model ask the server again, and this server would go on giving the
        // same answer.
        bool answer;
        QString shown;
        bool published = false; // a signed update of version 2.0 in place of the answer
    } cases[] = {
        {"404, no retry",
         {404, "gone"},
         false,
         "Communications error: An error has occured communicating with the remote server.  Do you wish to try "
         "again?\r\n\r\nHTTP 404 Not Found"},
        {"the latest version already",
         {200, "Version: 1.0\n"},
         true,
         "Deskapp: You currently have the latest version of Deskapp"},
        {"an older version",
         {200, "Version: 0.9\n"},
         true,
         "Deskapp: You currently have the latest version of Deskapp"},
        {"declined",
         {},
         false,
         Offer(QStringLiteral("Deskapp"), QStringLiteral("2.0"), "this PC has version 1.0"),
         true},
        {"an HTML page, no retry",
         {200, "<!DOCTYPE html>\n<html><body>Version: 9.0</body></html>\n"},
         false,
         "Communications error: An error has occured communicating with the remote server.  Do you wish to try "
         "again?\r\n\r\n" +
             Unreadable},
        {"an empty answer, no retry",
         {200, ""},
         false,
         "Communications error: An error has occured communicating with the remote server.  Do you wish to try "
         "again?\r\n\r\n" +
             Unreadable},
        {"a version file cut short, no retry",
         {200, "Version: 2.0\r\nHash: 9e107d9d372bb6826bd81d3542a419d6\r\nFileName: x.run\r\nSignature: 3q2+7w"},
         false,
         "Communications error: An error has occured communicating with the remote server.  Do you wish to try "
         "again?\r\n\r\n" +
             Unreadable},
    };
    for (const auto& c : cases) {
        UpdateSite site;
        site.SetLocalVersion(QStringLiteral("1.0"));
        site.UseServer();
        // Declining needs a real offer, and an update without a valid signature would not be
        // offered at all. So this case publishes a signed one, while the others set the bare
        // answer of the server.
        if (c.published)
            site.Publish({});
        else
            site.server.Set(QStringLiteral("getLatestVersion.asp"), c.latest);
        site.notifier.SetAnswer(c.answer);
        AppDownloadModel model(site.Folder(), StartMode::Interactive, Fast());
        RunToEnd(model);
        EXPECT_EQ(site.notifier.Shown(), c.shown) << c.name;
        EXPECT_TRUE(site.server.RequestsFor(QStringLiteral("getDownload.asp")).isEmpty()) << c.name;
        EXPECT_FALSE(model.AppStarted()) << c.name;
        // Gives an application started by mistake the time to be counted before the count is
        // expected to be 0.
        QTest::qWait(100);
        EXPECT_EQ(site.AppStarts(), 0) << c.name;
    }
}

TEST(AppDownloadModelTest, ARetryAfterAFailedCheckAsksTheServerAgain)
{
    UpdateSite site;
    site.UseServer();
    site.server.Set(QStringLiteral("getLatestVersion.asp"), {404, "gone"});
    AppDownloadModel model(site.Folder(), StartMode::Interactive, Fast());
    int asked = 0;
    // The first question gets the notifier's standing answer, Yes, and the check runs again. The
    // next Changed finds 1 message against 0 seen and turns the answer to No, so the second
    // question ends the run: two requests and two messages. Were the answer left at Yes, the 404
    // would be asked about without end.
    QObject::connect(&model, &AppDownloadModel::Changed, [&] {
        // The second question is answered No.
        if (site.notifier.Messages().size() > size_t(asked)) {
            asked = int(site.notifier.Messages().size());
            site.notifier.SetAnswer(false);
        }
    });
    RunToEnd(model);
    EXPECT_EQ(site.server.Requests().size(), 2);
    EXPECT_EQ(site.notifier.Messages().size(), 2u);
}

TEST(AppDownloadModelTest, ALargeInstallerShowsItsSizeAndProgressInKilobytes)
{
    UpdateSite site;
    QByteArray installer = UpdateSite::InstallerScript();
    // The padding brings the file to exactly 40 MiB, 41943040 bytes. The shell takes the #
    // characters for a comment, so the script in front of them still runs, as the three entries of
    // its record show at the end.
    installer += QByteArray(40 * 1024 * 1024 - installer.size(), '#');
    site.Publish({QStringLiteral("2.0"), QStringLiteral("big-setup.run"), installer});
    AppDownloadModel model(site.Folder(), StartMode::Interactive, Fast());
    QStringList sizes;
    QString lastDownloaded;
    int maximum = 0;
    int value = 0;
    QObject::connect(&model, &AppDownloadModel::Changed, [&] {
        // The version file is downloaded too and raises Changed as well; its size must not get
        // into the list.
        if (!Downloading(model))
            return;
        // Only texts not seen before are added, so a single entry at the end means that the size
        // read the same from the first bytes to the last.
        if (!sizes.contains(model.FileSizeText()))
            sizes << model.FileSizeText();
        lastDownloaded = model.DownloadedText();
        maximum = std::max(maximum, model.ProgressMaximum());
        value = std::max(value, model.ProgressValue());
    });
    RunToEnd(model);
    EXPECT_EQ(sizes, QStringList{QStringLiteral("40960 KB")});
    EXPECT_EQ(lastDownloaded, QStringLiteral("40960 KB"));
    // The progress bar counts bytes although the texts beside it are in kilobytes: 41943040 bytes
    // are shown as 40960 KB.
    EXPECT_EQ(maximum, 40 * 1024 * 1024);
    EXPECT_EQ(value, maximum);
    EXPECT_EQ(site.InstallerRecord().size(), 3);
}

TEST(AppDownloadModelTest, CancelEndsTheDownloadAndASecondStartIsAFreshRequest)
{
    UpdateSite site;
    QByteArray installer = UpdateSite::InstallerScript();
    // The 8 MiB of padding make the download long enough for a Changed to arrive while it is still
    // under way, which is when the handler cancels.
    installer += QByteArray(8 * 1024 * 1024, '#');
    site.Publish({QStringLiteral("2.0"), QStringLiteral("deskapp-setup.run"), installer});
    AppDownloadModel model(site.Folder(), StartMode::Interactive, Fast());
    bool cancelled = false;
    QString partial;
    QObject::connect(&model, &AppDownloadModel::Changed, [&] {
        if (!cancelled && Downloading(model)) {
            // The flag is set before the press, because the press can raise Changed again and
            // enter this handler a second time. It also stays set, so that the second download
            // below is left to finish.
            cancelled = true;
            // The path is kept now, while the download is running, to check later that the partial
            // file was deleted.
            partial = model.Details().LocalFile;
            model.PressStart(); // reads "Cancel" now
        }
    });
    model.DoModal();
    model.PressStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled; }, 20000));
    // Lets the cancelled transfer settle before the window's state is checked. The window must
    // stay open with Start ready for another try.
    QTest::qWait(100);
    EXPECT_FALSE(model.Closed());
    EXPECT_EQ(model.StartCaption(), QStringLiteral("Start"));
    EXPECT_TRUE(model.CloseEnabled());
    EXPECT_EQ(model.Details().DownloadState, DownloadDetails::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_TRUE(site.InstallerRecord().isEmpty());

    model.PressStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Closed(); }, 20000));
    EXPECT_EQ(site.InstallerRecord().size(), 3);
    // One request for the cancelled download and one for the new one.
    EXPECT_EQ(site.server.RequestsFor(QStringLiteral("getDownload.asp")).size(), 2);
}

TEST(AppDownloadModelTest, AnInstallerThatCannotStartIsReportedAndTheRoadGoesOn)
{
    UpdateSite site;
    // Signed, but not a program this system can run.
    site.Publish({QStringLiteral("2.0"), QStringLiteral("setup.exe"), QByteArray("MZ not a program here")});
    AppDownloadModel model(site.Folder(), StartMode::Automatic, Fast());
    RunToEnd(model);
    // The offer and then the error. Only the beginning of the error is compared, since the reason
    // in the brackets comes from the system and differs from one to another.
    ASSERT_EQ(site.notifier.Messages().size(), 2u);
    EXPECT_TRUE(site.notifier.Messages().back().text.startsWith(
        QStringLiteral("Installation Error: Unable to Run Update Installer (")));
    // An installer that could not be started does not stop the report to the server. One that ran
    // and failed does: the test of failed installers expects no such request.
    EXPECT_EQ(site.server.RequestsFor(QStringLiteral("updateinfo.asp")).size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return site.AppStarts() == 1; }, 5000));
}

TEST(AppDownloadModelTest, TheCheckBoxStoresWhetherAutomaticChecksAreOff)
{
    UpdateSite site;
    AppDownloadModel model(site.Folder(), StartMode::Interactive, Fast());
    model.DoModal();
    // On a new site the automatic checks are off until someone switches them on.
    EXPECT_TRUE(model.UpdatesDisabled());
    EXPECT_EQ(model.Caption(), QStringLiteral("Deskapp - Online Updates"));
    EXPECT_EQ(model.StartCaption(), QStringLiteral("Start"));
    model.SetUpdatesDisabled(false);
    // A second object reads the setting afresh while the window is still open, so the change must
    // have been stored at once and not on closing.
    Fennick::ConnectionInfo connection;
    connection.SetKey(site.AppName());
    EXPECT_FALSE(connection.UpdatesDisabled());
    model.PressClose();
    EXPECT_TRUE(model.Closed());
    EXPECT_FALSE(model.AppStarted());
}

TEST(AppDownloadModelTest, AnAutomaticStartWaitsAtMostTenSecondsForAServerThatNeverAnswers)
{
    UpdateSite site;
    site.UseServer();
    site.server.Set(QStringLiteral("getLatestVersion.asp"), {200, "", true, true});
    AppDownloadTiming timing; // the splash's second and the silence and deadline of 30 seconds
    timing.closing = {50ms, 3000ms};
    AppDownloadModel model(site.Folder(), StartMode::Automatic, timing);
    QElapsedTimer clock;
    clock.start();
    model.DoModal();
    EXPECT_TRUE(model.CanSkipCheck());
    // The wait of 20 seconds ends before the silence time-out and the deadline of 30 seconds
    // could, so only the model's own limit for automatic starts can close it in time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Closed(); }, 20000));
    // The clock runs from before DoModal, so the splash's second counts towards the ten. If the
    // ten seconds began only after the splash, the run would take about 11 seconds and miss the
    // upper bound.
    EXPECT_GE(clock.elapsed(), 9500);
    EXPECT_LT(clock.elapsed(), 11000);
    EXPECT_TRUE(model.AppStarted());
    EXPECT_TRUE(site.notifier.Messages().empty()) << site.notifier.Shown().toStdString();
    EXPECT_EQ(site.server.Requests().size(), 1);
}

TEST(AppDownloadModelTest, TheCheckOfAnAutomaticStartCanBeSkippedUntilTheServerHasAnswered)
{
    {
        UpdateSite site;
        site.UseServer();
        site.server.Set(QStringLiteral("getLatestVersion.asp"), {200, "", true, true});
        AppDownloadModel model(site.Folder(), StartMode::Automatic, Fast());
        model.DoModal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return site.server.Requests().size() == 1; }, 5000));
        ASSERT_TRUE(model.CanSkipCheck());
        model.SkipCheck();
        // There is no wait between the skip and these checks: SkipCheck itself has to close the
        // run and start the application before it returns.
        EXPECT_TRUE(model.Closed());
        EXPECT_TRUE(model.AppStarted());
        EXPECT_TRUE(site.notifier.Messages().empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return site.AppStarts() == 1; }, 5000));
    }
    // Skipped during the splash's pause, before any request.
    {
        UpdateSite site;
        site.Publish({});
        AppDownloadTiming timing = Fast();
        timing.splashMs = 300;
        AppDownloadModel model(site.Folder(), StartMode::Automatic, timing);
        model.DoModal();
        model.SkipCheck();
        // The pause of 500 ms goes past the splash's 300 ms. A timer left running by the skip
        // would fire within it and send the request that must not appear.
        QTest::qWait(500);
        EXPECT_TRUE(model.AppStarted());
        EXPECT_TRUE(site.server.Requests().isEmpty());
    }
    // Once the offer is taken the download is the operator's, and a click on the splash is no skip.
    {
        UpdateSite site;
        site.Publish({});
        AppDownloadModel model(site.Folder(), StartMode::Automatic, Fast());
        // Starts as true so that the test also fails if the window is never requested and the
        // handler never runs.
        bool couldSkip = true;
        QObject::connect(&model, &AppDownloadModel::WindowRequested, [&] {
            couldSkip = model.CanSkipCheck();
            model.SkipCheck();
        });
        RunToEnd(model);
        EXPECT_FALSE(couldSkip);
        // The installer ran to its end although SkipCheck was called during the download, so the
        // call had no effect.
        EXPECT_EQ(site.InstallerRecord().size(), 3);
    }
}

TEST(AppDownloadModelTest, AFailedInstallerIsToldByNameAndStatusAndLeavesTheOldVersionRecorded)
{
    // Each installer records the new version first, as a half-done one may.
    QByteArray installer = UpdateSite::InstallerScript();
    // With exec the shell would be replaced by the last command and would never reach the lines
    // added after it. Without it the shell goes on to the ending of the case, which sets its exit
    // status or kills it: $$ is the shell's own process number.
    installer.replace("exec ", "");
    const struct
    {
        const char* name;
        QByteArray ending;
        QString told;
    } cases[] = {
        {"an exit status", "exit 3\n",
         QStringLiteral("Fennick: The installer deskapp-setup.run ended with exit status 3, so Deskapp was not "
                        "updated to version 2.0.")},
        {"a signal", "kill -KILL $$\n",
         QStringLiteral("Fennick: The installer deskapp-setup.run was ended by signal 9 (Killed), so Deskapp was not "
                        "updated to version 2.0.")},
    };
    for (const auto& c : cases) {
        for (const StartMode mode : {StartMode::Interactive, StartMode::Automatic}) {
            SCOPED_TRACE(testing::Message() << c.name << (mode == StartMode::Automatic ? " automatic" : ""));
            UpdateSite site;
            site.SetLocalVersion(QStringLiteral("1.10"));
            site.Publish({QStringLiteral("2.0"), QStringLiteral("deskapp-setup.run"), installer + c.ending});
            AppDownloadModel model(site.Folder(), mode, Fast());
            RunToEnd(model);
            EXPECT_EQ(site.InstallerRecord().size(), 3); // it did run
            EXPECT_EQ(LastMessage(site), c.told);
            // The installer had already written the new version when it failed, so the road must
            // have put 1.10 back. Otherwise the next check would take the update for installed.
            EXPECT_EQ(site.MachineValue(QStringLiteral("Version")), QStringLiteral("1.10"));
            EXPECT_TRUE(site.server.RequestsFor(QStringLiteral("updateinfo.asp")).isEmpty());
            // "<missing>" is what the site gives for a value that is not there: no report was
            // made, so none was noted.
            EXPECT_EQ(site.MachineValue(QStringLiteral("RemoteServiceUpdated")), QStringLiteral("<missing>"));
            // The application it closed is started again.
            EXPECT_TRUE(model.AppStarted());
            EXPECT_TRUE(QTest::qWaitFor([&] { return site.AppStarts() == 1; }, 5000));
        }
    }
}

TEST(AppDownloadModelTest, ACopyThatDoesNotCloseInTimeStopsTheInstallWhileTheWindowGoesOnAnswering)
{
    for (const StartMode mode : {StartMode::Interactive, StartMode::Automatic}) {
        SCOPED_TRACE(mode == StartMode::Automatic ? "automatic" : "interactive");
        UpdateSite site;
        site.Publish({});
        // The second argument makes this a copy that goes on running when it is asked to close.
        QProcess* stubborn = site.StartCopy(site.AppPath(), true);
        AppDownloadTiming timing = Fast();
        timing.closing = {50ms, 2000ms};
        AppDownloadModel model(site.Folder(), mode, timing);
        // A timer of the window's event loop, counted from the start of the closing to its message.
        int ticks = 0;
        // -1 means not seen yet. It lets the handler keep only the first moment of each kind,
        // however often Changed is raised afterwards.
        int ticksAtStart = -1;
        int ticksAtMessage = -1;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QObject::connect(&model, &AppDownloadModel::Changed, [&] {
            if (ticksAtStart < 0 && model.StatusText() == QStringLiteral("Closing ") + site.AppName() + " ...")
                ticksAtStart = ticks;
            if (ticksAtMessage < 0 && site.notifier.Messages().size() == 2)
                ticksAtMessage = ticks;
        });
        model.DoModal();
        if (mode == StartMode::Interactive)
            model.PressStart();
        // The first message is the offer, the second tells that the copy did not close.
        ASSERT_TRUE(QTest::qWaitFor([&] { return site.notifier.Messages().size() == 2; }, 20000));
        QTest::qWait(50);
        EXPECT_EQ(LastMessage(site),
                  QStringLiteral("Fennick: Deskapp is still running (process %1: %2) and did not close within 2 "
                                 "seconds, so version 2.0 was not installed. Close Deskapp, then run the update again.")
                      .arg(stubborn->processId())
                      .arg(QFileInfo(site.AppPath()).canonicalFilePath()));
        // Without a recorded start the difference on the next line would mean nothing, so the test
        // stops here.
        ASSERT_GE(ticksAtStart, 0);
        // In 2000 ms a timer of 20 ms can tick 100 times, and half of that, 50, is asked for,
        // which leaves room for a slow machine. A closing that blocked the event loop would let
        // hardly any tick through.
        EXPECT_GE(ticksAtMessage - ticksAtStart, 2000 / 20 / 2);
        EXPECT_TRUE(site.InstallerRecord().isEmpty());
        EXPECT_TRUE(site.server.RequestsFor(QStringLiteral("updateinfo.asp")).isEmpty());
        EXPECT_EQ(stubborn->state(), QProcess::Running);
        // No second copy is started beside the one that still runs.
        EXPECT_FALSE(model.AppStarted());
        QTest::qWait(200);
        // The one start is that of the stubborn copy itself.
        EXPECT_EQ(site.AppStarts(), 1);
        EXPECT_EQ(model.Closed(), mode == StartMode::Automatic);
        if (mode == StartMode::Interactive) {
            EXPECT_EQ(model.StartCaption(), QStringLiteral("Start"));
            EXPECT_TRUE(model.StartEnabled());
            EXPECT_TRUE(model.CloseEnabled());
        }
    }
}
