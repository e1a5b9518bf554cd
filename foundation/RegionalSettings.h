// The one place where texts are read and written by the user's regional settings (decimal and
// thousands separators, date order, month names). Everything locale-dependent goes through here
// so that tests can pin a locale, and so that file formats can stay away from it.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace RegionalSettings {

// The locale in force: the system's, unless a test or the program has set another.
QLocale Current();
void SetCurrent(const QLocale& locale);
void ResetToSystem();

// The number test: blanks around, a sign, digits with the locale's decimal and thousands
// separators, an exponent, or a hexadecimal/octal number written "&H..." / "&O...".
std::optional<double> ParseNumber(const QString& text);

// The date test: a date, a time, or a date followed by a time, in the locale's day/month/year
// order or as ISO yyyy-mm-dd; month names in the locale's language or English. Returns a serial.
std::optional<double> ParseDate(const QString& text);

// A fractional number with up to 15 significant digits (7 for single precision) and the
// locale's decimal separator; whole values print without a fraction.
QString FormatNumber(double value, int significantDigits = 15);

// A date serial in the locale's short date form, followed by a blank and the long time form
// when the time of day is not zero; a serial whose day part is zero shows the time only.
QString FormatDate(double serial);

// Reads a number written in the C form ("-12.5e3"), whatever the process locale says;
// nullopt unless the whole text is one finite number.
std::optional<double> ParsePlainNumber(const QByteArray& text);

// The locale's short date and long time formats, widened to four-digit years and without
// a time-zone name.
QString ShortDateFormat();
QString LongTimeFormat();

} // namespace RegionalSettings
