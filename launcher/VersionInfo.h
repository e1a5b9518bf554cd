// What Fennick knows about the installed and the published version: the local version, and the
// version, installer digest, installer name and signature read from the server's latest-version
// file; and the reading of the server's answer to a version report.
#pragma once

#include <QString>

class VersionInfo
{
public:
    QString LocalVersion;
    QString RemoteVersion;
    QString HashKey;     // the installer's MD5 digest in hexadecimal
    QString AppFileName; // the installer's name as the server gives it
    QString Signature;   // base64, the publisher's signature of the update (UpdateSignature.h)

    // What the server's latest-version file offers.
    enum class Offer
    {
        Unreadable, // not a version file: an HTML page, empty, cut short, a version that is no number
        NotNewer,
        Unsigned, // a newer version without the publisher's signature: never offered
        Newer     // a newer version with all it needs, to be offered
    };

    // Lines of "key: value"; keys Version, Hash, FileName and Signature in any case, blanks
    // around keys and values removed. The reading ends at a line without ":" or with another key,
    // keeping what was read before; a missing file sets nothing.
    void ParseRemoteVersionDetails(const QString& filePath);

    // The file read is a version file when its version is a whole version number; a newer one
    // must also carry the installer's digest (32 hexadecimal digits) and file name, and a
    // signature that is whole when it has one.
    Offer RemoteOffer() const;

    // True only when the remote version is a whole version number ("2.0", "1.10.3") greater than
    // the local one, compared part by part, so 2.0 is newer than 1.10 and nothing older is ever
    // offered. An empty local version (nothing installed) is older than every version.
    bool IsRemoteVersionNewer() const;

    // True when the file exists and one of its lines is exactly "success" in any case.
    static bool IsVersionUploadOK(const QString& filePath);
};
