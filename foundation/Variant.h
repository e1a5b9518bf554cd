// The variant value that records, lists, tag lists and expressions carry: empty, null, a truth
// value, a 16- or 32-bit whole number, a single or double, a currency amount, a date serial, a
// text, an error value or a shared object reference. Conversions follow the system's rules:
// whole numbers round halves to the even neighbour, dates count days from 30 December 1899, and
// texts are read and written by the regional settings.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

// Base of every object that a variant can refer to; identity is the pointer.
class VariantObject
{
public:
    virtual ~VariantObject();
};

enum class VariantType
{
    Empty,
    Null,
    Boolean,
    Integer, // 16-bit
    Long,    // 32-bit
    Single,
    Double,
    Currency,
    Date,
    String,
    Error,
    Object,
    Array // a zero-based list of values, as hosts receive the arguments of a call
};

class Variant
{
public:
    Variant() = default;
    Variant(bool value);
    Variant(qint16 value);
    Variant(qint32 value);
    Variant(float value);
    Variant(double value);
    Variant(const QString& text);
    Variant(const char* text);
    Variant(std::shared_ptr<VariantObject> object);

    static Variant Null();
    static Variant FromDate(double serial);
    // A currency amount, given in units of 1/10000.
    static Variant FromCurrencyUnits(qint64 tenThousandths);
    static Variant FromCurrency(double amount);
    static Variant Error(int number, const QString& message = QString());
    static Variant FromArray(QList<Variant> items);

    VariantType Type() const { return m_type; }
    bool IsEmpty() const { return m_type == VariantType::Empty; }
    bool IsNull() const { return m_type == VariantType::Null; }
    bool IsString() const { return m_type == VariantType::String; }
    bool IsObject() const { return m_type == VariantType::Object; }
    bool IsError() const { return m_type == VariantType::Error; }
    bool IsDate() const { return m_type == VariantType::Date; }
    bool IsArray() const { return m_type == VariantType::Array; }
    bool IsBoolean() const { return m_type == VariantType::Boolean; }
    // Whole numbers of 16 or 32 bits.
    bool IsWholeNumber() const { return m_type == VariantType::Integer || m_type == VariantType::Long; }
    // Numbers proper: whole, single, double and currency (not dates, not truth values).
    bool IsNumeric() const;

    // The number test: a number, a truth value, the empty value or a text that reads as a number.
    bool PassesNumberTest() const;
    // The date test: a date, or a text that reads as a date and/or time.
    bool PassesDateTest() const;

    // Conversions; each throws LbxError (type mismatch, overflow, invalid use of null).
    QString ToText() const;
    qint32 ToLong() const;
    qint16 ToInteger() const;
    double ToDouble() const;
    double ToDate() const;
    bool ToBoolean() const;
    qint64 ToCurrencyUnits() const;

    // Raw access for code that has checked the type.
    const QString& Text() const;
    std::shared_ptr<VariantObject> Object() const;
    // The items of an array value; empty for any other value.
    QList<Variant> Array() const;
    int ErrorNumber() const;
    // The message of an error value (its standard description when none was given).
    QString ErrorMessage() const;
    // For numbers, dates and truth values: the numeric value (True is -1).
    double NumericValue() const;

private:
    struct ErrorValue
    {
        int number;
        QString message;
    };
    using Storage =
        std::variant<std::monostate, bool, qint64, double, QString, std::shared_ptr<VariantObject>, ErrorValue,
                     std::shared_ptr<const QList<Variant>>>;

    Variant(VariantType type, Storage storage);

    VariantType m_type = VariantType::Empty;
    Storage m_storage;
};

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Equality as lists and look-ups use it: numbers (dates and truth values count as numbers)
// compare numerically, texts exactly, a number never equals a text, the empty value equals 0
// and the empty text, null equals nothing, objects by identity.
bool VariantEquals(const Variant& a, const Variant& b);

// The leading number of a text: digits, one ".", an exponent, skipping blanks, stopping at the
// first other character; "&H"/"&O" prefixes read hexadecimal/octal digits; 0 when none.
double LeadingNumber(const QString& text);
