/*
 * Matches a printer to a section of an INI file and wraps track data in the escape text of that
 * section's dialect. Find scans the sections by printer name and hands the winner to ForSection,
 * which derives the dialect from the section name and reads track patterns for template sections
 * alone. EscapeText then works from the stored values without going back to the file.
 */
#include "rendering/MagEncodingDialect.h"

#include "foundation/IniFileAccess.h"
#include "foundation/TextHelpers.h"

namespace {

const QString SpecPrefix = QStringLiteral("EncodingSpec");

int DialectOf(const QString& section)
{
    // The whole name has to match, so "EncodingSpec1" gives 1, while "EncodingSpec12" equals none
    // of the nine and falls through to the prefix test below, which makes it a template section.
    for (int dialect = 1; dialect <= 9; ++dialect) {
        if (section.compare(SpecPrefix + QString::number(dialect), Qt::CaseInsensitive) == 0)
            return dialect;
    }
    return RUtils::StartsWithText(section, SpecPrefix) ? MagEncodingDialect::Template : MagEncodingDialect::NoDialect;
}

QString StartSentinel(int track)
{
    return track == 1 ? QStringLiteral("%") : QStringLiteral(";");
}

} // namespace

MagEncodingDialect MagEncodingDialect::Find(const QString& file, const QString& printerName)
{
    const IniFileAccess ini;
    QString found;
    for (const QString& section : ini.ReadSectionNames(file).split(u',', Qt::SkipEmptyParts)) {
        QString printers;
        ini.ReadSetting(section, QStringLiteral("SupportedPrinters"), printers, QString(), file);
        // Splitting an empty value would give one empty fragment, which every printer name
        // contains, so a section without the setting has to be skipped here.
        if (printers.isEmpty())
            continue;
        for (const QString& fragment : printers.split(u',')) {
            if (printerName.contains(fragment.trimmed(), Qt::CaseInsensitive)) {
                found = section; // a later matching section wins
                break;
            }
        }
    }
    return found.isEmpty() ? MagEncodingDialect() : ForSection(file, found);
}

MagEncodingDialect MagEncodingDialect::ForSection(const QString& file, const QString& section)
{
    MagEncodingDialect dialect;
    dialect.m_section = section;
    dialect.m_dialect = DialectOf(section);
    if (dialect.m_dialect == Template) {
        const IniFileAccess ini;
        // Slot 0 of the array stays empty so that the track number itself is the index.
        for (int track = 1; track <= 3; ++track) {
            QString value;
            ini.ReadSetting(section, QStringLiteral("Track") + QString::number(track), value, QString(), file);
            dialect.m_templates[static_cast<std::size_t>(track)] = value.trimmed();
        }
    }
    return dialect;
}

QString MagEncodingDialect::EscapeText(int track, const QString& text, bool noSentinels, bool win2000) const
{
    const QString n = QString::number(track);
    switch (m_dialect) {
    case 1:
        return QStringLiteral("${") + n + text + QStringLiteral("}$");
    case 2:
        return u'~' + n + text;
    case 3:
        return u'~' + n + u',' + text;
    case 4:
        // Only track 3 heeds win2000 here: the data 123 becomes "~3;123?", or "~3+123?" with the
        // flag set.
        if (track == 3)
            return QStringLiteral("~3") + (win2000 ? u'+' : u';') + text + u'?';
        return u'~' + n + StartSentinel(track) + text + u'?';
    case 5:
        // For track 2 and the data 123 this gives "~2123"; with sentinels the result is "~2;123?".
        if (noSentinels)
            return u'~' + n + text;
        return u'~' + n + StartSentinel(track) + text + u'?';
    case 6:
        return u'~' + n + StartSentinel(track) + text + u'?';
    case 7:
        return u'~' + n + u'=' + text;
    case 8:
        return QStringLiteral("~SP:M:H:") + n + u':' + text + u'?';
    case 9:
        return u'|' + n + text + u'|';
    case Template: {
        const QString& pattern = m_templates[static_cast<std::size_t>(track)];
        // A track whose pattern is missing or blank falls back to the plain form that dialect 2
        // builds.
        if (pattern.isEmpty())
            return u'~' + n + text;
        // The replacement works on a copy, so the stored pattern can serve the next card. Each
        // "MAGDATA" in it is replaced, in exactly that letter case; a pattern without the word
        // comes back unchanged.
        return QString(pattern).replace(QStringLiteral("MAGDATA"), text, Qt::CaseSensitive);
    }
    default:
        return QString();
    }
}
