// Encoding a layout's stripe as a card is printed: nothing to send, escape texts drawn on the
// page of a printer whose driver reads them, refusal for other printers and for track data that
// the track cannot hold, and the expansion of the track texts.
#include "foundation/RecordingNotifier.h"
#include "foundation/StatusSink.h"
#include "layout/Layout.h"
#include "rendering/EncodingSpecsSandbox.h"
#include "rendering/MagData.h"
#include "rendering/RecordingPrinter.h"
#include "rendering/Surface.h"

#include <gtest/gtest.h>

namespace {

class MagDataEncodingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_specs.Write("[EncodingSpec6]\nSupportedPrinters=Stripe\n[Plain]\nSupportedPrinters=Office\n");
        Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("EscapeTextPrinters"),
                             QStringLiteral("stripe"));
        m_data.SetTrackText(1, QStringLiteral("%B42^[\"VISITOR\"]?"));
        m_data.SetTrackText(2, QStringLiteral("12345"));
        m_data.SetTrackOn(3, false);
        m_data.SetTrackText(3, QStringLiteral("999"));
    }

    // Encodes for a printer of the name and returns whether the page got any ink.
    bool EncodeFor(const QString& printerName, bool& result)
    {
        RecordingPrinter printer(printerName);
        {
            Surface surface;
            surface.SetPrinterRaw(printer);
            result = m_data.ProcessEncoding(surface, m_layout, m_status);
            surface.Finished();
        }
        printer.EndDoc();
        for (const RecordedDocument& document : printer.Documents()) {
            for (const RecordedPage& page : document.m_pages) {
                for (int y = 0; y < std::min(page.m_image.height(), 200); ++y)
                    for (int x = 0; x < std::min(page.m_image.width(), 600); ++x)
                        if (qGray(page.m_image.pixel(x, y)) < 128)
                            return true;
            }
        }
        return false;
    }

    EncodingSpecs m_specs;
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    Layout m_layout;
    MagData m_data;
    RecordedStatus m_status;
};

} // namespace

TEST_F(MagDataEncodingTest, EscapeCapablePrinterGetsTheTextsOnItsPage)
{
    bool result = false;
    EXPECT_TRUE(EncodeFor(QStringLiteral("Stripe 300"), result));
    EXPECT_TRUE(result);
    EXPECT_TRUE(m_notifier.Messages().empty());
    EXPECT_EQ(m_data.ExpandedTrackText(1), "%B42^VISITOR?");
    EXPECT_EQ(m_data.ExpandedTrackText(2), "12345");
    EXPECT_EQ(m_data.ExpandedTrackText(3), ""); // off
}

TEST_F(MagDataEncodingTest, NothingIsSentWithoutDataOrWithoutADialect)
{
    bool result = false;
    EXPECT_FALSE(EncodeFor(QStringLiteral("Office Laser"), result)); // a section that encodes nothing
    EXPECT_TRUE(result);
    EXPECT_FALSE(EncodeFor(QStringLiteral("Unknown"), result));
    EXPECT_TRUE(result);
    m_data.SetMagEnable(false);
    EXPECT_FALSE(EncodeFor(QStringLiteral("Stripe 300"), result));
    EXPECT_TRUE(result);
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_F(MagDataEncodingTest, StripesThatCannotBeEncodedAreRefused)
{
    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("EscapeTextPrinters"), QString());
    bool result = true;
    EXPECT_FALSE(EncodeFor(QStringLiteral("Stripe 300"), result)); // its driver would print the text
    EXPECT_FALSE(result);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].title, "Printing Card");
    EXPECT_TRUE(m_notifier.Messages()[0].text.contains(QStringLiteral("Stripe 300")));

    Registry::SaveString(QStringLiteral("Printing"), QStringLiteral("EscapeTextPrinters"), QStringLiteral("Stripe"));
    m_notifier.Clear();
    m_data.SetTrackText(2, QStringLiteral("[\"A12\"]")); // letters on track 2
    EXPECT_FALSE(EncodeFor(QStringLiteral("Stripe 300"), result));
    EXPECT_FALSE(result);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_TRUE(m_notifier.Messages()[0].text.contains(QStringLiteral("track 2")));
    EXPECT_EQ(m_status.lines.last(), m_notifier.Messages()[0].text);
}
