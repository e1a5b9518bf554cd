// The section of "MagEncoding.ini" that a printer uses, and the escape texts of its dialect: the
// texts a card printer's driver reads off the printed page as magnetic-stripe commands.
//
// A section's name picks the dialect, letter case ignored: "EncodingSpec1" to "EncodingSpec9"
// are the fixed dialects; any other name beginning with "EncodingSpec" is a template section,
// whose keys "Track1" to "Track3" give the text with "MAGDATA" standing for the track's data; any
// other section matches printers but encodes nothing.
#pragma once

#include <QString>
#include <array>

class MagEncodingDialect
{
public:
    static constexpr int Template = 0;
    static constexpr int NoDialect = -1;

    // The last section of the file whose "SupportedPrinters" lists a fragment of the printer's
    // name (letter case ignored; an empty fragment, as after a trailing comma, matches every
    // printer); a dialect without a section when none does.
    static MagEncodingDialect Find(const QString& file, const QString& printerName);
    // The dialect of a section as read from the file (its template values for a template section).
    static MagEncodingDialect ForSection(const QString& file, const QString& section);

    const QString& Section() const { return m_section; }
    // 1 to 9, Template, or NoDialect (no section, or one that encodes nothing).
    int Dialect() const { return m_dialect; }

    // The text drawn for track 1, 2 or 3 holding the expanded text; noSentinels drops the start
    // and end sentinels of dialect 5, win2000 makes dialect 4 start track 3 with "+".
    QString EscapeText(int track, const QString& text, bool noSentinels, bool win2000 = false) const;

private:
    QString m_section;
    int m_dialect = NoDialect;
    std::array<QString, 4> m_templates; // "Track<n>" values, trimmed; "" when missing
};
