/*
 * Reads, saves and deletes visitor types through named database queries and works out how long a
 * visit of the type lasts. InitFromId fetches a row and hands it to InitFromRS, which fills the
 * fields that Save writes back. ValidFor is a code, not a number of days: ValidForFrom turns it
 * into days after the start, ExpiryFrom adds those to the date, and ValidityText words such a code
 * for display.
 */
#include "visitors/VisitorType.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/DateSerial.h"
#include "foundation/LbxError.h"
#include "foundation/UTILControls.h"

#include <QDateTime>

namespace {

bool FlagOf(const RecordSet& rs, const QString& column)
{
    return UTIL::FieldOrDefault(rs.Field(column), Variant(false)).ToBoolean();
}

} // namespace

void VisitorType::Copy(const VisitorType& source)
{
    Id = source.Id;
    Name = source.Name;
    ValidFor = source.ValidFor;
    ExcludeHolidays = source.ExcludeHolidays;
    PeriodCanVary = source.PeriodCanVary;
    DontAutoPrint = source.DontAutoPrint;
    CanAutoLogout = source.CanAutoLogout;
    CanAutoLogin = source.CanAutoLogin;
    CanAutoLoginAnyTime = source.CanAutoLoginAnyTime;
    m_filename = source.m_filename;
}

void VisitorType::InitFromId(qint16 id)
{
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("GetVisitorTypeById"), id);
    // InitFromRS ignores a null set, so without this check the old values would stay unnoticed and
    // Close would be called on null.
    if (!rs)
        throw LbxError(LbxError::ObjectNotSet);
    InitFromRS(rs.get());
    rs->Close();
}

// Reads the row the set stands on and does not move it, so a caller can walk through many types.
void VisitorType::InitFromRS(const RecordSet* rs)
{
    if (rs == nullptr)
        return;
    Id = rs->Field(QStringLiteral("Type")).ToInteger();
    Name = UTIL::FieldOrDefault(rs->Field(QStringLiteral("Name")), Variant(QStringLiteral("NoName"))).ToText();
    m_filename = UTIL::FieldOrDefault(rs->Field(QStringLiteral("LayoutFile")), Variant(QString())).ToText();
    ValidFor = UTIL::FieldOrDefault(rs->Field(QStringLiteral("DefaultPeriod")), Variant(qint16(1))).ToInteger();
    ExcludeHolidays = FlagOf(*rs, QStringLiteral("ExcludeHolidays"));
    DontAutoPrint = FlagOf(*rs, QStringLiteral("DontAutoPrint"));
    PeriodCanVary = FlagOf(*rs, QStringLiteral("PeriodCanVary"));
    CanAutoLogout = FlagOf(*rs, QStringLiteral("CanAutoLogout"));
    CanAutoLogin = FlagOf(*rs, QStringLiteral("CanAutoLogin"));
    CanAutoLoginAnyTime = FlagOf(*rs, QStringLiteral("CanAutoLoginAnyTime"));
}

void VisitorType::Delete(qint16 id) const
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("DeleteVisitorType"));
    // An id of -1 stands for the object's own Id.
    query.AddIntParameter(QStringLiteral("TypeId"), id == -1 ? Id : id);
    query.ExecuteQuery();
}

bool VisitorType::Save(qint16 id, std::optional<qint32> rowVersion)
{
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("CreateVisitorType"));
    query.AddIntParameter(QStringLiteral("Id"), id == -1 ? Id : id);
    query.AddStringParameter(QStringLiteral("Name"), Name, 32);
    query.AddStringParameter(QStringLiteral("LayoutFile"), m_filename, 1024);
    query.AddIntParameter(QStringLiteral("DefaultPeriod"), ValidFor);
    query.AddBooleanParameter(QStringLiteral("ExcludeHolidays"), ExcludeHolidays);
    query.AddBooleanParameter(QStringLiteral("PeriodCanVary"), PeriodCanVary);
    query.AddBooleanParameter(QStringLiteral("DontAutoPrint"), DontAutoPrint);
    query.AddBooleanParameter(QStringLiteral("CanAutoLogout"), CanAutoLogout);
    query.AddBooleanParameter(QStringLiteral("CanAutoLogin"), CanAutoLogin);
    query.AddBooleanParameter(QStringLiteral("CanAutoLoginAnyTime"), CanAutoLoginAnyTime);
    if (rowVersion)
        query.AddIntParameter(QStringLiteral("RowVersion"), *rowVersion);
    // The procedure answers from whichever of its statements saved the type.
    for (const std::shared_ptr<RecordSet>& rs : query.OpenQueryResultSets()) {
        // The first set with a row wins and its first column becomes the Id; with no row the Id
        // stays and the result is false.
        if (rs && !rs->AtEnd()) {
            Id = rs->Field(0).ToInteger();
            return true;
        }
    }
    return false;
}

qint16 VisitorType::ValidForFrom(double start) const
{
    const QDate date = DateSerial::ToDate(start);
    // Sunday = 1 to Saturday = 7.
    const int weekday = date.dayOfWeek() % 7 + 1;
    switch (ValidFor) {
    case 1:
        return 0;
    case 2:
        // Wednesday is 4, so 6 - 4 gives 2 days to Friday; Sunday is 1 and gives 5.
        if (weekday < 6)
            return static_cast<qint16>(6 - weekday);
        // Saturday runs on to the next Friday, 6 days off; Friday itself gives 0.
        return weekday == 7 ? 6 : 0;
    case 3:
        // Saturday gives 8 - 7 = 1, and a Sunday start ends the same day.
        return weekday > 1 ? static_cast<qint16>(8 - weekday) : 0;
    case 4:
        return static_cast<qint16>(date.daysInMonth() - date.day());
    case 5:
        return 365;
    default:
        // Codes from 6 count days after the start: 6 gives 1 and 10 gives 5; 0 and below give 0.
        return ValidFor > 5 ? static_cast<qint16>(ValidFor - 5) : 0;
    }
}

qint16 VisitorType::ValidForFromNow() const
{
    return ValidForFrom(DateSerial::FromDateTime(QDateTime::currentDateTime()));
}

double VisitorType::ExpiryFrom(double start) const
{
    // Whole days are added, so a fraction in the start is kept: 45000.5 and 2 days give 45002.5.
    return start + ValidForFrom(start);
}

QString VisitorType::ValidityText(qint16 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Today Only");
    case 2:
        return QStringLiteral("Until Friday");
    case 3:
        return QStringLiteral("Until Sunday");
    case 4:
        return QStringLiteral("Until End of Month");
    case 5:
        return QStringLiteral("Valid for one Year");
    default:
        // The start day counts here, so code 6 reads "2 Days" where ValidForFrom gives 1; the
        // labels run to "60 Days" at code 64.
        return code > 5 && code <= 64 ? QString::number(code - 4) + QStringLiteral(" Days") : QString();
    }
}
