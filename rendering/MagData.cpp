/*
 * Keeps a layout's magnetic-stripe texts, stores them in the tag list and sends them to a card
 * printer. Encode and Decode mirror each other and handle only the unexpanded texts and the
 * switches. ProcessEncoding runs the print path: it expands the tracks into m_expanded, checks the
 * result, then either draws escape texts on the page or hands the texts to the serial encoder.
 * TrackProblems and the encoding methods read m_expanded without filling it, so an expansion has
 * to come before them.
 */
#include "rendering/MagData.h"

#include "rendering/ElementEditor.h"

#include "expressions/LoaderFieldText.h"
#include "foundation/ErrorDetails.h"
#include "foundation/IniFileAccess.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/OSVersion.h"
#include "foundation/ProgramValues.h"
#include "foundation/Registry.h"
#include "foundation/StatusSink.h"
#include "foundation/TextHelpers.h"
#include "layout/Layout.h"
#include "layout/TagList.h"
#include "rendering/MagDataComEncoder.h"
#include "rendering/MagEncodingDialect.h"
#include "rendering/MagTrackFormat.h"
#include "rendering/Surface.h"

#include <QCoreApplication>

namespace {

// Encode writes these numbers into the tag list and Decode matches them, so a changed number makes
// layouts stored earlier decode wrongly.
enum Tag : qint16
{
    TagEnd = 10,
    TagTrackText = 31,
    TagTrackOn = 33,
    TagTrackNumber = 34,
    TagMagEnable = 36,
};

// The per-track arrays have TrackCount + 1 = 4 slots, so a track number is its own index. 0 to 3
// pass, -1 and 4 throw. The test comes before the cast, which would turn -1 into a huge unsigned
// index.
std::size_t TrackIndex(int track)
{
    if (track < 0 || track > MagData::TrackCount)
        throw LbxError(LbxError::SubscriptOutOfRange,
                       QStringLiteral("There is no magnetic-stripe track %1; tracks are 1 to %2")
                           .arg(track)
                           .arg(MagData::TrackCount));
    return static_cast<std::size_t>(track);
}

// A function-local static is set up on first use, so the flag does not depend on the order in
// which source files are initialised. Every MagData object shares it.
bool& NoSentinelsFlag()
{
    static bool noSentinels = false;
    return noSentinels;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("MagData", text);
}

// Refuses the stripe: the operator is told why, and the print job stops.
bool Refuse(StatusSink& status, const QString& message)
{
    status.SetStatus(message);
    Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Printing Card"), message);
    return false;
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

// Looks at the unexpanded texts, so a field text that later expands to nothing still counts as
// data; the steps after expansion skip such a track themselves.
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
        // The number has to precede the text and flag, because Decode files those under the number
        // it read last.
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
    // Entries 34 = 2, 31 = "A", 33 = False give track 2 the text "A" and switch it off. When a
    // later entry throws, the values already read stay in the object.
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
    return !MagEncodingDialect::Find(EncodingSpecsPath(), printerName).Section().isEmpty() ||
           RUtils::StartsWithText(printerName, QStringLiteral("I&A SMART"));
}

QString MagData::EncodingSpecsPath()
{
    // The file name is appended without a separator, so the program folder's text has to end with
    // one for the default path to work.
    return Registry::GetString(QStringLiteral("Locations"), QStringLiteral("SupportedEncodingSpecs"),
                               ProgramValues::ProgramFolder() + QStringLiteral("MagEncoding.ini"));
}

bool MagData::IsEscapeCapable(const QString& printerName)
{
    const QString printers = Registry::GetString(QStringLiteral("Printing"), QStringLiteral("EscapeTextPrinters"), {});
    for (const QString& fragment : printers.split(u',', Qt::SkipEmptyParts)) {
        // Blank fragments are skipped because an empty text is contained in any name: with "CardA,
        // ,CardB" the middle entry would otherwise make every printer count as capable. A missing
        // setting gives an empty list and so False.
        if (!fragment.trimmed().isEmpty() && printerName.contains(fragment.trimmed(), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool MagData::NoMagSentinels()
{
    return NoSentinelsFlag();
}

void MagData::SetNoMagSentinels(bool on)
{
    NoSentinelsFlag() = on;
}

QString MagData::ProcessPlainTrackData(Layout& layout, int track)
{
    const std::size_t index = TrackIndex(track);
    // A track that is off gets an empty text, which also clears what an earlier card's expansion
    // left there.
    m_expanded[index] =
        m_trackOn[index] ? Loader::ExpandFieldText(m_trackText[index], &layout, true, false) : QString();
    return m_expanded[index];
}

QString MagData::ExpandedTrackText(int track) const
{
    return m_expanded[TrackIndex(track)];
}

void MagData::ExpandAllTracks(Layout& layout)
{
    for (int track = 1; track <= TrackCount; ++track)
        ProcessPlainTrackData(layout, track);
}

// Checks the expanded texts, since field contents decide whether the characters and length fit.
// Tracks run from 1 upwards and the first problem ends the search, so the operator sees one
// message at a time.
QString MagData::TrackProblems() const
{
    for (int track = 1; track <= TrackCount; ++track) {
        if (!TrackOn(track) || ExpandedTrackText(track).isEmpty())
            continue;
        const QString problem = MagTrackFormat::Problem(track, ExpandedTrackText(track));
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// Each track is a separate text at the page origin; position does not matter to a driver that
// takes the text as data. The on flag is tested again because it may have been changed since the
// expansion.
void MagData::DrawEscapeTexts(Surface& surface, const MagEncodingDialect& dialect)
{
    const bool win2000 = OSVersion().IsOSWin2000();
    for (int track = 1; track <= TrackCount; ++track) {
        const QString& text = m_expanded[static_cast<std::size_t>(track)];
        if (!text.isEmpty() && TrackOn(track))
            surface.DrawText(0, 0, dialect.EscapeText(track, text, NoMagSentinels(), win2000));
    }
}

bool MagData::EncodePrima(Surface& surface)
{
    // The section is named here instead of being looked up by printer, so the method also works
    // when called on its own after an expansion.
    DrawEscapeTexts(surface, MagEncodingDialect::ForSection(QString(), QStringLiteral("EncodingSpec4")));
    return true;
}

bool MagData::EncodeProtechno(Surface& surface, StatusSink& status)
{
    if (Registry::GetBool(QStringLiteral("Printing"), QStringLiteral("ProtechnoUsesCom"), false)) {
        MagDataComEncoder::Tracks tracks;
        // Tracks that are off are passed as empty texts, which the serial encoder does not send.
        // Slot 0 keeps its default empty text.
        for (int track = 1; track <= TrackCount; ++track)
            tracks[static_cast<std::size_t>(track)] = TrackOn(track) ? ExpandedTrackText(track) : QString();
        return MagDataComEncoder().Encode(tracks, status);
    }
    status.SetStatus(QStringLiteral("Sending encoding information to driver"));
    DrawEscapeTexts(surface, MagEncodingDialect::ForSection(QString(), QStringLiteral("EncodingSpec2")));
    return true;
}

// The order of the checks matters: expansion comes before the text check that reads it, and both
// refusals come before anything is drawn or sent, so a refused card has no stripe data on its
// page.
bool MagData::ProcessEncoding(Surface& surface, Layout& layout, StatusSink& status)
{
    if (!AnyData())
        return true;
    const QString printer = surface.DeviceName();
    const MagEncodingDialect dialect = MagEncodingDialect::Find(EncodingSpecsPath(), printer);
    // Runs before the dialect test, so ExpandedTrackText holds this card's texts even for a
    // printer without a dialect, where the method then returns True.
    ExpandAllTracks(layout);
    if (dialect.Dialect() == MagEncodingDialect::NoDialect)
        return true;
    const QString problem = TrackProblems();
    if (!problem.isEmpty())
        return Refuse(status, problem);
    // This has to stay the same test as in EncodeProtechno. Over the serial port nothing is drawn,
    // so the driver need not read escape texts; if the two tests differed, the texts could be
    // drawn for a driver that prints them visibly.
    const bool overSerialPort =
        dialect.Dialect() == 2 && Registry::GetBool(QStringLiteral("Printing"), QStringLiteral("ProtechnoUsesCom"), false);
    if (!overSerialPort && !IsEscapeCapable(printer))
        return Refuse(status, Tr("The printer '%1' is not set up to read magnetic-stripe data from the page "
                                 "(setting EscapeTextPrinters), so the stripe cannot be encoded. The card has not "
                                 "been printed.")
                                  .arg(printer));
    switch (dialect.Dialect()) {
    case 2:
        return EncodeProtechno(surface, status);
    case 4:
        return EncodePrima(surface);
    default:
        // The remaining dialects need no special route, so the dialect found for the printer
        // formats the texts itself.
        DrawEscapeTexts(surface, dialect);
        return true;
    }
}

void MagData::Edit()
{
    ElementEditor::Current().EditMagData(*this);
}
