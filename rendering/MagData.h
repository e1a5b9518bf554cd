// The magnetic-stripe data of a layout (the layout's MagInfo): three track field texts, each with
// an on flag, and a master switch, stored as the block 35 of the layout's tag list. The texts are
// kept unexpanded; expansion and encoding happen when a card is printed.
//
// Public API for the layout:
//   - TrackText(n) / SetTrackText(n, text), TrackOn(n) / SetTrackOn(n, on): tracks 1 to 3 (index
//     0 exists and the program's own calls never use it); any other index throws LbxError
//     (subscript out of range). New tracks have empty texts and are on;
//   - MagEnable / SetMagEnable: True when created;
//   - AnyData: MagEnable and at least one track that is on and has a text;
//   - Encode(tags): appends empty tag 35, 36 MagEnable, then 34 track number, 31 text, 33 on flag
//     for tracks 1 to 3, then empty tag 10;
//   - Decode(tags, errors): reads from the list's cursor, just behind the opening 35, up to and
//     including the closing 10 (or to the end of the list); each unknown tag adds the line
//     "Unknown tag" to errors and is skipped; a track number outside 0 to 3 or a value that does
//     not convert throws LbxError. Tracks without entries keep their values;
//   - CanWeEncodeTo(printer): whether "MagEncoding.ini" assigns an encoding dialect to the printer,
//     or the printer's name begins with "I&A SMART" (letter case ignored);
//   - ProcessEncoding(surface, layout, status): expands the tracks and sends them to the
//     surface's printer in its encoding dialect (MagEncodingDialect); True on success
//     and when there is nothing to send, False when the card must not be printed.
//
// Escape texts are drawn on the page only for printers whose driver reads them (setting
// Printing\EscapeTextPrinters: comma-separated fragments of printer names, letter case
// ignored); any other driver would print them as visible text. A stripe that cannot be encoded,
// for that reason or because a track's text does not suit the track (MagTrackFormat), is refused
// with a message box and False rather than printed without it.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

class ErrorDetails;
class Layout;
class MagEncodingDialect;
class StatusSink;
class Surface;
class TagList;

class MagData
{
public:
    static constexpr qint16 BlockTag = 35;
    static constexpr int TrackCount = 3;

    bool MagEnable() const { return m_magEnable; }
    void SetMagEnable(bool magEnable) { m_magEnable = magEnable; }
    QString TrackText(int track) const;
    void SetTrackText(int track, const QString& text);
    bool TrackOn(int track) const;
    void SetTrackOn(int track, bool on);

    bool AnyData() const;
    // The installed editor's stripe dialog.
    void Edit();
    void Encode(TagList& tags) const;
    void Decode(TagList& tags, ErrorDetails& errors);
    static bool CanWeEncodeTo(const QString& printerName);

    bool ProcessEncoding(Surface& surface, Layout& layout, StatusSink& status);
    // Expands the track's text with the layout's fields when the track is on ("" when off),
    // keeps it as the track's expanded text and returns it.
    QString ProcessPlainTrackData(Layout& layout, int track);
    // The text of the last expansion.
    QString ExpandedTrackText(int track) const;
    // The escape-text dialect of "EncodingSpec4" printers; always True.
    bool EncodePrima(Surface& surface);
    // "EncodingSpec2" printers: escape texts, or the serial protocol when the setting
    // Printing\ProtechnoUsesCom is on.
    bool EncodeProtechno(Surface& surface, StatusSink& status);

    // Program-wide: leave out the sentinels of the "EncodingSpec5" dialect (the designer's
    // command-line switch sets it).
    static bool NoMagSentinels();
    static void SetNoMagSentinels(bool on);

    static QString EncodingSpecsPath();
    static bool IsEscapeCapable(const QString& printerName);

private:
    void ExpandAllTracks(Layout& layout);
    // Draws the dialect's text of every track that is on and has an expanded text.
    void DrawEscapeTexts(Surface& surface, const MagEncodingDialect& dialect);
    // A message for the operator when some track cannot take its expanded text, else "".
    QString TrackProblems() const;

    bool m_magEnable = true;
    std::array<QString, TrackCount + 1> m_trackText;
    std::array<bool, TrackCount + 1> m_trackOn{true, true, true, true};
    std::array<QString, TrackCount + 1> m_expanded;
};
