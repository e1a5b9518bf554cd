/*
 * Checks track data against a table of character ranges and maximum lengths and returns a
 * translated message for the first problem it meets.
 */
#include "rendering/MagTrackFormat.h"

#include <QCoreApplication>

namespace {

struct TrackFormat
{
    char16_t first;
    char16_t last;
    char16_t startSentinel;
    int maximumLength;
};

// Indexed by track number minus one. Both ends of a range are included; lower-case letters lie
// above "_" and are therefore refused on track 1.
constexpr TrackFormat Formats[] = {{u' ', u'_', u'%', 76}, {u'0', u'?', u';', 37}, {u'0', u'?', u';', 104}};

QString Tr(const char* text)
{
    return QCoreApplication::translate("MagTrackFormat", text);
}

} // namespace

QString MagTrackFormat::Problem(int track, const QString& text)
{
    if (track < 1 || track > 3)
        return Tr("There is no magnetic-stripe track %1.").arg(track);
    const TrackFormat& format = Formats[track - 1];
    for (const QChar character : text) {
        if (character.unicode() < format.first || character.unicode() > format.last)
            return Tr("The data for magnetic-stripe track %1 holds the character '%2', which that track cannot "
                      "encode. The card has not been printed.")
                .arg(track)
                .arg(character);
    }
    qsizetype length = text.size();
    // The sentinels lie within their track's character range, so they have passed the loop above
    // and only have to come off the count: ";123?" on track 2 has a length of 3.
    if (text.startsWith(QChar(format.startSentinel)))
        --length;
    if (length > 0 && text.endsWith(u'?'))
        --length;
    if (length > format.maximumLength)
        return Tr("The data for magnetic-stripe track %1 has %2 characters, but that track holds at most %3. The "
                  "card has not been printed.")
            .arg(track)
            .arg(length)
            .arg(format.maximumLength);
    return QString();
}
