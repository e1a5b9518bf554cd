#include "layout/LayoutFile.h"

#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/RUtilsScramblers.h"
#include "foundation/Windows1252.h"
#include "layout/TagList.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <optional>

namespace {

// The error number of a file that cannot be written: "Path/File access error".
constexpr int FileAccessError = 75;
// From this version on the body is scrambled.
constexpr qint16 FirstScrambledVersion = 2;
// This version and later ones come from a newer program.
constexpr qint16 FirstUnknownVersion = 3;
// The layout block's entry for the next serial number.
constexpr qint16 NextSerialTag = 67;

LbxError CannotSave(const QString& path, const QString& reason)
{
    return LbxError(FileAccessError, QStringLiteral("The layout cannot be saved to \"%1\": %2").arg(path, reason));
}

QByteArray Frame(const QString& body)
{
    const QByteArray bytes = Windows1252::Encode(RUtils::XorScrambleText(body));
    QByteArray frame(LayoutFile::HeaderSize, '\0');
    qToLittleEndian<qint32>(LayoutFile::Magic, frame.data());
    qToLittleEndian<qint16>(LayoutFile::Version, frame.data() + 4);
    qToLittleEndian<qint32>(static_cast<qint32>(bytes.size()), frame.data() + 6);
    return frame + bytes;
}

std::optional<QByteArray> ReadAll(const QString& path)
{
    const std::optional<QString> localPath = RUtils::LocalFilePath(path);
    if (!localPath || localPath->isEmpty())
        return std::nullopt;
    QFile file(*localPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Reads the file's body into tags; the operator is told of a file that is not a layout only when
// tell is set.
bool ReadBody(const QString& path, TagList& tags, bool tell)
{
    const std::optional<QByteArray> bytes = ReadAll(path);
    if (!bytes)
        return false;
    const auto refuse = [tell](Notifier::Kind kind, const QString& title, const QString& text) {
        if (tell)
            Notifier::Current().Show(kind, title, text);
        return false;
    };
    // A file that ends before its header or its body does is told as such: it was cut short
    // (a copy or a save that did not finish), not a file of another kind.
    const auto cutShort = [&] {
        return refuse(Notifier::Kind::Info, QStringLiteral("Load"),
                      QStringLiteral("The layout file is cut short and cannot be read."));
    };
    if (bytes->size() < 4)
        return cutShort();
    if (qFromLittleEndian<qint32>(bytes->constData()) != LayoutFile::Magic)
        return refuse(Notifier::Kind::Info, QStringLiteral("Load"), QStringLiteral("Unknown card format"));
    if (bytes->size() < LayoutFile::HeaderSize)
        return cutShort();
    const qint16 version = qFromLittleEndian<qint16>(bytes->constData() + 4);
    if (version >= FirstUnknownVersion)
        return refuse(Notifier::Kind::Error, QStringLiteral("Open"),
                      QStringLiteral("You need the latest version of Brinlay to read this layout."));
    const qint32 length = qFromLittleEndian<qint32>(bytes->constData() + 6);
    if (length < 0)
        return false;
    if (length > bytes->size() - LayoutFile::HeaderSize)
        return cutShort();
    QString body = Windows1252::Decode(bytes->mid(LayoutFile::HeaderSize, length));
    if (version >= FirstScrambledVersion)
        body = RUtils::XorScrambleText(body);
    try {
        tags.DeSerialise(body);
    } catch (const LbxError& error) {
        return refuse(Notifier::Kind::Info, QString(), error.Description());
    }
    return true;
}

} // namespace

namespace LayoutFile {

void Save(const QString& path, const QString& body)
{
    if (path.isEmpty())
        throw CannotSave(path, QStringLiteral("the layout has no file name"));
    const std::optional<QString> localPath = RUtils::LocalFilePath(path);
    if (!localPath)
        throw CannotSave(path, QStringLiteral("no such folder on this system"));
    const QByteArray frame = Frame(body);
    QSaveFile file(*localPath);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw CannotSave(path, file.errorString());
    if (file.write(frame) != frame.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw CannotSave(path, reason);
    }
    if (!file.commit())
        throw CannotSave(path, file.errorString());
}

bool Load(const QString& path, TagList& tags)
{
    return ReadBody(path, tags, true);
}

std::optional<qint32> ReadNextSerial(const QString& path)
{
    TagList tags;
    if (!ReadBody(path, tags, false))
        return std::nullopt;
    // The layout's own entries are the only ones with this code; the last one read counts.
    std::optional<qint32> serial;
    for (qint16 index = 1; index <= tags.Count(); ++index) {
        if (tags.tag(index) == NextSerialTag)
            serial = tags.Value(index).ToLong();
    }
    return serial;
}

} // namespace LayoutFile
