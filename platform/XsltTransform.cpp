/*
 * Runs a style sheet file over an XML document held in memory. The steps build on each other: the
 * sheet is read, parsed and compiled, the input is parsed, a restricted context runs the
 * transform, and the result is serialised. The first step that fails returns a Result with an
 * error and no text. Smart pointers with library-specific deleters hold the intermediate objects,
 * so the early returns release what was made so far.
 */
#include "platform/XsltTransform.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <memory>

namespace Xslt {

namespace {

constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct DocumentFree
{
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct SheetFree
{
    void operator()(xsltStylesheet* sheet) const { xsltFreeStylesheet(sheet); }
};
struct ContextFree
{
    void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct PrefsFree
{
    void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};

using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// The name only serves as the document's URL; the content comes from memory. A null result means
// that the bytes did not parse.
Document Parse(const QByteArray& text, const char* name)
{
    return Document(xmlReadMemory(text.constData(), int(text.size()), name, nullptr, ParseOptions));
}

std::unique_ptr<xsltSecurityPrefs, PrefsFree> Forbidding()
{
    std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
    for (const xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                            XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    return prefs;
}

// libxslt reports through a generic error handler; the transform's own result says whether it
// failed, so the messages are dropped rather than printed on the terminal.
void Quiet(void*, const char*, ...) {}

} // namespace

Result Transform(const QByteArray& document, const QString& sheetPath)
{
    // The libxslt handler is global to the process and is not put back afterwards, so other
    // libxslt use in the program is silenced as well.
    xsltSetGenericErrorFunc(nullptr, Quiet);
    xmlSetGenericErrorFunc(nullptr, Quiet);
    QFile sheetFile(sheetPath);
    if (!sheetFile.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("The style sheet %1 cannot be read").arg(sheetPath)};
    Document sheetDocument = Parse(sheetFile.readAll(), "sheet.xsl");
    if (!sheetDocument)
        return {std::nullopt, QStringLiteral("The style sheet %1 is not XML").arg(sheetPath)};
    // The sheet owns its document once it parsed.
    std::unique_ptr<xsltStylesheet, SheetFree> sheet(xsltParseStylesheetDoc(sheetDocument.get()));
    // After a failure the document still belongs to sheetDocument, which frees it on return. That
    // is why the release below waits for this check; without the release, a compiled sheet's
    // document would be freed twice.
    if (!sheet)
        return {std::nullopt, QStringLiteral("The style sheet %1 is not a style sheet").arg(sheetPath)};
    sheetDocument.release();
    Document input = Parse(document, "order.xml");
    if (!input)
        return {std::nullopt, QStringLiteral("The order document is not XML")};
    // The context only refers to these preferences. Declared before it, they are destroyed after
    // it and stay valid for the whole run.
    const auto prefs = Forbidding();
    std::unique_ptr<xsltTransformContext, ContextFree> context(xsltNewTransformContext(sheet.get(), input.get()));
    if (!context || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0)
        return {std::nullopt, QStringLiteral("The transform could not be set up")};
    Document output(xsltApplyStylesheetUser(sheet.get(), input.get(), nullptr, nullptr, nullptr, context.get()));
    // An output document alone does not prove success: a sheet that stops itself with a
    // terminating xsl:message can still leave one, but the state is then no longer OK.
    if (!output || context->state != XSLT_STATE_OK)
        return {std::nullopt, QStringLiteral("The style sheet %1 failed on the order document").arg(sheetPath)};
    xmlChar* text = nullptr;
    int size = 0;
    // Serialising needs the sheet as well as the result tree, because the sheet's xsl:output
    // settings decide the method and encoding.
    if (xsltSaveResultToString(&text, &size, output.get(), sheet.get()) != 0)
        return {std::nullopt, QStringLiteral("The transformed order could not be written out")};
    // An empty result leaves a null pointer and size 0, which becomes a present but empty text, so
    // it still differs from a failure.
    QByteArray bytes(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    return {bytes, QString()};
}

} // namespace Xslt
