/*
 * Turns a field name into text by trying four groups in turn: visitor columns, staff columns with
 * STAFF in front, the forms of a person's name, and a table of fixed and computed values. The
 * first match ends the search. Column fields ask an id source who is on the screen and go through
 * FieldOf, which keeps one record for the visitor and another for the member of staff. The sample
 * text travels along as the default, so it appears only when FieldOf has no record to read.
 */
#include "visitors/BrlDataExchange.h"

#include "database/LbxAdminDatabase.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/DateSerial.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"
#include "visitors/SwipeControl.h"

#include <QDate>
#include <QHash>

namespace {

// Today at the time of day, as a date serial.
double TodayAt(int hour, int minute, int second)
{
    // The date is read afresh at each call, so a program left running past midnight gives the new
    // day.
    return DateSerial::FromDateTime(QDateTime(QDate::currentDate(), QTime(hour, minute, second)));
}

// Used for the fields that show date and time together; the date-only and time-only fields go
// through the LbxBAS formatters instead.
QString DefaultText(double serial)
{
    return Variant::FromDate(serial).ToText();
}

// The made-up visitor's columns and the made-up member's (columns without one give "").
const QHash<QString, QString>& VisitorSamples()
{
    // Built on the first call and kept until the program ends, which is why a reference can be
    // returned. Address2 and Address3 have no entry, so value() gives "" for them.
    static const QHash<QString, QString> samples = {
        {QStringLiteral("Name"), QStringLiteral("Sample!Alex")},
        {QStringLiteral("Company"), QStringLiteral("Sample Trading Ltd")},
        {QStringLiteral("CarReg"), QStringLiteral("AB12 CDE")},
        {QStringLiteral("Address1"), QStringLiteral("1 High Street")},
        {QStringLiteral("Town"), QStringLiteral("Newtown")},
        {QStringLiteral("PostCode"), QStringLiteral("NT1 2AB")},
        {QStringLiteral("Tel"), QStringLiteral("01234 567890")},
        {QStringLiteral("Fax"), QStringLiteral("01234 567891")},
        {QStringLiteral("Email"), QStringLiteral("alex@sample.invalid")},
        {QStringLiteral("Mobile"), QStringLiteral("07700 900123")},
        {QStringLiteral("CarColour"), QStringLiteral("Blue")},
        {QStringLiteral("CarMake"), QStringLiteral("Ford")},
        {QStringLiteral("CarModel"), QStringLiteral("Focus")},
        {QStringLiteral("Comments"), QStringLiteral("Sample visitor")},
    };
    return samples;
}

const QHash<QString, QString>& StaffSamples()
{
    static const QHash<QString, QString> samples = {
        {QStringLiteral("Name"), QStringLiteral("Example!Sam")},
        {QStringLiteral("Dept"), QStringLiteral("Reception")},
        {QStringLiteral("Tel"), QStringLiteral("2345")},
        {QStringLiteral("Email"), QStringLiteral("sam@sample.invalid")},
        {QStringLiteral("Location"), QStringLiteral("Ground Floor")},
        {QStringLiteral("AltContact"), QStringLiteral("Front Desk")},
    };
    return samples;
}

} // namespace

// The id sources are only stored here and are called again for each column asked for, so a change
// of person on the screen is noticed at the next field.
BrlDataExchange::BrlDataExchange(IdSource visitorId, IdSource staffId)
    : m_visitorId(std::move(visitorId)), m_staffId(std::move(staffId))
{}

// Kept is the caller's cache and is changed here. With ids 7, 0, 7 in a row the record is opened
// once: 0 leaves it alone and the second 7 matches kept.id. With 7, 8, 7 it is opened three times,
// as only one record is held.
QString BrlDataExchange::FieldOf(Kept& kept, qint32 current, bool visitor, const QString& column,
                                 const QString& defaultText)
{
    // The record is read only when the screen shows another person; the one shown last answers
    // while nobody is shown.
    if (current != kept.id && current != 0) {
        kept.record = visitor ? LbxDatabase::Instance().OpenVisitorRecord(current)
                              : LbxDatabase::Instance().OpenStaffRecord(current);
        // The id is noted even when no record came back, so a person who can't be read gives the
        // default text without a new query for every field, until another id is shown.
        kept.id = current;
    }
    // The default stands in for a missing record, not for a missing value: once there is a row, an
    // empty column reads as "" and the sample is not used.
    if (kept.id == 0 || !kept.record || kept.record->AtEnd())
        return defaultText;
    const Variant value = kept.record->Field(column);
    // A Null column has no text: it reads as "".
    return value.IsNull() || value.IsEmpty() ? QString() : value.ToText();
}

QString BrlDataExchange::GetVisitorField(const QString& column, const QString& defaultText)
{
    // An id source that was not set counts as 0, nobody shown.
    return FieldOf(m_visitor, m_visitorId ? m_visitorId() : 0, true, column, defaultText);
}

QString BrlDataExchange::GetStaffField(const QString& column, const QString& defaultText)
{
    return FieldOf(m_staff, m_staffId ? m_staffId() : 0, false, column, defaultText);
}

