// The windows' file filters ("description|patterns|...") as the file dialog's name filters.
#include "foundation/FileDialogSpec.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogSpecTest, FiltersBecomeNameFiltersWithTheirOwnPatterns)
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
        FileDialogSpec spec;
        spec.filter = QString::fromLatin1(c.filter);
        EXPECT_EQ(spec.NameFilters(), c.expected) << c.filter;
    }
}

} // namespace
