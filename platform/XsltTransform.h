// Turning an XML document into another text by an XSLT style sheet file (libxslt). The sheet may
// read nothing from the network and may write no file and make no folder; the document is parsed
// without network access or entity substitution, as XmlDocument parses untrusted text.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Xslt {

struct Result
{
    // The transformed text in the encoding the sheet's xsl:output names; empty on failure.
    std::optional<QByteArray> text;
    // Why there is no text: the sheet or the document did not load, or the transform failed.
    QString error;
};

Result Transform(const QByteArray& document, const QString& sheetPath);

} // namespace Xslt
