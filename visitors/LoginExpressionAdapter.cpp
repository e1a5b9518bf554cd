/*
 * Answers the questions a pass layout asks by field name. The name, put in capitals, is looked up
 * in one shared table of functions, and the function found draws on the bound visit, the visitor's
 * or host's open record, the swipe code builder or the program-wide state. Init must come first,
 * and PrepareForUse before a question that reads a record column. FinishedForWhile drops the
 * records but keeps the visit, so PrepareForUse can open them again.
 */
#include "visitors/LoginExpressionAdapter.h"

#include "database/EventData.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "foundation/LbxError.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"
#include "visitors/SwipeControl.h"
#include "visitors/VisitorTypeTable.h"

#include <QHash>
#include <functional>

namespace {

using Answer = std::function<Variant(LoginExpressionAdapter&)>;

// The transaction number that a visit shows before it is recorded.
constexpr qint32 UnrecordedTransactionNumber = 123456;

QString ShortDate(double serial)
{
    return LbxBAS::FormatShortDate(serial);
}

QString ShortTime(double serial)
{
    return LbxBAS::FormatShortTime(serial);
}

// Serves the four column accessors. With asText a Null becomes an empty text, so the name
// functions get a plain text to split; without it the stored type and a Null reach the caller as
// they are.
Variant FromRecord(const std::shared_ptr<RecordSet>& record, const QString& column, bool asText)
{
    // A record set without a row counts the same as one never opened, so a visitor or host that
    // was not found shows up here, at the first column asked for, with the column named in the
    // error.
    if (!record || record->AtEnd())
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("No record is open for the pass field ") + column);
    const Variant value = record->Field(column);
    if (!asText)
        return value;
    return value.IsNull() ? QString() : value.ToText();
}

// "99" and the number with at least eight digits, a minus sign in front of a negative one.
QString SwipeNumber(qint32 number)
{
    // Widened to 64 bits before qAbs because the lowest qint32 has no positive counterpart in 32
    // bits. The padding never cuts: 42 gives 9900000042, -1 gives 99-00000001, and a nine-digit
    // number keeps all nine digits.
    const QString digits = QString::number(qAbs(static_cast<qint64>(number))).rightJustified(8, u'0');
    return QStringLiteral("99") + (number < 0 ? QStringLiteral("-") : QString()) + digits;
}

// The table is built at the first call and then shared by every adapter. That works because each
// function receives the adapter as its argument and captures none. The keys must be written in
// capitals, since the look-up capitalises the name it is given.
const QHash<QString, Answer>& PassFields()
{
    using A = LoginExpressionAdapter&;
    static const QHash<QString, Answer> fields = [] {
        QHash<QString, Answer> table{
            {"NAME", [](A a) { return Variant(LbxBAS::FormatPersonName(a.VisitorText("Name").ToText())); }},
            {"SURNAME", [](A a) { return Variant(LbxBAS::ExtractSurname(a.VisitorText("Name").ToText())); }},
            {"FORENAME", [](A a) { return Variant(LbxBAS::ExtractForename(a.VisitorText("Name").ToText())); }},
            {"STAFFNAME", [](A a) { return Variant(LbxBAS::FormatPersonName(a.HostText("Name").ToText())); }},
            {"STAFFSURNAME", [](A a) { return Variant(LbxBAS::ExtractSurname(a.HostText("Name").ToText())); }},
            {"STAFFFORENAME", [](A a) { return Variant(LbxBAS::ExtractForename(a.HostText("Name").ToText())); }},
            {"LOGINTIME", [](A a) { return Variant(ShortTime(a.Visit().Login)); }},
            {"LOGINDATE", [](A a) { return Variant(ShortDate(a.Visit().Login)); }},
            {"LOGIN", [](A a) { return Variant::FromDate(a.Visit().Login); }},
            {"LOGOUTTIME", [](A a) { return Variant(ShortTime(a.Visit().Logout)); }},
            {"LOGOUTDATE", [](A a) { return Variant(ShortDate(a.Visit().Logout)); }},
            {"LOGOUT", [](A a) { return Variant::FromDate(a.Visit().Logout); }},
            {"EXPIRYDATE", [](A a) { return Variant(ShortDate(a.Expires())); }},
            {"EXPIRY", [](A a) { return Variant::FromDate(a.Expires()); }},
            {"LOGINCOMMENT", [](A a) { return Variant(a.Visit().Comments); }},
            {"VISITORTYPE",
             [](A a) {
                 return Variant(
                     VisitorTypeTable::Program().CopyFor(static_cast<qint16>(a.Visit().Visitor.TypeId)).Name);
             }},
            {"SITE", [](A a) { return Variant(a.Visit().SiteIn ? a.Visit().SiteIn->Name : QString()); }},
            {"USER", [](A) { return Variant(LobbrixState::Program().OperatorName); }},
            {"TRANSACTIONNUMBER",
             [](A a) {
                 // Only the id -1 is replaced here, so a pass drawn before the visit is recorded
                 // shows 123456. The swipe fields use the id as it stands.
                 const qint32 id = a.Visit().EventId;
                 return Variant(id == -1 ? UnrecordedTransactionNumber : id);
             }},
            {"SWIPE", [](A a) { return Variant(SwipeNumber(a.Visit().EventId)); }},
            {"USER1", [](A a) { return a.VisitorValue("User1"); }},
            {"USER2", [](A a) { return a.HostValue("User2"); }},
            {"STAFFSWIPE",
             [](A a) {
                 return Variant(SwipeControl::MakeSwipeCode(SwipeControl::StaffCode, a.Visit().Staff.StaffId));
             }},
            {"VISITORSWIPE",
             [](A a) {
                 return Variant(SwipeControl::MakeSwipeCode(SwipeControl::VisitorCode, a.Visit().Visitor.VisitorId));
             }},
            {"TRANSACTIONSWIPE",
             [](A a) { return Variant(SwipeControl::MakeSwipeCode(SwipeControl::VisitCode, a.Visit().EventId)); }},
            {"LOCATION", [](A a) { return a.Location(); }},
        };
        // Fields that are one text column of the visitor's or the host's record.
        const std::pair<const char*, const char*> visitorColumns[] = {
            {"COMPANY", "Company"},   {"CARREG", "CarReg"},     {"ADDRESS1", "Address1"}, {"ADDRESS2", "Address2"},
            {"ADDRESS3", "Address3"}, {"TOWN", "Town"},         {"POSTCODE", "PostCode"}, {"TEL", "Tel"},
            {"FAX", "Fax"},           {"EMAIL", "Email"},       {"MOBILE", "Mobile"},     {"CARCOLOUR", "CarColour"},
            {"CARMAKE", "CarMake"},   {"CARMODEL", "CarModel"}, {"COMMENTS", "Comments"}};
        // Each function captures its own QString of the column name, converted once here, so an
        // answer does not depend on this local array. A new plain text column of the visitor needs
        // only another pair above.
        for (const auto& [field, column] : visitorColumns)
            table.insert(QString::fromLatin1(field),
                         [column = QString::fromLatin1(column)](A a) { return a.VisitorText(column); });
        const std::pair<const char*, const char*> hostColumns[] = {{"STAFFDEPT", "Dept"},
                                                                   {"STAFFTEL", "Tel"},
                                                                   {"STAFFEMAIL", "Email"},
                                                                   {"STAFFLOCATION", "Location"},
                                                                   {"STAFFALTCONTACT", "AltContact"},
                                                                   {"STAFFCOMMENTS", "Comments"}};
        // The same column name can stand in both lists, because the accessor decides the record:
        // TEL reads Tel from the visitor, STAFFTEL reads Tel from the host.
        for (const auto& [field, column] : hostColumns)
            table.insert(QString::fromLatin1(field),
                         [column = QString::fromLatin1(column)](A a) { return a.HostText(column); });
        return table;
    }();
    return fields;
}

} // namespace

