#include "rendering/MagData.h"

#include "foundation/ErrorDetails.h"
#include "foundation/IniFileAccess.h"
#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/Registry.h"
#include "foundation/TextHelpers.h"
#include "layout/TagList.h"

namespace {

enum Tag : qint16
{
    TagEnd = 10,
    TagTrackText = 31,
    TagTrackOn = 33,
    TagTrackNumber = 34,
    TagMagEnable = 36,
};

std::size_t TrackIndex(int track)
{
    if (track < 0 || track > MagData::TrackCount)
        throw LbxError(LbxError::SubscriptOutOfRange,
                       QStringLiteral("There is no magnetic-stripe track %1; tracks are 1 to %2")
                           .arg(track)
                           .arg(MagData::TrackCount));
    return static_cast<std::size_t>(track);
}

} // namespace

QString MagData::TrackText(int track) const
{
    return m_trackText[TrackIndex(track)];
}

void MagData::SetTrackText(int track, const QString& text)
{
    m_trackText[TrackIndex(track)] = text;
}

bool MagData::TrackOn(int track) const
{
    return m_trackOn[TrackIndex(track)];
}

void MagData::SetTrackOn(int track, bool on)
{
    m_trackOn[TrackIndex(track)] = on;
}

bool MagData::AnyData() const
{
    if (!m_magEnable)
        return false;
    for (int track = 1; track <= TrackCount; ++track) {
        if (TrackOn(track) && !TrackText(track).isEmpty())
            return true;
    }
    return false;
}

void MagData::Encode(TagList& tags) const
{
    tags.AddEmptyTag(BlockTag);
    tags.AddTag(TagMagEnable, Variant(m_magEnable));
    for (int track = 1; track <= TrackCount; ++track) {
        tags.AddTag(TagTrackNumber, Variant(static_cast<qint16>(track)));
        tags.AddTag(TagTrackText, Variant(TrackText(track)));
        tags.AddTag(TagTrackOn, Variant(TrackOn(track)));
    }
    tags.AddEmptyTag(TagEnd);
}

void MagData::Decode(TagList& tags, ErrorDetails& errors)
{
    // Text and flag entries belong to the track named last; before any track number, to track 0.
    int track = 0;
    while (tags.MoreTags()) {
        const qint16 tag = tags.GetNextTag();
        switch (tag) {
        case TagEnd:
            return;
        case TagMagEnable:
            m_magEnable = tags.GetValue().ToBoolean();
            break;
        case TagTrackNumber:
            track = tags.GetValue().ToInteger();
            TrackIndex(track); // a damaged track number fails here, where it is read
            break;
        case TagTrackText:
            SetTrackText(track, tags.GetValue().ToText());
            break;
        case TagTrackOn:
            SetTrackOn(track, tags.GetValue().ToBoolean());
            break;
        default:
            errors.AddLine(QStringLiteral("Unknown tag"));
            break;
        }
    }
}

bool MagData::CanWeEncodeTo(const QString& printerName)
{
    return !FindEncodingSpec(printerName).isEmpty() || RUtils::StartsWithText(printerName, QStringLiteral("I&A SMART"));
}

QString MagData::EncodingSpecsPath()
{
    return Registry::GetString(QStringLiteral("Locations"), QStringLiteral("SupportedEncodingSpecs"),
                               ProgramValues::ProgramFolder() + QStringLiteral("MagEncoding.ini"));
}

QString MagData::FindEncodingSpec(const QString& printerName)
{
    const QString file = EncodingSpecsPath();
    const IniFileAccess ini;
    QString found;
    const QStringList sections = ini.ReadSectionNames(file).split(u',', Qt::SkipEmptyParts);
    for (const QString& section : sections) {
        QString printers;
        ini.ReadSetting(section, QStringLiteral("SupportedPrinters"), printers, QString(), file);
        if (printers.isEmpty())
            continue;
        // A later section that matches wins; an empty fragment matches every printer.
        for (const QString& fragment : printers.split(u',')) {
            if (printerName.contains(fragment.trimmed(), Qt::CaseInsensitive)) {
                found = section;
                break;
            }
        }
    }
    return found;
}
