/*
 * Sorts the words into switches, which act at once and in order, and file names, which are kept
 * for the caller.
 */
#include "designer/program/DesignerCommandLine.h"

#include "foundation/Notifier.h"

namespace {

const QString VersionSwitch = QStringLiteral("version");
const QString HorvMagSwitch = QStringLiteral("HorvMag");

} // namespace

DesignerCommandLine::DesignerCommandLine(const QStringList& words, const QString& versionText)
{
    for (const QString& word : words) {
        const QString rest = word.mid(1);
        // "/version" is a switch, but "/home/card.bnl" is kept as a path because its rest matches
        // neither known word. With "-" no such check is made, so "-x" reaches Switch and is
        // reported as "Unknown switch: /x".
        if (word.startsWith(QLatin1Char('-')) ||
            (word.startsWith(QLatin1Char('/')) && (rest == VersionSwitch || rest == HorvMagSwitch))) {
            Switch(rest, versionText);
        } else {
            m_files.append(word);
        }
    }
}

void DesignerCommandLine::Switch(const QString& word, const QString& versionText)
{
    if (word == VersionSwitch) {
        Notifier::Current().Show(Notifier::Kind::Info, QString(),
                                 QStringLiteral("Brinlay Version ") + versionText +
                                     QStringLiteral("\r\nCopyright (C) Qor. All rights reserved."));
    } else if (word == HorvMagSwitch) {
        m_horvMag = true;
    } else {
        Notifier::Current().Show(Notifier::Kind::Info, QString(), QStringLiteral("Unknown switch: /") + word);
    }
}
