// The windows' file filters ("description|patterns|...") as the file dialog's name filters.
#include "foundation/FileDialogSetup.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogSetupTest, FiltersBecomeNameFiltersWithTheirOwnPatterns)
{
    struct Case
    {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Pictures (*.bmp; *.jpg)|*.bmp;*.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"Pictures (*.jpg)|*.jpg", {"Pictures (*.jpg)"}},
        {"Card designs|*.bnl|All files (*.*)|*.*", {"Card designs (*.bnl)", "All files (*.*)"}},
        {"Text| *.txt ; ;*.csv ", {"Text (*.txt *.csv)"}},
        {"No patterns|", {}},
        {"A description alone", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        FileDialogSetup setup;
        setup.filter = QString::fromLatin1(c.filter);
        EXPECT_EQ(setup.NameFilters(), c.expected) << c.filter;
    }
}

} // namespace
