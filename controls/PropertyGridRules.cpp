/*
 * Turns row values into the texts the grid shows and turns editor texts back into values, without
 * keeping any state. Most row types are shown by GeneralText, while date rows first try to read
 * their value as a date serial and yes/no rows go through IsTrue. On the way back EditedValue
 * gives the value to store or nothing, and IsChange compares old and new by their general texts.
 * An LbxError from a conversion inside IsTrue or AsSerial ends there, as false or as no date.
 */
#include "controls/PropertyGridRules.h"

#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/RegionalSettings.h"

#include <QStringList>
#include <cmath>

namespace PropertyGridRules {

QString GeneralText(const Variant& value)
{
    if (value.IsNull() || value.IsObject() || value.IsArray()) {
        return QString();
    }
    return value.ToText();
}

bool IsTrue(const Variant& value)
{
    // ToBoolean throws for a value that cannot be read as a truth value; the cell then shows No.
    try {
        return !value.IsNull() && value.ToBoolean();
    } catch (const LbxError&) {
        return false;
    }
}

std::optional<Variant> EditedValue(FieldType type, const QString& editorText)
{
    switch (type) {
    case FieldType::Text:
    case FieldType::List:
    case FieldType::Memo:
    case FieldType::Dir:
    case FieldType::File:
        return Variant(editorText);
    case FieldType::Date:
        if (const auto serial = RegionalSettings::ParseDate(editorText)) {
            return Variant::FromDate(*serial);
        }
        return std::nullopt;
    case FieldType::Int:
        if (const auto number = RegionalSettings::ParseNumber(editorText)) {
            return Variant(std::floor(*number));
        }
        return std::nullopt;
    case FieldType::YesNo:
    case FieldType::Info:
    case FieldType::Custom:
        break;
    }
    return std::nullopt;
}

bool IsChange(const Variant& oldValue, const Variant& newValue)
{
    // Values of different types with the same text are no change, and null equals the empty text.
    return GeneralText(oldValue) != GeneralText(newValue);
}

QString ShortDate(double serial)
{
    return RegionalSettings::Current().toString(DateSerial::ToDate(serial), RegionalSettings::ShortDateFormat());
}

namespace {

// The value as a date serial, when it is a date, a number or a text that reads as either.
std::optional<double> AsSerial(const Variant& value)
{
    // Values with nothing in them give no date, without being put to the tests below.
    if (value.IsEmpty() || value.IsNull() || (value.IsString() && value.Text().isEmpty())) {
        return std::nullopt;
    }
    try {
        if (value.PassesDateTest()) {
            return value.ToDate();
        }
        if (value.PassesNumberTest()) {
            return value.ToDouble();
        }
    } catch (const LbxError&) {
    }
    return std::nullopt;
}

} // namespace

QString CellText(const GridRow& row)
{
    switch (row.Type) {
    case FieldType::Date: {
        const auto serial = AsSerial(row.Value);
        // Zero, the value ClearedValue gives a date row, shows as a blank cell, and so does a
        // negative serial.
        return serial && *serial > 0 && DateSerial::IsValidSerial(*serial) ? ShortDate(*serial) : QString();
    }
    case FieldType::YesNo:
        return IsTrue(row.Value) ? QStringLiteral("Yes") : QStringLiteral("No");
    case FieldType::Memo:
        return QString();
    default:
        return GeneralText(row.Value);
    }
}

QString EditorText(const GridRow& row)
{
    if (row.Type != FieldType::Date) {
        return GeneralText(row.Value);
    }
    const auto serial = AsSerial(row.Value);
    if (!serial) {
        // A text that is no date is shown as it is.
        return row.Value.IsString() ? row.Value.Text() : QString();
    }
    // Zero opens an empty editor, matching the blank cell of a cleared date row.
    return *serial != 0 && DateSerial::IsValidSerial(*serial) ? ShortDate(*serial) : QString();
}

bool DateEditorAccepts(QChar character)
{
    // Plus and minus are not among them, so the caller can use them to step the date without their
    // being typed.
    return character == QLatin1Char('/') || character == QLatin1Char('\b') ||
           (character >= QLatin1Char('0') && character <= QLatin1Char('9'));
}

std::optional<QString> ShiftDate(const QString& text, int days)
{
    const auto serial = RegionalSettings::ParseDate(text);
    if (!serial) {
        return std::nullopt;
    }
    return Variant::FromDate(*serial + days).ToText();
}

Variant ClearedValue(FieldType type)
{
    switch (type) {
    case FieldType::Date:
    case FieldType::Int:
        return Variant(qint32{0});
    case FieldType::YesNo:
        return Variant(false);
    case FieldType::List:
        return Variant(qint32{-1});
    default:
        return Variant(QString());
    }
}

QString FileDialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Each step takes a description and its pattern together, so a last description without a
    // pattern is dropped. "Text|*.txt; *.md|All|*.*" becomes "Text (*.txt *.md);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) {
                pattern = QStringLiteral("*");
            }
        }
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace PropertyGridRules
