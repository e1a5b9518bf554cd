// Reads the binary ".ccl" card files of the previous design tool into a new layout. The file is
// outside input: every read is checked against the bytes that are there, and a record that is
// cut short, carries a negative text length or does not fit its element ends the import with
// the elements read before it and one message. Nothing writes these files.
#pragma once

#include <QByteArray>
#include <QString>

class Layout;

namespace LegacyCard {

// How a run over the bytes ended.
enum class End
{
    // The end of the file, tag 25, or a tag outside 1 to 40.
    Finished,
    // No magic number: nothing was read.
    NotACard,
    // An element kind outside 1 to 6.
    UnknownKind,
    // A record cut short or not fitting; reason says which.
    Damaged,
};
struct Outcome
{
    End end = End::Finished;
    // Whether the header was read and the card size set.
    bool sized = false;
    QString reason;
};

// The files read are at most this long; a longer one is refused unread.
inline constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// Fills the layout from the file's bytes (header and records).
Outcome ImportBytes(const QByteArray& bytes, Layout& layout);

// Reads the file into the layout and tells the operator what went wrong. False when nothing
// was imported (no such file, not a card file, too long, cut short inside the header); the
// layout is then as it was.
bool ImportLegacyCard(const QString& path, Layout& layout);

// Line feeds become carriage return and line feed, then every backslash is doubled, so that the
// layout's field-text escapes show the text as it was.
QString ConvertLegacyText(const QString& text);

} // namespace LegacyCard
