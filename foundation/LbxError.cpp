/*
 * Builds the exception from a number and a text, and supplies the fixed English texts. The
 * constructor that takes only a code looks its text up in the switch and delegates to the
 * two-argument one, so both ways in set what(), the number and the QString copy alike.
 */
#include "foundation/LbxError.h"

LbxError::LbxError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

LbxError::LbxError(Code code) : LbxError(code, StandardDescription(code))
{
}

// Accepts any int, not just a Code: a number without a case, such as 1000, gets the general text
// of the default branch.
QString LbxError::StandardDescription(int number)
{
    switch (number) {
    case InvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case Overflow:
        return QStringLiteral("Overflow");
    case OutOfMemory:
        return QStringLiteral("Out of memory");
    case SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case DivisionByZero:
        return QStringLiteral("Division by zero");
    case TypeMismatch:
        return QStringLiteral("Type mismatch");
    case FileNotFound:
        return QStringLiteral("File not found");
    case PathNotFound:
        return QStringLiteral("Path not found");
    case ObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case InvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    case ObjectRequired:
        return QStringLiteral("Object required");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}
