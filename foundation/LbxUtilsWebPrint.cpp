/*
 * Prints a browser's page and turns each failure into a reported text and a false result. Report
 * picks the collector or the message box, so the printing code need not know which is in use.
 */
#include "foundation/LbxUtilsWebPrint.h"

#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "platform/BrowserPrinting.h"

#include <QGuiApplication>
#include <QTextBrowser>
#include <exception>

namespace {

void Report(ErrorDetails* errors, const QString& text)
{
    if (errors != nullptr) {
        errors->AddLine(text);
    } else {
        Notifier::Current().Show(Notifier::Kind::Info, QGuiApplication::applicationDisplayName(), text);
    }
}

} // namespace

namespace LbxUtils {

bool PrintWebBrowser(QTextBrowser* browser, ErrorDetails* errors)
{
    QString failure;
    try {
        if (browser == nullptr) {
            // Thrown inside the try so that a null browser is reported like any other failure.
            throw LbxError(LbxError::ObjectNotSet);
        }
        if (BrowserPrinting::IsPrintEnabled(*browser)) {
            return BrowserPrinting::Print(*browser);
        }
        Report(errors, QStringLiteral("The Print command is currently disabled."));
        // LbxError is caught before its base class to take the description directly as a QString.
        // Only the two handlers lead on to the report below.
        return false;
    } catch (const LbxError& error) {
        failure = error.Description();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    Report(errors, QStringLiteral("Print command Error: ") + failure);
    return false;
}

} // namespace LbxUtils
