/*
 * Runs LbxUtils::PrintWebBrowser with the print dialog replaced by a lambda, set through
 * BrowserPrinting::SetPrompt, and message boxes replaced by a RecordingNotifier. A failure goes to
 * a recorded box when no ErrorDetails is passed, and otherwise into that object alone. The prompt
 * comes after the checks on the browser and its page, and its return value decides whether
 * anything prints.
 */
#include "foundation/ErrorDetails.h"
#include "foundation/LbxUtilsWebPrint.h"
#include "foundation/Notifier.h"
#include "foundation/RecordingNotifier.h"
#include "platform/BrowserPrinting.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Records every box instead of showing it, for the length of one test.
class WebBrowserPrint : public ::testing::Test
{
protected:
    // The prompt outlives the test that sets it, and the lambdas capture locals by reference, so
    // it must be cleared here.
    void TearDown() override { BrowserPrinting::SetPrompt({}); }

    // Declared before m_useNotifier so that it is built first and destroyed last.
    RecordingNotifier m_notifier;
    ScopedNotifier m_useNotifier{m_notifier};
};

} // namespace

TEST_F(WebBrowserPrint, ABrowserWithoutAPageReportsThePrintCommandDisabled)
{
    QTextBrowser browser;
    int prompts = 0;
    BrowserPrinting::SetPrompt([&](QPrinter&, QWidget*) { return ++prompts, false; });

    LbxUtils::PrintWebBrowser(&browser, nullptr);
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("The Print command is currently disabled."));

    ErrorDetails errors;
    LbxUtils::PrintWebBrowser(&browser, &errors);
    EXPECT_EQ(errors.ErrorMsg(), QStringLiteral("The Print command is currently disabled.\r\n"));
    // The second error is appended after the first line's "\r\n", and still no box or prompt
    // appears.
    LbxUtils::PrintWebBrowser(nullptr, &errors);
    EXPECT_TRUE(errors.ErrorMsg().contains(QStringLiteral("\r\nPrint command Error: Object variable")));
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(m_notifier.Messages().size(), 1u);
}

TEST_F(WebBrowserPrint, APagePrintsAfterThePromptAndACancelPrintsNothing)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("order.pdf"));
    QTextBrowser browser;
    browser.setHtml(QStringLiteral("<h1>Consumables order</h1><p>10 ribbons</p>"));

    // A false return means cancel, which is not an error.
    BrowserPrinting::SetPrompt([](QPrinter&, QWidget*) { return false; });
    ErrorDetails errors;
    LbxUtils::PrintWebBrowser(&browser, &errors);
    EXPECT_TRUE(errors.IsEmpty());

    BrowserPrinting::SetPrompt([&](QPrinter& printer, QWidget* parent) {
        EXPECT_EQ(parent, &browser);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    LbxUtils::PrintWebBrowser(&browser, &errors);
    EXPECT_TRUE(errors.IsEmpty()) << errors.ErrorMsg().toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_TRUE(m_notifier.Messages().empty());
}
