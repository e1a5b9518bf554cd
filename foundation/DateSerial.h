// Dates as the system stores them: whole days since 30 December 1899, with the time of day as
// the fraction. Before day 0 the fraction still counts forward from midnight, so -1.25 is
// 29 December 1899 at 06:00 (the day part is the whole part, the time its absolute fraction).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace DateSerial {

inline constexpr double MillisecondsPerDay = 86400000.0;
// The Julian day of day 0, 30 December 1899.
inline constexpr qint64 EpochJulianDay = 2415019;

QDate Epoch();

double FromDate(const QDate& date);
double FromTime(const QTime& time);
double FromDateTime(const QDateTime& dateTime);
double FromDateAndTime(const QDate& date, const QTime& time);
// The same serial from the day's number since the epoch and the milliseconds of its time of day
// (0 to 86,399,999), without a QDate or QTime.
double FromDayAndTime(qint64 day, int milliseconds);
// A wall-clock moment given as whole seconds since 1 January 1970 00:00 of that wall clock.
double FromLocalSeconds(qint64 seconds);

// The day part (whole days, toward zero) and the time of day of a serial.
qint64 DayPart(double serial);
QDate ToDate(double serial);
QTime ToTime(double serial);
QDateTime ToDateTime(double serial);

// A serial for the calendar day of the given serial, time dropped.
double DropTime(double serial);

// Whether a serial lies in the range that dates may take (years 100 to 9999).
bool IsValidSerial(double serial);

} // namespace DateSerial
