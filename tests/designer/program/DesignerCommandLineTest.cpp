// The designer's command line in its Linux form: words arrive split.
#include "designer/program/DesignerCommandLine.h"

#include "foundation/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace {

// Each case gives the command line a list of words and compares the files kept, the message shown
// and the HorvMag flag. Switches are case-sensitive. An unknown word with a dash is reported with
// a slash in its place, while an unknown word with a slash is kept as a path.
TEST(DesignerCommandLineTest, WordsAndSwitches)
{
    struct Case
    {
        QStringList words;
        QStringList files;
        QString shown;
        bool horvMag;
    };
    const QString version = QStringLiteral(": Brinlay Version 2.01.0007\r\nCopyright (C) Qor. All rights reserved.");
    const Case cases[] = {
        {{}, {}, QString(), false},
        {{QStringLiteral("/home/me/My Cards/a.bnl"), QStringLiteral("b.bnl")},
         {QStringLiteral("/home/me/My Cards/a.bnl"), QStringLiteral("b.bnl")},
         QString(),
         false},
        {{QString()}, {QString()}, QString(), false},
        {{QStringLiteral("-Version")}, {}, QStringLiteral(": Unknown switch: /Version"), false},
        {{QStringLiteral("-xyz")}, {}, QStringLiteral(": Unknown switch: /xyz"), false},
        {{QStringLiteral("-version")}, {}, version, false},
        {{QStringLiteral("/version"), QStringLiteral("file.bnl")}, {QStringLiteral("file.bnl")}, version, false},
        // A word beginning with "/" is a path unless it is one of the two switches.
        {{QStringLiteral("/Version")}, {QStringLiteral("/Version")}, QString(), false},
        {{QStringLiteral("/HorvMag"), QStringLiteral("/cards/x.bnl")},
         {QStringLiteral("/cards/x.bnl")},
         QString(),
         true},
        {{QStringLiteral("-HorvMag")}, {}, QString(), true},
        {{QStringLiteral("-horvmag")}, {}, QStringLiteral(": Unknown switch: /horvmag"), false},
    };
    for (const Case& c : cases) {
        // A new notifier for each case keeps one case's message out of the next.
        RecordingNotifier notifier;
        const ScopedNotifier use(notifier);
        // The constructor reads the words and reports at once, so the notifier must be in use
        // before this line.
        const DesignerCommandLine line(c.words, QStringLiteral("2.01.0007"));
        // The words are added to a failure, as all cases share these three checks.
        EXPECT_EQ(line.Files(), c.files) << c.words.join(u' ').toStdString();
        EXPECT_EQ(notifier.Shown(), c.shown) << c.words.join(u' ').toStdString();
        EXPECT_EQ(line.HorvMag(), c.horvMag) << c.words.join(u' ').toStdString();
    }
}

} // namespace
