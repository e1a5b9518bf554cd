// The message boxes and error reports, seen through a recording notifier: kind, title, the text
// with its vertical bars turned into line breaks, and the operator's answer.
#include "foundation/LbxError.h"
#include "foundation/LbxUtilsMessages.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RecordingNotifier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Googletest builds a new fixture for each test, so no recorded box or canned answer carries over
// from one test to the next.
class MessageBoxes : public ::testing::Test
{
protected:
    RecordingNotifier m_notifier;
    // Must stay declared after m_notifier: members are built in declaration order and destroyed in
    // reverse, so the notifier exists before this object takes it and outlives it.
    ScopedNotifier m_useNotifier{m_notifier};
};

TEST_F(MessageBoxes, EachOperationShowsItsKindOfBoxWithPipesAsLineBreaks)
{
    using Kind = Notifier::Kind;
    struct Case
    {
        // A plain function pointer lets one loop drive ShowInfo, ShowNotice and ShowError, which
        // share this signature.
        void (*show)(const QString&, const QString&);
        Kind kind;
        QString message;
        QString shown;
    };
    // Each bar becomes one CR LF pair and nothing is merged or trimmed: "A||B" gives two breaks in
    // a row, and bars at the start and end of a text leave breaks there too.
    const Case cases[] = {
        {RUtils::ShowInfo, Kind::Info, QStringLiteral("Line one|Line two"), QStringLiteral("Line one\r\nLine two")},
        {RUtils::ShowNotice, Kind::Notice, QStringLiteral("A||B"), QStringLiteral("A\r\n\r\nB")},
        {RUtils::ShowError, Kind::Error, QStringLiteral("|No printer|"), QStringLiteral("\r\nNo printer\r\n")},
        {RUtils::ShowInfo, Kind::Info, QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the size check below counts the box of this call alone.
        m_notifier.Clear();
        // The bar in the title must come through unchanged, since only the message text is
        // translated.
        c.show(c.message, QStringLiteral("Title|kept"));
        // An assertion that ends the test, because front() on an empty list is undefined.
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        const RecordingNotifier::Message& shown = m_notifier.Messages().front();
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.title, QStringLiteral("Title|kept"));
        EXPECT_EQ(shown.text, c.shown);
    }
}

TEST_F(MessageBoxes, AskYesNoGivesTheOperatorsAnswer)
{
    // Both answers are tried, so a fixed return value would fail one of the two rounds. The list
    // is not cleared between them, which is why the checks look at back(), the newest box.
    for (const bool answer : {true, false}) {
        m_notifier.SetAnswer(answer);
        EXPECT_EQ(RUtils::AskYesNo(QStringLiteral("Sign out?|Sure"), QStringLiteral("Visitor")), answer);
        EXPECT_EQ(m_notifier.Messages().back().kind, Notifier::Kind::YesNo);
        EXPECT_EQ(m_notifier.Messages().back().text, QStringLiteral("Sign out?\r\nSure"));
    }
}

TEST_F(MessageBoxes, ReportUnexpectedErrorAsksAndPutsTheReportOnTheClipboardOnYes)
{
    struct Case
    {
        qint32 number;
        QString description;
        QString action;
        QString report;
    };
    // The report joins the action, the number in brackets and the description. With an empty
    // description the space after the bracket remains, so the first expected text ends in a blank.
    const Case cases[] = {
        {0, QString(), QStringLiteral("performing capture"),
         QStringLiteral("An unexpected error occured whilst performing capture. The error is (0) ")},
        {-2147467259, QStringLiteral("Unspecified error"), QStringLiteral("attempting to freeze image"),
         QStringLiteral("An unexpected error occured whilst attempting to freeze image. The error is (-2147467259) "
                        "Unspecified error")},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        // A known text goes on the clipboard first, so the check after the No answer can tell an
        // untouched clipboard from an overwritten one.
        clipboard->setText(QStringLiteral("earlier"));
        m_notifier.Clear();
        m_notifier.SetAnswer(false);
        RUtils::ReportUnexpectedError(c.number, c.description, c.action);
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        EXPECT_EQ(m_notifier.Messages()[0].kind, Notifier::Kind::YesNo);
        EXPECT_EQ(m_notifier.Messages()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(m_notifier.Messages()[0].text,
                  c.report + QStringLiteral("\r\n\r\nWould you like this message putting on the clipboard?"));
        EXPECT_EQ(clipboard->text(), QStringLiteral("earlier"));

        // The same error again, now answered with Yes. The clipboard must then hold the report
        // alone, without the question that the box adds after it.
        m_notifier.SetAnswer(true);
        RUtils::ReportUnexpectedError(c.number, c.description, c.action);
        EXPECT_EQ(clipboard->text(), c.report);
    }
}

// The guard round a command: an error it raises is reported as an unexpected one and goes no
// further; work that raises none is not reported.
TEST_F(MessageBoxes, ReportErrorsReportsWhatTheWorkRaisesAndGoesOn)
{
    struct Case
    {
        // The work is held as a std::function so that a case can be an empty lambda or one that
        // throws.
        std::function<void()> work;
        bool done;
        QString report;
    };
    // An LbxError is reported with its own number, 6 for Overflow, while a std::runtime_error has
    // none and is reported as 0 with its what() text. In both cases ReportErrors returns false
    // instead of letting the exception out.
    const Case cases[] = {
        {[] {}, true, QString()},
        {[] { throw LbxError(LbxError::Overflow, QStringLiteral("A tag list holds at most 32767 entries")); }, false,
         QStringLiteral("An unexpected error occured whilst carrying out mDuplicate. The error is (6) A tag list "
                        "holds at most 32767 entries")},
        {[] { throw std::runtime_error("out of room"); }, false,
         QStringLiteral("An unexpected error occured whilst carrying out mDuplicate. The error is (0) out of room")},
    };
    for (const Case& c : cases) {
        m_notifier.Clear();
        m_notifier.SetAnswer(false);
        EXPECT_EQ(RUtils::ReportErrors(QStringLiteral("carrying out mDuplicate"), c.work), c.done);
        // An empty report marks the case whose work raises nothing: there no box may appear, and
        // there is no message to index.
        if (c.report.isEmpty()) {
            EXPECT_TRUE(m_notifier.Messages().empty());
            continue;
        }
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        // Only the beginning is compared, because the clipboard question follows the report in the
        // box.
        EXPECT_TRUE(m_notifier.Messages()[0].text.startsWith(c.report)) << m_notifier.Messages()[0].text.toStdString();
    }
}

TEST_F(MessageBoxes, ShowRoutineErrorNamesTheNumberAndRoutineInItsTitle)
{
    // The number and the last argument make up the title. The third argument continues the
    // sentence in the text, and the description follows after a colon.
    LbxUtils::ShowRoutineError(91, QStringLiteral("Object variable not set"), QStringLiteral("while scanning"),
                               QStringLiteral("ScanImage"));
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages()[0].kind, Notifier::Kind::Error);
    EXPECT_EQ(m_notifier.Messages()[0].title, QStringLiteral("Error 91 in ScanImage"));
    EXPECT_EQ(m_notifier.Messages()[0].text,
              QStringLiteral("The following error occured while scanning: Object variable not set"));
}

} // namespace
