// The Help menu's documents: what the user is told when one does not open.
#include "designer/documents/HelpDocuments.h"

#include "foundation/RecordingNotifier.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(HelpDocumentsTest, MessagesWhenADocumentDoesNotOpen)
{
    QTemporaryDir folder;
    // The closing slash is needed because file names are added to the folder as they are, here and
    // in the cases below.
    const QString appFolder = folder.path() + QLatin1Char('/');
    struct Case
    {
        HelpDocuments::Document document;
        const char* existing;
        QString shown;
    };
    const QString acrobat =
        QStringLiteral("Adobe Acrobat may not be installed.  Please install this from the installation CD.");
    // All the cases share one folder, and files made for a case stay there. The manual's
    // missing-file case must therefore come before the one that creates Brinlay.pdf. A support
    // file that exists but does not open is passed over without a message.
    const Case cases[] = {
        {HelpDocuments::Document::Manual, nullptr,
         QStringLiteral(
             "Brinlay Manual: Unable to open the Brinlay manual.\r\n\r\nThe Brinlay manual cannot be found.")},
        {HelpDocuments::Document::Manual, "Brinlay.pdf",
         QStringLiteral("Brinlay Manual: Unable to open the Brinlay manual.\r\n\r\n") + acrobat},
        {HelpDocuments::Document::Accessories, "Accessories Brochure.pdf",
         QStringLiteral("Accessories Brochure: Unable to open the Accessories Brochure.\r\n\r\n") + acrobat},
        {HelpDocuments::Document::Support, "Support.txt", QString()},
    };
    for (const Case& c : cases) {
        if (c.existing) {
            QFile(appFolder + QString::fromLatin1(c.existing)).open(QIODevice::WriteOnly);
        }
        // A new notifier for each case keeps the messages of earlier cases out of Shown().
        RecordingNotifier notifier;
        const ScopedNotifier use(notifier);
        QString opened;
        // The opener notes the path and reports failure. Since the path is checked in every case,
        // opening must be tried even where the file is missing; the message is chosen afterwards.
        HelpDocuments::Open(c.document, appFolder, [&opened](const QString& path) {
            opened = path;
            return false;
        });
        EXPECT_EQ(notifier.Shown(), c.shown);
        EXPECT_TRUE(opened.startsWith(appFolder));
        ASSERT_FALSE(notifier.Messages().empty() && !c.shown.isEmpty());
        if (!notifier.Messages().empty()) {
            EXPECT_EQ(notifier.Messages().front().kind, Notifier::Kind::Plain);
        }
    }
}

TEST(HelpDocumentsTest, MissingSupportFileGivesTheContacts)
{
    RecordingNotifier notifier;
    const ScopedNotifier use(notifier);
    // The support file is missing here as well as failing to open, which is what brings up the
    // contacts; with the file present the same failure stays silent.
    HelpDocuments::Open(HelpDocuments::Document::Support, QStringLiteral("/nowhere/"),
                        [](const QString&) { return false; });
    const QString shown = notifier.Shown();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Technical Support: Technical support can be obtained from ")));
    // Only the labels and their line breaks are checked, so the contact details can change without
    // touching this test.
    for (const char* line : {"\r\n\r\nTelephone: ", "\r\nEmail: ", "\r\nWebsite: "}) {
        EXPECT_TRUE(shown.contains(QString::fromLatin1(line))) << line;
    }
    notifier.Clear();
    // The opener's answer alone decides: it reports success, so nothing is shown although the
    // folder holds no manual.
    HelpDocuments::Open(HelpDocuments::Document::Manual, QStringLiteral("/nowhere/"),
                        [](const QString&) { return true; });
    EXPECT_TRUE(notifier.Messages().empty());
}

} // namespace
