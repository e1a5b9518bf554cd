// Printers recognised by fragments of their names: the queue name or the driver's make and model
// may hold the fragment, letter case as asked, and an empty fragment matches nothing.
#include "rendering/PrinterNames.h"

#include "RecordingPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterNamesTest, FragmentIsLookedForInTheQueueNameAndTheMakeAndModel)
{
    struct Case
    {
        const char* queue;
        const char* makeAndModel;
        const char* fragment;
        Qt::CaseSensitivity sensitivity;
        bool matches;
    };
    const Case cases[] = {
        {"Zebra ZXP Series 8", "", "ZXP Series 8", Qt::CaseSensitive, true},
        // Queue names seldom carry spaces; the make and model names the device.
        {"Zebra_ZXP_Series_8", "Zebra ZXP Series 8 Card Printer", "ZXP Series 8", Qt::CaseSensitive, true},
        {"Reception", "Zebra ZXP Series 8 Card Printer", "ZXP Series 8", Qt::CaseSensitive, true},
        {"Reception", "Zebra ZXP Series 3", "ZXP Series 8", Qt::CaseSensitive, false},
        {"Reception", "DATACARD SD360", "Datacard", Qt::CaseSensitive, false},
        {"Reception", "DATACARD SD360", "Datacard", Qt::CaseInsensitive, true},
        {"fargo-hdp5000", "", "Fargo", Qt::CaseInsensitive, true},
        {"Reception", "Fargo HDP5000", "", Qt::CaseInsensitive, false},
        {"", "", "", Qt::CaseInsensitive, false},
        {"", "", "Fargo", Qt::CaseInsensitive, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.queue << " / " << c.makeAndModel << " / '" << c.fragment << "'");
        const QString queue = QString::fromLatin1(c.queue);
        const QString makeAndModel = QString::fromLatin1(c.makeAndModel);
        const QString fragment = QString::fromLatin1(c.fragment);
        EXPECT_EQ(PrinterNames::Matches(queue, makeAndModel, fragment, c.sensitivity), c.matches);
        // A printer answers through the same rule.
        const RecordingPrinter printer(queue, makeAndModel);
        EXPECT_EQ(printer.DeviceNameContains(fragment, c.sensitivity), c.matches);
    }
}

TEST(PrinterNamesTest, QueueThatIsNotInstalledIsKnownByItsNameOnly)
{
    const QString queue = QStringLiteral("No Such Queue Fargo");
    EXPECT_EQ(PrinterNames::MakeAndModelOf(queue), "");
    EXPECT_EQ(PrinterNames::MakeAndModelOf(QString()), "");
    EXPECT_TRUE(PrinterNames::Matches(queue, QStringLiteral("Fargo"), Qt::CaseSensitive));
    EXPECT_FALSE(PrinterNames::Matches(queue, QStringLiteral("fargo"), Qt::CaseSensitive));
    EXPECT_FALSE(PrinterNames::Matches(queue, QString(), Qt::CaseInsensitive));
}

} // namespace
