// The SANE scanner on SANE's "test" backend, configured in a private SANE_CONFIG_DIR: the
// sources, a scanning session that saves its picture as a JPEG file, the chosen device kept by
// the caller, the process's SIGPIPE handling kept, and a configuration without any device.
#include "platform/SaneScanner.h"
#include "SaneConfiguration.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(SaneScannerTest, TheTestBackendScansAPictureIntoAFile)
{
    SaneConfiguration configuration("test\n");
    QString kept;
    SaneScanner scanner({[&] { return kept; }, [&](const QString& name) { kept = name; },
                         [](const QStringList& devices) { return devices.last(); }});
    scanner.OpenDSM();
    ASSERT_EQ(scanner.DataSourceCount(), 2);
    EXPECT_TRUE(scanner.Devices().first().startsWith(QStringLiteral("test:")));

    // The operator's choice is kept and used.
    ASSERT_TRUE(scanner.SelectSource());
    EXPECT_EQ(kept, scanner.Devices().last());

    int pictures = 0;
    const QString file = configuration.File("scanned.jpg");
    scanner.StartSession([&](bool& cancel) {
        ++pictures;
        scanner.SaveFile(file);
        cancel = true;
    });
    EXPECT_EQ(pictures, 1);
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), scanner.Picture().size());
    // 80 x 100 mm at 75 dpi, in colour.
    EXPECT_NEAR(saved.width(), 236, 2);
    EXPECT_NEAR(saved.height(), 295, 2);
    EXPECT_FALSE(scanner.Picture().allGray());

    // Closing the session also ends it.
    pictures = 0;
    scanner.StartSession([&](bool&) {
        ++pictures;
        scanner.CloseSession();
    });
    EXPECT_EQ(pictures, 1);
}

// SANE's reader thread resets an ignored SIGPIPE to the default; the program's own handling is
// put back, so that a write to a peer that has gone does not end the program after a scan.
TEST(SaneScannerTest, AScanLeavesSigpipeIgnored)
{
    SaneConfiguration configuration("test\n");
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &before), 0);
    SaneScanner scanner({});
    scanner.StartSession([](bool& cancel) { cancel = true; });
    scanner.StartSession([&](bool&) { scanner.CloseSession(); });
    struct sigaction after = {};
    ASSERT_EQ(::sigaction(SIGPIPE, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

TEST(SaneScannerTest, WithoutADeviceThereIsNoSourceAndNoSession)
{
    SaneConfiguration configuration("");
    SaneScanner scanner({});
    scanner.OpenDSM();
    EXPECT_EQ(scanner.DataSourceCount(), 0);
    EXPECT_FALSE(scanner.SelectSource());
    EXPECT_THROW(scanner.StartSession([](bool& cancel) { cancel = true; }), std::runtime_error);
    EXPECT_THROW(scanner.SaveFile(configuration.File("none.jpg")), std::runtime_error);
}

} // namespace
