// The hexadecimal literal of a text or byte array, and the presence probe of the support library.
// The literal is kept for code that wants its text form (an export file, a log); the database
// layer binds binary values as parameters and never builds SQL from this text.
#pragma once

#include "foundation/Variant.h"

#include <QByteArray>
#include <QString>

namespace LbxUtils {

// The support library's interface version as a 16-bit number (42), or empty when the library or
// its probe entry cannot be found. The library is looked for beside the program, then by name.
Variant ProbeSupportLibrary();

// "0x" and two upper-case hexadecimal digits per Windows-1252 code of the text; "''" (an empty
// SQL text) for null, the empty value and an empty text. Any other kind of value throws
// LbxError (type mismatch).
QString ToHexLiteral(const Variant& value);
// "0x" and two upper-case hexadecimal digits per byte; "''" for no bytes.
QString ToHexLiteral(const QByteArray& bytes);

} // namespace LbxUtils