// The name is compared in upper case throughout, so the keys in the names and fixed tables must be
// written in upper case, while the column lists keep the database's spelling and are raised for
// the comparison.
bool BrlDataExchange::GetFieldValue(const QString& name, QString& value)
{
    const QString field = name.toUpper();
    // Cleared before the search, so that a False answer never leaves the caller's earlier text in
    // place.
    value.clear();
    const auto visitorColumn = [&](const QString& column) {
        return GetVisitorField(column, VisitorSamples().value(column));
    };
    const auto staffColumn = [&](const QString& column) { return GetStaffField(column, StaffSamples().value(column)); };
    static const QStringList visitorColumns = {
        QStringLiteral("Company"),  QStringLiteral("CarReg"),   QStringLiteral("Address1"), QStringLiteral("Address2"),
        QStringLiteral("Address3"), QStringLiteral("Town"),     QStringLiteral("PostCode"), QStringLiteral("Tel"),
        QStringLiteral("Fax"),      QStringLiteral("Email"),    QStringLiteral("Mobile"),   QStringLiteral("CarColour"),
        QStringLiteral("CarMake"),  QStringLiteral("CarModel"), QStringLiteral("Comments")};
    static const QStringList staffColumns = {QStringLiteral("Dept"),       QStringLiteral("Tel"),
                                             QStringLiteral("Email"),      QStringLiteral("Location"),
                                             QStringLiteral("AltContact"), QStringLiteral("Comments")};
    for (const QString& column : visitorColumns) {
        if (field == column.toUpper()) {
            value = visitorColumn(column);
            return true;
        }
    }
    for (const QString& column : staffColumns) {
        // The prefix keeps apart columns that both lists have: "Tel" was already answered by the
        // visitor loop, while "StaffTel" becomes STAFFTEL and matches STAFF + TEL here. STAFFNAME
        // and STAFFSWIPE match no column and fall through to the tables below.
        if (field == QStringLiteral("STAFF") + column.toUpper()) {
            value = staffColumn(column);
            return true;
        }
    }
    using NameForm = QString (*)(const QString&);
    // Each row pairs a visitor field with its staff counterpart and the function that shapes the
    // text. All of them read the one column Name, and the sample names pass through the same
    // function as stored ones.
    const struct
    {
        const char* visitorField;
        const char* staffField;
        NameForm form;
    } names[] = {
        {"NAME", "STAFFNAME", &LbxBAS::FormatPersonName},
        {"SURNAME", "STAFFSURNAME", &LbxBAS::ExtractSurname},
        {"FORENAME", "STAFFFORENAME", &LbxBAS::ExtractForename},
    };
    for (const auto& n : names) {
        if (field == QLatin1String(n.visitorField)) {
            value = n.form(visitorColumn(QStringLiteral("Name")));
            return true;
        }
        if (field == QLatin1String(n.staffField)) {
            value = n.form(staffColumn(QStringLiteral("Name")));
            return true;
        }
    }
    const double now = DateSerial::FromDateTime(QDateTime::currentDateTime());
    // Not static, because LOGINDATE captures the current time of this call. The entries are
    // functions so that only the one asked for runs; otherwise each lookup would also read the
    // admin database for LOCATION.
    const QHash<QString, std::function<QString()>> fixed = {
        {QStringLiteral("LOGINTIME"), [] { return LbxBAS::FormatShortTime(TodayAt(9, 21, 13)); }},
        {QStringLiteral("LOGINDATE"), [now] { return LbxBAS::FormatShortDate(now); }},
        {QStringLiteral("LOGIN"), [] { return DefaultText(TodayAt(9, 21, 13)); }},
        {QStringLiteral("LOGOUTTIME"), [] { return LbxBAS::FormatShortTime(TodayAt(17, 1, 34)); }},
        {QStringLiteral("LOGOUTDATE"), [] { return LbxBAS::FormatShortDate(TodayAt(0, 0, 0)); }},
        {QStringLiteral("LOGOUT"), [] { return DefaultText(TodayAt(17, 1, 34)); }},
        {QStringLiteral("EXPIRYDATE"), [] { return LbxBAS::FormatShortDate(TodayAt(17, 30, 0)); }},
        {QStringLiteral("EXPIRY"), [] { return DefaultText(TodayAt(17, 30, 0)); }},
        {QStringLiteral("LOGINCOMMENT"), [] { return QStringLiteral("Meeting in room 2"); }},
        {QStringLiteral("VISITORTYPE"), [] { return QStringLiteral("Visitor"); }},
        {QStringLiteral("SITE"), [] { return LbxBAS::GetLocationName(LobbrixState::Program().SiteCode()); }},
        {QStringLiteral("USER"), [] { return LobbrixState::Program().OperatorName; }},
        {QStringLiteral("TRANSACTIONNUMBER"), [] { return QStringLiteral("123456"); }},
        {QStringLiteral("SWIPE"),
         [] { return QStringLiteral("99") + QStringLiteral("%1").arg(123456, 8, 10, QLatin1Char('0')); }},
        {QStringLiteral("USER1"), [] { return QStringLiteral("User1"); }},
        {QStringLiteral("USER2"), [] { return QStringLiteral("User2"); }},
        {QStringLiteral("STAFFSWIPE"), [] { return SwipeControl::MakeSwipeCode(1, 53); }},
        {QStringLiteral("VISITORSWIPE"), [] { return SwipeControl::MakeSwipeCode(2, 120); }},
        {QStringLiteral("TRANSACTIONSWIPE"), [] { return SwipeControl::MakeSwipeCode(3, 123456); }},
        {QStringLiteral("LOCATION"),
         [] {
             LbxAdminDatabase admin;
             admin.Init(LbxDatabase::Instance());
             return admin.GetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Unknown"));
         }},
    };
    const auto found = fixed.constFind(field);
    if (found == fixed.constEnd())
        return false;
    value = found.value()();
    return true;
}
