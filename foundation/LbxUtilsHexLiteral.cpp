/*
 * Looks up an optional library entry at run time, and turns texts and byte arrays into hexadecimal
 * literals. The Variant overload only sorts out the kinds of value and encodes the text; the byte
 * overload does the formatting, so "Ab" becomes 0x4162.
 */
#include "foundation/LbxUtilsHexLiteral.h"

#include "foundation/LbxError.h"
#include "foundation/SupportLibrary.h"
#include "foundation/Windows1252.h"

namespace {

const QString EmptyLiteral = QStringLiteral("''");

} // namespace

namespace LbxUtils {

Variant ProbeSupportLibrary()
{
    using Probe = int (*)();
    // The entry must really have the signature of Probe, since the cast cannot check it.
    if (const auto probe = reinterpret_cast<Probe>(SupportLibrary::Resolve("fnNorvale"))) {
        return Variant(static_cast<qint16>(probe()));
    }
    return Variant();
}

QString ToHexLiteral(const Variant& value)
{
    if (value.IsNull() || value.IsEmpty()) {
        return EmptyLiteral;
    }
    if (!value.IsString()) {
        throw LbxError(LbxError::TypeMismatch);
    }
    return ToHexLiteral(Windows1252::Encode(value.Text()));
}

QString ToHexLiteral(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return EmptyLiteral;
    }
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace LbxUtils
