/*
 * Reads the server's text answers line by line and judges them. ParseRemoteVersionDetails fills
 * the remote fields, and RemoteOffer and IsRemoteVersionNewer then weigh them against
 * LocalVersion. Parsing does not clear the fields first, so one that the file does not name keeps
 * its earlier value.
 */
#include "launcher/VersionInfo.h"

#include "launcher/UpdateSignature.h"

#include <QFile>
#include <QRegularExpression>
#include <QVersionNumber>
#include <optional>

namespace {

// Digits and dots only, each dot between two numbers.
std::optional<QVersionNumber> WholeVersion(const QString& text)
{
    // fromString alone would take the leading numbers of "2.0beta" as 2.0, so the whole text is
    // matched first.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return QVersionNumber::fromString(text);
}

QList<QByteArray> LinesOf(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file that ends in a line feed yields one last empty line, which ends the parsing
    // harmlessly for want of a colon.
    QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace

void VersionInfo::ParseRemoteVersionDetails(const QString& filePath)
{
    for (const QByteArray& line : LinesOf(filePath)) {
        const QString text = QString::fromUtf8(line);
        // Only the first colon separates, so a value may contain more of them.
        const qsizetype colon = text.indexOf(u':');
        if (colon < 0)
            return;
        const QString key = text.left(colon).trimmed();
        const QString value = text.mid(colon + 1).trimmed();
        QString* field = nullptr;
        if (key.compare(QStringLiteral("Version"), Qt::CaseInsensitive) == 0)
            field = &RemoteVersion;
        else if (key.compare(QStringLiteral("Hash"), Qt::CaseInsensitive) == 0)
            field = &HashKey;
        else if (key.compare(QStringLiteral("FileName"), Qt::CaseInsensitive) == 0)
            field = &AppFileName;
        else if (key.compare(QStringLiteral("Signature"), Qt::CaseInsensitive) == 0)
            field = &Signature;
        else
            return;
        *field = value;
    }
}

bool VersionInfo::IsRemoteVersionNewer() const
{
    const auto remote = WholeVersion(RemoteVersion);
    if (!remote)
        return false;
    const QString localText = LocalVersion.trimmed();
    const auto local = localText.isEmpty() ? QVersionNumber(0) : WholeVersion(localText);
    // Normalizing drops trailing zeros; without it 2.0 would count as newer than 2. A local
    // version that is not a whole version number gives False.
    return local && remote->normalized() > local->normalized();
}

VersionInfo::Offer VersionInfo::RemoteOffer() const
{
    static const QRegularExpression md5Digest(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    if (!WholeVersion(RemoteVersion))
        return Offer::Unreadable;
    // Tested before the digest and file name, so a file that offers nothing newer may lack both
    // and still be NotNewer.
    if (!IsRemoteVersionNewer())
        return Offer::NotNewer;
    if (!md5Digest.match(HashKey).hasMatch() || AppFileName.isEmpty())
        return Offer::Unreadable;
    if (Signature.isEmpty())
        return Offer::Unsigned;
    return UpdateSignature::IsWellFormed(Signature) ? Offer::Newer : Offer::Unreadable;
}

bool VersionInfo::IsVersionUploadOK(const QString& filePath)
{
    for (const QByteArray& line : LinesOf(filePath)) {
        if (line.compare("success", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
