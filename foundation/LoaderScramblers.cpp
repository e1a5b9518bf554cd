/*
 * Scrambles and unscrambles settings texts. Both directions share one exclusive-or step and the
 * same layout of marker, leading fillers and pairs, so a change to the layout has to be made in
 * both functions or stored values can no longer be read.
 */
#include "foundation/LoaderScramblers.h"

#include "foundation/LbxError.h"
#include "foundation/ScramblerConstants.h"
#include "foundation/Windows1252.h"

#include <QRandomGenerator>

namespace {

// Positions are counted in 16 bits, as stored settings have always been.
constexpr qsizetype MaxPositions = 32767;

// bounded() excludes its upper limit; the + 1 makes lastCode a possible result.
QChar RandomCharacter(int firstCode, int lastCode)
{
    return QChar(static_cast<char16_t>(QRandomGenerator::global()->bounded(firstCode, lastCode + 1)));
}

// Exclusive-or undoes itself, so this both masks and unmasks, given the same 1-based position. "A"
// (65) at position 1 becomes "@" (64) and back again; at position 32 the mask is 0 and the
// character stays as it is.
QChar Unmask(QChar character, qsizetype position)
{
    return Windows1252::CharOf(Windows1252::CodeOf(character) ^ static_cast<int>(position % 32));
}

} // namespace

namespace Loader {

using namespace ScramblerConstants;

QString ScrambleSetting(const QString& text)
{
    if (text.size() > MaxPositions) {
        throw LbxError(LbxError::Overflow);
    }
    QString result = QString::fromLatin1(SettingMarker);
    result.reserve(SettingMarkerLength + SettingLeadingFillerCount + 2 * text.size());
    for (int i = 0; i < SettingLeadingFillerCount; ++i) {
        result.append(RandomCharacter(LeadingFillerFirstCode, LeadingFillerLastCode));
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.append(RandomCharacter(PairFillerFirstCode, PairFillerLastCode));
        result.append(Unmask(text.at(i), i + 1));
    }
    return result;
}

QString UnscrambleSetting(const QString& text)
{
    if (!text.startsWith(QLatin1String(SettingMarker), Qt::CaseSensitive)) {
        return text;
    }
    // A text that ends within the leading fillers leaves no pairs and yields an empty result.
    const QString pairs = text.mid(SettingMarkerLength + SettingLeadingFillerCount);
    if (pairs.size() % 2 != 0) {
        throw LbxError(LbxError::InvalidCall);
    }
    if (pairs.size() / 2 > MaxPositions) {
        throw LbxError(LbxError::Overflow);
    }
    QString result;
    result.reserve(pairs.size() / 2);
    for (qsizetype k = 1; k <= pairs.size() / 2; ++k) {
        // Pair k holds its filler at index 2k - 2 and its character at 2k - 1; the fillers are
        // skipped unread.
        result.append(Unmask(pairs.at(2 * k - 1), k));
    }
    return result;
}

} // namespace Loader
