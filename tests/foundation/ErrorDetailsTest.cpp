// Collecting error lines and showing them once, through a recording notifier.
#include "foundation/ErrorDetails.h"
#include "foundation/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace {

class ErrorDetailsTest : public ::testing::Test
{
protected:
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
    ErrorDetails m_details;
};

TEST_F(ErrorDetailsTest, NewCollectorIsEmptyAndShowsNothing)
{
    EXPECT_TRUE(m_details.IsEmpty());
    EXPECT_FALSE(m_details.IsNotEmpty());
    m_details.ShowAnyErrorMsg(QStringLiteral("Problems:"));
    EXPECT_TRUE(m_notifier.Messages().empty());
}

TEST_F(ErrorDetailsTest, CollectedLinesAreShownInOneErrorBox)
{
    m_details.AddLine(QStringLiteral("Printer offline"));
    m_details.AddLine(QStringLiteral("No photo|retake"));
    EXPECT_EQ(m_details.ErrorMsg(), QStringLiteral("Printer offline\r\nNo photo|retake\r\n"));
    EXPECT_FALSE(m_details.IsEmpty());
    EXPECT_TRUE(m_details.IsNotEmpty());

    m_details.ShowAnyErrorMsg(QStringLiteral("The passes were not all printed:"));
    m_details.ShowAnyErrorMsg(QStringLiteral("Again"), QStringLiteral("Print job"));
    ASSERT_EQ(m_notifier.Messages().size(), 2u);
    EXPECT_EQ(m_notifier.Messages()[0].kind, Notifier::Kind::Error);
    EXPECT_EQ(m_notifier.Messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(m_notifier.Messages()[0].text,
              QStringLiteral("The passes were not all printed:\r\nPrinter offline\r\nNo photo\r\nretake\r\n"));
    EXPECT_EQ(m_notifier.Messages()[1].title, QStringLiteral("Print job"));
}

TEST_F(ErrorDetailsTest, SoftErrorCountsForIsEmptyOnly)
{
    m_details.SignalSoftError();
    EXPECT_FALSE(m_details.IsEmpty());
    EXPECT_FALSE(m_details.IsNotEmpty());
    m_details.ShowAnyErrorMsg(QStringLiteral("Problems:"));
    EXPECT_TRUE(m_notifier.Messages().empty());

    m_details.AddLine(QStringLiteral("x"));
    m_details.Clear();
    EXPECT_TRUE(m_details.IsEmpty());
    EXPECT_EQ(m_details.ErrorMsg(), QString());

    m_details.SetErrorMsg(QStringLiteral("set by caller"));
    EXPECT_TRUE(m_details.IsNotEmpty());
}

TEST_F(ErrorDetailsTest, AddRTELineWritesTheNumberInDecimalOrHexadecimal)
{
    struct Case
    {
        qint32 number;
        QString line;
    };
    const Case cases[] = {
        {5, QStringLiteral("Error saving (5): Invalid call\r\n")},
        {1, QStringLiteral("Error saving (1): Invalid call\r\n")},
        {63999, QStringLiteral("Error saving (63999): Invalid call\r\n")},
        {64000, QStringLiteral("Error saving (&HFA00,64000): Invalid call\r\n")},
        {0, QStringLiteral("Error saving (&H0,0): Invalid call\r\n")},
        {-1, QStringLiteral("Error saving (&HFFFFFFFF,65535): Invalid call\r\n")},
        {static_cast<qint32>(0x80004005u), QStringLiteral("Error saving (&H80004005,16389): Invalid call\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ErrorDetails details;
        details.AddRTELine(QStringLiteral("saving "), QStringLiteral("Invalid call"), c.number);
        EXPECT_EQ(details.ErrorMsg(), c.line);
    }
}

} // namespace
