// The error that foundation, expression and layout code raises to its caller: a number and a
// description, as the routines' failure handlers and the error logger expect them.
#pragma once

#include <QString>
#include <stdexcept>

class LbxError : public std::runtime_error
{
public:
    // The numbers callers test for; their descriptions are the standard texts.
    enum Code
    {
        InvalidCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        TypeMismatch = 13,
        FileNotFound = 53,
        PathNotFound = 76,
        ObjectNotSet = 91,
        InvalidUseOfNull = 94,
        ObjectRequired = 424,
    };

    LbxError(int number, const QString& description);
    explicit LbxError(Code code);

    int Number() const { return m_number; }
    QString Description() const { return m_description; }

    // The standard description of a code ("Type mismatch", "Overflow", ...).
    static QString StandardDescription(int number);

private:
    int m_number;
    QString m_description;
};
