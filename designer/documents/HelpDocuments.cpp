/*
 * Opens one of three help files through the caller's opener and turns a failure into a box. The
 * opener is tried first; whether the file exists is looked up after a failed open, where it
 * decides the wording. The two PDF files share one path driven by a record of strings each, while
 * the support text has its own branch that returns early.
 */
#include "designer/documents/HelpDocuments.h"

#include "designer/documents/DesignerUtilities.h"
#include "foundation/Notifier.h"

namespace {

struct Pdf
{
    const char* file;
    const char* title;
    const char* unable;
    const char* missing;
};

const Pdf Manual{"Brinlay.pdf", "Brinlay Manual", "Unable to open the Brinlay manual.",
                 "The Brinlay manual cannot be found."};
const Pdf Accessories{"Accessories Brochure.pdf", "Accessories Brochure", "Unable to open the Accessories Brochure.",
                      "The Accessories Brochure cannot be found."};

const QString Break = QStringLiteral("\r\n");

void Show(const char* title, const QString& text)
{
    Notifier::Current().Show(Notifier::Kind::Plain, QString::fromLatin1(title), text);
}

} // namespace

namespace HelpDocuments {

// The folder is joined to the file name as it is, so it must end with a separator: "/opt/app"
// would give "/opt/appSupport.txt".
void Open(Document document, const QString& appFolder, const std::function<bool(const QString& path)>& opener)
{
    if (document == Document::Support) {
        const QString path = appFolder + QStringLiteral("Support.txt");
        if (!opener(path) && !Utils::FileExists(path)) {
            Show("Technical Support",
                 QStringLiteral("Technical support can be obtained from Qor using the following contact information:") +
                     Break + Break + QStringLiteral("Telephone: +44 20 7946 0000") + Break +
                     QStringLiteral("Email: support@qor.example") + Break +
                     QStringLiteral("Website: https://www.qor.example/support"));
        }
        return;
    }
    // Support has returned above, so a value other than Manual means Accessories here.
    const Pdf& pdf = document == Document::Manual ? Manual : Accessories;
    const QString path = appFolder + QString::fromLatin1(pdf.file);
    if (opener(path)) {
        return;
    }
    const QString reason =
        Utils::FileExists(path)
            ? QStringLiteral("Adobe Acrobat may not be installed.  Please install this from the installation CD.")
            : QString::fromLatin1(pdf.missing);
    Show(pdf.title, QString::fromLatin1(pdf.unable) + Break + Break + reason);
}

} // namespace HelpDocuments
