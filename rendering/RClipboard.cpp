/*
 * Moves length-prefixed byte blocks between the program and the system clipboard, and decodes such
 * blocks into layouts. Writing wraps the bytes with MakeBlock and reading unwraps them with
 * ReadBlock, both under the one MIME type that RegisterFormat sets, so PutData and GetData fail
 * until a name is registered. The text variants add a Windows-1252 conversion around the same two
 * paths. The ClipboardElements functions work on a block or payload handed to them and do not
 * touch the clipboard themselves.
 */
#include "rendering/RClipboard.h"

#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "foundation/Windows1252.h"
#include "layout/Layout.h"
#include "layout/TagList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

namespace {

constexpr qsizetype HeaderSize = 4;
// A block of this size or less holds nothing.
constexpr qsizetype EmptyBlockSize = 10;

QClipboard* SystemClipboard()
{
    // The clipboard needs a QGuiApplication; under a plain QCoreApplication, or with no
    // application object, the cast gives null and the callers act as if there were no clipboard.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

RClipboard& RClipboard::Program()
{
    static RClipboard clipboard;
    return clipboard;
}

QString RClipboard::MimeTypeFor(const QString& name)
{
    return QStringLiteral("application/x-") + name.toLower();
}

void RClipboard::RegisterFormat(const QString& name)
{
    // An empty name is ignored and does not use up the single registration.
    if (m_mimeType.isEmpty() && !name.isEmpty()) {
        m_mimeType = MimeTypeFor(name);
    }
}

QByteArray RClipboard::MakeBlock(const QByteArray& bytes)
{
    QByteArray block(HeaderSize, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), block.data());
    return block + bytes;
}

std::optional<QByteArray> RClipboard::ReadBlock(const QByteArray& block)
{
    // This check also guarantees that the four header bytes exist before the count is read from
    // them.
    if (block.size() <= EmptyBlockSize) {
        return std::nullopt;
    }
    const quint32 count = qFromLittleEndian<quint32>(block.constData());
    // In a block of 20 bytes the count may be 16 at most. A smaller count is accepted, and the
    // bytes after it are ignored.
    if (count > static_cast<quint64>(block.size() - HeaderSize)) {
        return std::nullopt;
    }
    return block.mid(HeaderSize, static_cast<qsizetype>(count));
}

bool RClipboard::PutData(const QByteArray& bytes)
{
    QClipboard* clipboard = SystemClipboard();
    if (m_mimeType.isEmpty() || clipboard == nullptr) {
        return false;
    }
    auto* data = new QMimeData;
    data->setData(m_mimeType, MakeBlock(bytes));
    // The clipboard takes ownership of the object, so it must not be deleted or reused here.
    clipboard->setMimeData(data);
    return true;
}

bool RClipboard::PutDataFromString(const QString& text)
{
    return PutData(Windows1252::Encode(text));
}

bool RClipboard::GetData(QByteArray& bytes) const
{
    QClipboard* clipboard = SystemClipboard();
    if (m_mimeType.isEmpty() || clipboard == nullptr) {
        return false;
    }
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasFormat(m_mimeType)) {
        return false;
    }
    const std::optional<QByteArray> read = ReadBlock(data->data(m_mimeType));
    if (!read) {
        return false;
    }
    bytes = *read;
    return true;
}

QString RClipboard::GetDataAsString() const
{
    QByteArray bytes;
    return GetData(bytes) ? Windows1252::Decode(bytes) : QString();
}

bool RClipboard::IsOurFormatAvailable() const
{
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return !m_mimeType.isEmpty() && data != nullptr && data->hasFormat(m_mimeType);
}

QString RClipboard::PlainText()
{
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText() ? data->text() : QString();
}

namespace ClipboardElements {

Decoded FromPayload(const QString& payload, ErrorDetails& errors)
{
    Decoded decoded;
    if (payload.isEmpty()) {
        return decoded;
    }
    auto layout = std::make_unique<Layout>();
    try {
        TagList tags;
        tags.DeSerialise(payload);
        layout->Decode(tags, true, errors);
    } catch (const LbxError& error) {
        decoded.outcome = Outcome::Refused;
        decoded.refusal = error.Description();
        // The partly filled layout is destroyed on return, so a refused payload gives the caller a
        // description and a null layout.
        return decoded;
    }
    // A payload that decodes without elements keeps the outcome Nothing and a null layout.
    if (layout->ElementCount() > 0) {
        decoded.outcome = Outcome::Decoded;
        decoded.layout = std::move(layout);
    }
    return decoded;
}

Decoded FromBlock(const QByteArray& block, ErrorDetails& errors)
{
    const std::optional<QByteArray> bytes = RClipboard::ReadBlock(block);
    return bytes ? FromPayload(Windows1252::Decode(*bytes), errors) : Decoded();
}

} // namespace ClipboardElements
