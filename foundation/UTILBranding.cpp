/*
 * Keeps the branding name and web address in two module-wide texts that ReadOEMInfo fills and the
 * two getters return. Reading goes from bytes through Windows-1252 decoding to trimmed lines and
 * key-value pairs; the fallbacks and the address clean-up run once, after the last line. The
 * getters do not trigger a read, so ReadOEMInfo has to run before they can return the file's
 * values.
 */
#include "foundation/UTILBranding.h"

#include "foundation/LbxError.h"
#include "foundation/ProgramValues.h"
#include "foundation/UTILFiles.h"
#include "foundation/Windows1252.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The supplier's own name and address stand both before the file is read and for empty values.
const QString DefaultName = QStringLiteral("Qor");
const QString DefaultWebSite = QStringLiteral("http://www.qor.example");

// These copy the defaults during static initialisation, which follows the order of definition, so
// the defaults must stay above them.
QString g_name = DefaultName;
QString g_webSite = DefaultWebSite;

QString TrimSpaces(const QString& text)
{
    // Only space characters are removed; a tab at either end stays, unlike with QString::trimmed.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ') {
        ++start;
    }
    while (end > start && text.at(end - 1) == u' ') {
        --end;
    }
    return text.mid(start, end - start);
}

// "http://" in front unless the address has an http or https scheme; the scheme and the host in
// lower case, user name, path, query and fragment as written.
QString NormalisedWebAddress(const QString& address)
{
    QString scheme = QStringLiteral("http://");
    QString rest = address;
    for (const QString& known : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        if (address.startsWith(known, Qt::CaseInsensitive)) {
            // The match ignores case, but the lower-case constant is what is kept, and this is how
            // the scheme gets normalised.
            scheme = known;
            rest = address.mid(known.size());
        }
    }
    static const QRegularExpression endOfAuthority(QStringLiteral("[/?#]"));
    qsizetype authorityEnd = rest.indexOf(endOfAuthority);
    if (authorityEnd < 0) {
        authorityEnd = rest.size();
    }
    // Without an "@" lastIndexOf gives -1 and the host starts at 0. In "Me@HOST/Path" it starts at
    // 3 and ends at 7, so only "HOST" is lowered. Searching just the part before the path keeps an
    // "@" further on from counting.
    const qsizetype hostStart = rest.left(authorityEnd).lastIndexOf(u'@') + 1;
    return scheme + rest.left(hostStart) + rest.mid(hostStart, authorityEnd - hostStart).toLower() +
           rest.mid(authorityEnd);
}

} // namespace

namespace UTIL {

void ReadOEMInfo()
{
    // Resetting first means that a repeated call keeps nothing from an earlier file, and that the
    // defaults stand when reading throws.
    g_name = DefaultName;
    g_webSite = DefaultWebSite;
    const QString path = ProgramValues::ProgramFolder() + QStringLiteral("OEM.inf");
    if (!FileExists(path)) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw LbxError(75, QStringLiteral("Path/File access error: ") + path);
    }
    const QByteArray bytes = file.readAll();
    // readAll reports a failure only through the file's error state; its result alone could pass
    // for an empty or shorter file.
    if (file.error() != QFileDevice::NoError) {
        throw LbxError(75, QStringLiteral("Path/File access error: ") + path);
    }
    // "\r\n" comes first among the alternatives so that the pair counts as one break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = Windows1252::Decode(bytes).split(lineBreak);
    for (const QString& rawLine : lines) {
        const QString line = TrimSpaces(rawLine);
        // The first colon divides the line, so the value may contain further colons, as a web
        // address does.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 1) {
            continue;
        }
        const QString key = line.left(colon).toLower();
        if (key == QStringLiteral("oemname")) {
            g_name = TrimSpaces(line.mid(colon + 1));
        } else if (key == QStringLiteral("oemwebsite")) {
            g_webSite = TrimSpaces(line.mid(colon + 1));
        }
    }
    if (g_webSite.isEmpty()) {
        g_webSite = DefaultWebSite;
    }
    g_webSite = NormalisedWebAddress(g_webSite);
    if (g_name.isEmpty()) {
        g_name = DefaultName;
    }
}

QString OEMName()
{
    return g_name;
}

QString OEMWebSite()
{
    return g_webSite;
}

} // namespace UTIL
