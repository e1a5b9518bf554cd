#include "foundation/Variant.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

#include <cfenv>
#include <cmath>
#include <limits>

VariantObject::~VariantObject() = default;

namespace {
// A currency amount with up to four decimals and no trailing zeros, exact to the unit.
QString CurrencyText(qint64 units)
{
    const bool negative = units < 0;
    // The negation is done on the unsigned value because the magnitude of the lowest qint64 does
    // not fit a qint64.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
    QString text = QString::number(magnitude / 10000);
    // The padding to four digits keeps the place value: 50 units give "0050", cut to "005", hence
    // 0.005 and not 0.5. A fraction of 0 is cut away completely, and the decimal point goes with
    // it.
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QChar(u'0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += RegionalSettings::Current().decimalPoint() + fraction;
    return negative ? u'-' + text : text;
}
} // namespace

Variant::Variant(VariantType type, Storage storage) : m_type(type), m_storage(std::move(storage))
{
}

Variant::Variant(bool value) : Variant(VariantType::Boolean, value)
{
}

Variant::Variant(qint16 value) : Variant(VariantType::Integer, static_cast<qint64>(value))
{
}

Variant::Variant(qint32 value) : Variant(VariantType::Long, static_cast<qint64>(value))
{
}

Variant::Variant(float value) : Variant(VariantType::Single, static_cast<double>(value))
{
}

Variant::Variant(double value) : Variant(VariantType::Double, value)
{
}

Variant::Variant(const QString& text) : Variant(VariantType::String, text)
{
}

Variant::Variant(const char* text) : Variant(VariantType::String, QString::fromUtf8(text))
{
}

Variant::Variant(std::shared_ptr<VariantObject> object) : Variant(VariantType::Object, std::move(object))
{
}

Variant Variant::Null()
{
    return Variant(VariantType::Null, std::monostate{});
}

Variant Variant::FromDate(double serial)
{
    return Variant(VariantType::Date, serial);
}

Variant Variant::FromCurrencyUnits(qint64 tenThousandths)
{
    return Variant(VariantType::Currency, tenThousandths);
}

Variant Variant::FromCurrency(double amount)
{
    const double units = RoundHalfEven(amount * 10000.0);
    // The limit lies just below the largest qint64, so the cast that follows cannot overflow. The
    // finite test also stops a NaN, which would pass the comparison.
    if (!std::isfinite(units) || std::fabs(units) > 9.2233720368547e18)
        throw LbxError(LbxError::Overflow);
    return FromCurrencyUnits(static_cast<qint64>(units));
}

Variant Variant::FromArray(QList<Variant> items)
{
    // The list is shared and constant, so copies of the variant refer to the same items and none
    // can alter them for the others.
    return Variant(VariantType::Array, std::make_shared<const QList<Variant>>(std::move(items)));
}

QList<Variant> Variant::Array() const
{
    const auto* items = std::get_if<std::shared_ptr<const QList<Variant>>>(&m_storage);
    return items && *items ? **items : QList<Variant>();
}

Variant Variant::Error(int number, const QString& message)
{
    return Variant(VariantType::Error, ErrorValue{number, message});
}

bool Variant::IsNumeric() const
{
    switch (m_type) {
    case VariantType::Integer:
    case VariantType::Long:
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency:
        return true;
    default:
        return false;
    }
}

bool Variant::PassesNumberTest() const
{
    switch (m_type) {
    case VariantType::Empty:
    case VariantType::Boolean:
        return true;
    case VariantType::String:
        return RegionalSettings::ParseNumber(Text()).has_value();
    default:
        return IsNumeric();
    }
}

// Numbers fail this test although ToDate accepts them as serials when they are in range.
bool Variant::PassesDateTest() const
{
    if (m_type == VariantType::Date)
        return true;
    if (m_type == VariantType::String)
        return RegionalSettings::ParseDate(Text()).has_value();
    return false;
}

const QString& Variant::Text() const
{
    // The empty text is static because the method returns a reference, which must outlive the call
    // when the value is not a text.
    static const QString empty;
    const QString* text = std::get_if<QString>(&m_storage);
    return text ? *text : empty;
}

std::shared_ptr<VariantObject> Variant::Object() const
{
    const auto* object = std::get_if<std::shared_ptr<VariantObject>>(&m_storage);
    return object ? *object : nullptr;
}

int Variant::ErrorNumber() const
{
    const auto* error = std::get_if<ErrorValue>(&m_storage);
    // 0 stands for a value that is not an error, so callers that must tell it from an error
    // numbered 0 check the type first.
    return error ? error->number : 0;
}

QString Variant::ErrorMessage() const
{
    const auto* error = std::get_if<ErrorValue>(&m_storage);
    if (!error)
        return QString();
    return error->message.isEmpty() ? LbxError::StandardDescription(error->number) : error->message;
}

double Variant::NumericValue() const
{
    switch (m_type) {
    case VariantType::Boolean:
        return std::get<bool>(m_storage) ? -1.0 : 0.0;
    case VariantType::Integer:
    case VariantType::Long:
        return static_cast<double>(std::get<qint64>(m_storage));
    case VariantType::Currency:
        return static_cast<double>(std::get<qint64>(m_storage)) / 10000.0;
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Date:
        return std::get<double>(m_storage);
    default:
        return 0.0;
    }
}

QString Variant::ToText() const
{
    switch (m_type) {
    case VariantType::Empty:
        return QString();
    case VariantType::Null:
        throw LbxError(LbxError::InvalidUseOfNull);
    case VariantType::Boolean:
        // The words are fixed, whatever the regional settings, and ToBoolean reads the same two
        // back.
        return std::get<bool>(m_storage) ? QStringLiteral("True") : QStringLiteral("False");
    case VariantType::Integer:
    case VariantType::Long:
        return QString::number(std::get<qint64>(m_storage));
    case VariantType::Single:
        return RegionalSettings::FormatNumber(std::get<double>(m_storage), 7);
    case VariantType::Double:
        return RegionalSettings::FormatNumber(std::get<double>(m_storage), 15);
    case VariantType::Currency:
        return CurrencyText(std::get<qint64>(m_storage));
    case VariantType::Date:
        return RegionalSettings::FormatDate(std::get<double>(m_storage));
    case VariantType::String:
        return Text();
    case VariantType::Error:
        return QStringLiteral("Error %1").arg(ErrorNumber());
    case VariantType::Object:
    case VariantType::Array:
        throw LbxError(LbxError::TypeMismatch);
    }
    // The switch names all the types and has no default, so a compiler can warn when a new type is
    // left out.
    return QString();
}

double Variant::ToDouble() const
{
    switch (m_type) {
    case VariantType::Empty:
        return 0.0;
    case VariantType::Null:
        throw LbxError(LbxError::InvalidUseOfNull);
    case VariantType::String: {
        const std::optional<double> number = RegionalSettings::ParseNumber(Text());
        if (!number)
            throw LbxError(LbxError::TypeMismatch);
        return *number;
    }
    case VariantType::Error:
    case VariantType::Object:
    case VariantType::Array:
        throw LbxError(LbxError::TypeMismatch);
    default:
        return NumericValue();
    }
}

qint32 Variant::ToLong() const
{
    // A stored whole number came from 16 or 32 bits, so it fits without a check.
    if (m_type == VariantType::Integer || m_type == VariantType::Long)
        return static_cast<qint32>(std::get<qint64>(m_storage));
    const double rounded = RoundHalfEven(ToDouble());
    // The range is tested after rounding: 2147483647.5 rounds to the even 2147483648 and
    // overflows. The negated form makes a NaN throw too, since its comparisons are false.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw LbxError(LbxError::Overflow);
    return static_cast<qint32>(rounded);
}

qint16 Variant::ToInteger() const
{
    // Whole numbers skip the rounding but not the range check, because a Long such as 40000 does
    // not fit 16 bits.
    const double rounded = m_type == VariantType::Integer || m_type == VariantType::Long
                               ? static_cast<double>(std::get<qint64>(m_storage))
                               : RoundHalfEven(ToDouble());
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        throw LbxError(LbxError::Overflow);
    return static_cast<qint16>(rounded);
}

qint64 Variant::ToCurrencyUnits() const
{
    // The units are returned directly, since a double cannot hold whole numbers beyond 2^53
    // exactly.
    if (m_type == VariantType::Currency)
        return std::get<qint64>(m_storage);
    // FromCurrency gives a Currency value, so the second call ends in the branch above. It also
    // brings the rounding and the overflow check.
    return FromCurrency(ToDouble()).ToCurrencyUnits();
}

double Variant::ToDate() const
{
    switch (m_type) {
    case VariantType::Date:
        return std::get<double>(m_storage);
    case VariantType::Null:
        throw LbxError(LbxError::InvalidUseOfNull);
    case VariantType::String: {
        const std::optional<double> serial = RegionalSettings::ParseDate(Text());
        if (!serial)
            throw LbxError(LbxError::TypeMismatch);
        return *serial;
    }
    case VariantType::Empty:
    case VariantType::Boolean:
    case VariantType::Integer:
    case VariantType::Long:
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency: {
        // Empty gives serial 0 and True gives -1, so both are judged as day counts like any other
        // number.
        const double serial = NumericValue();
        if (!DateSerial::IsValidSerial(serial))
            throw LbxError(LbxError::Overflow);
        return serial;
    }
    default:
        throw LbxError(LbxError::TypeMismatch);
    }
}

bool Variant::ToBoolean() const
{
    switch (m_type) {
    case VariantType::Boolean:
        return std::get<bool>(m_storage);
    case VariantType::Null:
        throw LbxError(LbxError::InvalidUseOfNull);
    case VariantType::String: {
        const QString& text = Text();
        // The two words are tried before the number parser, which would otherwise decide alone
        // whether the text is a type mismatch.
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
        const std::optional<double> number = RegionalSettings::ParseNumber(text);
        if (!number)
            throw LbxError(LbxError::TypeMismatch);
        return *number != 0.0;
    }
    case VariantType::Error:
    case VariantType::Object:
    case VariantType::Array:
        throw LbxError(LbxError::TypeMismatch);
    default:
        // Empty becomes False through the 0 of NumericValue, and a date is True unless its serial
        // is 0.
        return NumericValue() != 0.0;
    }
}

double RoundHalfEven(double value)
{
    // nearbyint follows the rounding mode, which is round-to-nearest-even unless changed.
    const int previous = std::fegetround();
    // The rounding mode belongs to the calling thread's floating-point environment, so it is
    // changed only when needed and put back afterwards.
    if (previous != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    if (previous != FE_TONEAREST)
        std::fesetround(previous);
    return rounded;
}

// The order of the tests matters, as each one narrows what the later ones can meet. The relation
// is not transitive: the empty value equals both 0 and the empty text, but those two are not equal
// to each other.
bool VariantEquals(const Variant& a, const Variant& b)
{
    // Null is tested first, so that two nulls are unequal as well.
    if (a.IsNull() || b.IsNull())
        return false;
    // An array is unequal to everything, even to a copy of itself that shares the same items.
    if (a.IsArray() || b.IsArray())
        return false;
    if (a.IsObject() || b.IsObject())
        return a.IsObject() && b.IsObject() && a.Object() == b.Object();
    // Errors match by number alone; their messages may differ.
    if (a.IsError() || b.IsError())
        return a.IsError() && b.IsError() && a.ErrorNumber() == b.ErrorNumber();
    if (a.IsEmpty() && b.IsEmpty())
        return true;
    if (a.IsString() && b.IsString())
        return a.Text() == b.Text();
    // False also equals the empty value here, because its numeric value is 0.
    if (a.IsEmpty())
        return b.IsString() ? b.Text().isEmpty() : b.NumericValue() == 0.0;
    if (b.IsEmpty())
        return a.IsString() ? a.Text().isEmpty() : a.NumericValue() == 0.0;
    // Two texts were handled above, so at this point a text faces a number, date or truth value.
    // It is not parsed: "5" and 5 are unequal.
    if (a.IsString() || b.IsString())
        return false;
    // Different numeric types meet as doubles, so a currency of 1.5 equals a double of 1.5, and
    // True equals -1.
    return a.NumericValue() == b.NumericValue();
}

double LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipBlanks();
    // An "&" followed by another letter falls through to the decimal scan, which finds no digits
    // and gives 0.
    if (i + 1 < n && text[i] == u'&') {
        const QChar radixChar = text[i + 1].toUpper();
        const int radix = radixChar == u'H' ? 16 : radixChar == u'O' ? 8 : 0;
        if (radix != 0) {
            i += 2;
            QString digits;
            while (i < n) {
                const QChar upper = text[i].toUpper();
                const int value = (upper >= u'0' && upper <= u'9')   ? upper.unicode() - u'0'
                                  : (upper >= u'A' && upper <= u'F') ? 10 + (upper.unicode() - u'A')
                                                                     : -1;
                if (value < 0 || value >= radix)
                    break;
                digits += text[i];
                ++i;
            }
            if (digits.isEmpty())
                return 0.0;
            bool ok = false;
            // Only the last 8 hexadecimal or 11 octal digits count, enough to fill 32 bits; excess
            // leading digits are dropped.
            const qulonglong value = digits.right(radix == 16 ? 8 : 11).toULongLong(&ok, radix);
            if (!ok)
                return 0.0;
            // Up to 4 hexadecimal or 6 octal digits read as a signed 16-bit number, so "&HFFFF"
            // gives -1. With a fifth digit, "&H0FFFF" gives 65535.
            if (value <= 0xFFFF && digits.size() <= (radix == 16 ? 4 : 6))
                return static_cast<qint16>(static_cast<quint16>(value));
            return static_cast<qint32>(static_cast<quint32>(value));
        }
    }
    // The number is gathered without its blanks for the parser, so "1 2.5" reads as 12.5. A line
    // break inside it ends the scan, though leading ones are skipped.
    QByteArray plain;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        plain += static_cast<char>(text[i].unicode());
        ++i;
    }
    bool seenPoint = false;
    int digits = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            plain += static_cast<char>(c.unicode());
            ++digits;
        } else if (c == u'.' && !seenPoint) {
            plain += '.';
            seenPoint = true;
        } else if (c != u' ' && c != u'\t') {
            break;
        }
        ++i;
    }
    // A lone sign or point holds no digit and must not reach the parser.
    if (digits == 0)
        return 0.0;
    // "D" marks an exponent as "E" does and is passed on as "e": "1.5D+2" gives 150.
    if (i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += static_cast<char>(text[j++].unicode());
        int exponentDigits = 0;
        while (j < n && text[j] >= u'0' && text[j] <= u'9') {
            exponent += static_cast<char>(text[j++].unicode());
            ++exponentDigits;
        }
        // An exponent mark without digits is ignored, so "3E" reads as 3.
        if (exponentDigits > 0)
            plain += exponent;
    }
    return RegionalSettings::ParsePlainNumber(plain).value_or(0.0);
}
