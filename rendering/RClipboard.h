// The designer's private clipboard format over the platform clipboard. A format name maps to one
// MIME type, so that every running designer that registers the same name shares it. Data in the
// format is one block: an unsigned 32-bit little-endian byte count N followed by N bytes; a text
// travels as its Windows-1252 bytes, one byte per character.
//
// Reading trusts nothing in the block: a block of 10 bytes or less holds nothing, and a count
// larger than the bytes behind the header is refused, so no read goes past the data present.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class ErrorDetails;
class Layout;

class RClipboard
{
public:
    // The one clipboard object of the process, shared by every design window.
    static RClipboard& Program();

    // Registers the format under the name; only the first call counts.
    void RegisterFormat(const QString& name);
    // The MIME type of the registered format; empty until one is registered.
    const QString& MimeType() const { return m_mimeType; }

    // Empties the clipboard and puts the bytes on it as one block; False when no format is
    // registered or there is no clipboard.
    bool PutData(const QByteArray& bytes);
    bool PutDataFromString(const QString& text);
    // The bytes of the block on the clipboard; False (bytes untouched) when there is none or it
    // is refused.
    bool GetData(QByteArray& bytes) const;
    // The bytes as text; empty when GetData fails.
    QString GetDataAsString() const;
    bool IsOurFormatAvailable() const;
    // The clipboard's plain text; empty when it holds none.
    static QString PlainText();

    // The block for the bytes, and the bytes of a block (nothing when refused).
    static QByteArray MakeBlock(const QByteArray& bytes);
    static std::optional<QByteArray> ReadBlock(const QByteArray& block);
    // "Brinlay" is carried as "application/x-brinlay".
    static QString MimeTypeFor(const QString& name);

private:
    QString m_mimeType;
};

// The elements a paste brings: a block of the clipboard format decoded into a layout of their own,
// so that nothing reaches a design before the whole payload has been read.
namespace ClipboardElements {

enum class Outcome
{
    Nothing, // no payload, or one without elements
    Refused, // the tag list is malformed; refusal says why
    Decoded  // the layout holds the elements (errors may hold the readers' notes)
};

struct Decoded
{
    Outcome outcome = Outcome::Nothing;
    std::unique_ptr<Layout> layout;
    QString refusal;
};

// The payload (the serialised tag list of element records, one character a byte) decoded; the
// readers' notes on unknown tags go to errors.
Decoded FromPayload(const QString& payload, ErrorDetails& errors);
// A whole clipboard block: ReadBlock, the bytes as Windows-1252 text, FromPayload.
Decoded FromBlock(const QByteArray& block, ErrorDetails& errors);

} // namespace ClipboardElements
