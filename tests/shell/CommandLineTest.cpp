// The main program's command line: read in lower case, "/site=" with a signed number, the two
// maintenance switches (the longer tested first) and everything else ignored.
#include "shell/CommandLine.h"
#include "foundation/LbxError.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, Switches)
{
    struct Case
    {
        const char* text;
        std::optional<qint16> site;
        bool maintenance;
        bool maintenanceNow;
    };
    const Case cases[] = {
        {"", std::nullopt, false, false},
        {"/SITE=7", 7, false, false},
        {"lobbrix.exe /site=-3 /other", -3, false, false},
        {"/site=4/site=9", 9, false, false},
        {"/MaintMode", std::nullopt, true, false},
        {"/maintmodenow", std::nullopt, false, true},
        {"x/maintmode/site=12", 12, true, false},
        {"site=5 maintmode", std::nullopt, false, false},
        {"/site=32767", 32767, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandLine line(QString::fromUtf8(c.text));
        EXPECT_EQ(line.SiteCode(), c.site);
        EXPECT_EQ(line.MaintenanceMode(), c.maintenance);
        EXPECT_EQ(line.MaintenanceModeNow(), c.maintenanceNow);
    }
}

TEST(CommandLineTest, ASiteNumberThatDoesNotFitIsAnError)
{
    EXPECT_THROW(CommandLine(QStringLiteral("/site=32768")), LbxError);
    EXPECT_THROW(CommandLine(QStringLiteral("/site=-40000")), LbxError);
}

} // namespace
