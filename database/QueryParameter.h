// One input parameter of a stored-procedure call as DBQuery and LbxDatabase create it: the name
// the caller gave (it travels with the value, but parameters are bound by position), the type
// code and the declared size, and the value. The kinds and sizes are kept so that what callers
// rely on (a text declared with its maximum length, a NULL photo with size 1) stays visible.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <variant>

struct QueryParameter
{
    enum class Kind
    {
        Empty = 0,
        Integer = 3,
        Boolean = 11,
        Binary = 128,
        Date = 133,
        VarChar = 200,  // 8-bit text
        VarWChar = 202, // Unicode text
    };

    // Nothing (NULL), a whole number, a flag, a text, a date serial (days since 30 December 1899,
    // the time of day as the fraction) or bytes.
    struct Null
    {
        bool operator==(const Null&) const = default;
    };
    struct DateSerial
    {
        double value;
        bool operator==(const DateSerial&) const = default;
    };
    using Value = std::variant<Null, qint32, bool, QString, DateSerial, QByteArray>;

    QString name;
    Kind kind = Kind::Empty;
    qint32 size = 0;
    Value value;

    bool IsNull() const { return std::holds_alternative<Null>(value); }
};