// Only the addresses are kept, so the visit and the picture must live as long as the adapter is
// asked about them. Records opened for an earlier visit are not closed here; FinishedForWhile does
// that.
void LoginExpressionAdapter::Init(EventData& visit, QorImage* picture)
{
    m_visit = &visit;
    m_picture = picture;
    m_admin.Init(LbxDatabase::Instance());
}

// Which records are opened depends on the visit's visitor and host at this moment; a later change
// of either needs another call. The results are not tested here, as FromRecord does so when a
// column is asked for. Throws when Init has not run.
void LoginExpressionAdapter::PrepareForUse()
{
    m_visitorRecord = Visit().Visitor.OpenReadOnly();
    m_hostRecord = Visit().Staff.OpenReadOnly();
}

// Dropping the pointers after closing makes a second call harmless, and a later column question
// throws instead of reading a closed record.
void LoginExpressionAdapter::FinishedForWhile()
{
    for (std::shared_ptr<RecordSet>* record : {&m_visitorRecord, &m_hostRecord}) {
        if (*record)
            (*record)->Close();
        record->reset();
    }
}

// The function found may throw, as FromRecord and Visit do; nothing here catches it, so the error
// goes on to the caller.
Variant LoginExpressionAdapter::ExpressionAdapter_GetVariableValue(const QString& name)
{
    const auto found = PassFields().constFind(name.toUpper());
    return found == PassFields().constEnd() ? Variant() : (*found)(*this);
}

// The answer for the visitor's photo is also null when Init was given no picture.
QorImage* LoginExpressionAdapter::ExpressionAdapter_GetImageControl(const QString& name)
{
    const QString field = name.toUpper();
    return field.isEmpty() || field == QStringLiteral("VISITOR") ? m_picture : nullptr;
}

Variant LoginExpressionAdapter::VisitorText(const QString& column) const
{
    return FromRecord(m_visitorRecord, column, true);
}

Variant LoginExpressionAdapter::HostText(const QString& column) const
{
    return FromRecord(m_hostRecord, column, true);
}

// Used where a field hands on the stored value itself, as USER1 does, rather than its text.
Variant LoginExpressionAdapter::VisitorValue(const QString& column) const
{
    return FromRecord(m_visitorRecord, column, false);
}

Variant LoginExpressionAdapter::HostValue(const QString& column) const
{
    return FromRecord(m_hostRecord, column, false);
}

// The table's functions and PrepareForUse reach the visit through this check, so a question before
// Init ends in an LbxError rather than a null pointer.
const EventData& LoginExpressionAdapter::Visit() const
{
    if (!m_visit)
        throw LbxError(LbxError::ObjectNotSet, QStringLiteral("The pass fields have no visit"));
    return *m_visit;
}

// The test is whether a preview expiry was given, not its value, so a given 0 still wins over the
// visit's own.
double LoginExpressionAdapter::Expires() const
{
    return m_previewExpiry ? *m_previewExpiry : Visit().Expires;
}

// Before the start-up is complete the admin database is not asked at all.
Variant LoginExpressionAdapter::Location()
{
    if (!LobbrixState::Program().StartupComplete)
        return Variant();
    return m_admin.GetAdminString(QStringLiteral("CompanyName"), QStringLiteral("Unknown"));
}
