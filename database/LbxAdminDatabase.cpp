/*
 * Reads and writes typed settings by token through LbxDatabase. Each getter goes through
 * FindToken, which runs one look-up procedure whatever the type, then takes the column of its own
 * type and falls back to the caller's default. Each setter builds a DBQuery on the save procedure
 * of its type and adds the token and the value before executing it. The database pointer is the
 * only state, so Init has to come before any read or write.
 */
#include "database/LbxAdminDatabase.h"

#include "database/LbxDatabase.h"
#include "foundation/LbxError.h"
#include "foundation/UTILControls.h"

namespace {

const QString TokenName = QStringLiteral("@Token");
const QString ValueName = QStringLiteral("@Value");
constexpr int TokenLength = 128;

} // namespace

LbxDatabase& LbxAdminDatabase::Database() const
{
    // The pointer is null until Init. FindToken calls this outside the error trap of LbxDatabase,
    // so a getter used too early throws to its caller instead of returning the default.
    if (m_database == nullptr)
        throw LbxError(LbxError::ObjectNotSet);
    return *m_database;
}

std::shared_ptr<RecordSet> LbxAdminDatabase::FindToken(const QString& token)
{
    std::shared_ptr<RecordSet> row =
        Database().CreateQueryString(QStringLiteral("GetAdminValueByToken"), token, TokenLength);
    // A failed look-up gives a null pointer and an unknown token gives a row set already at its
    // end. Both become null here, so the getters need a single test.
    return row && !row->AtEnd() ? row : nullptr;
}

bool LbxAdminDatabase::GetAdminBoolean(const QString& token, bool defaultValue)
{
    const std::shared_ptr<RecordSet> row = FindToken(token);
    if (!row)
        return defaultValue;
    // Comparing with 0 makes every non-zero value true, so 1 and -1 read the same.
    return UTIL::FieldOrDefault(row->Field(QStringLiteral("BooleanValue")), Variant(defaultValue)).ToDouble() != 0;
}

QString LbxAdminDatabase::GetAdminMemo(const QString& token, const QString& defaultValue)
{
    const std::shared_ptr<RecordSet> row = FindToken(token);
    if (!row)
        return defaultValue;
    return UTIL::FieldOrDefault(row->Field(QStringLiteral("MemoValue")), Variant(defaultValue)).ToText();
}

qint32 LbxAdminDatabase::GetAdminLong(const QString& token, qint32 defaultValue)
{
    const std::shared_ptr<RecordSet> row = FindToken(token);
    if (!row)
        return defaultValue;
    return UTIL::FieldOrDefault(row->Field(QStringLiteral("IntValue")), Variant(defaultValue)).ToLong();
}

double LbxAdminDatabase::GetAdminDate(const QString& token, double defaultValue)
{
    const std::shared_ptr<RecordSet> row = FindToken(token);
    if (!row)
        return defaultValue;
    // The default is wrapped with FromDate, not as a plain number, so that both outcomes are date
    // values when ToDate reads them.
    return UTIL::FieldOrDefault(row->Field(QStringLiteral("DateValue")), Variant::FromDate(defaultValue)).ToDate();
}

QString LbxAdminDatabase::GetAdminString(const QString& token, const QString& defaultValue)
{
    const std::shared_ptr<RecordSet> row = FindToken(token);
    if (!row)
        return defaultValue;
    return UTIL::FieldOrDefault(row->Field(QStringLiteral("TextValue")), Variant(defaultValue)).ToText();
}

void LbxAdminDatabase::SetAdminBoolean(const QString& token, bool value)
{
    DBQuery query = Database().CreateQuery(QStringLiteral("SaveAdminBoolean"));
    query.AddStringParameter(TokenName, token, TokenLength);
    query.AddBooleanParameter(ValueName, value);
    query.ExecuteQuery();
}

void LbxAdminDatabase::SetAdminMemo(const QString& token, const QString& value)
{
    DBQuery query = Database().CreateQuery(QStringLiteral("SaveAdminMemo"));
    query.AddStringParameter(TokenName, token, TokenLength);
    // No length is declared for a memo, unlike the text parameters with their fixed sizes.
    query.AddMemoParameter(ValueName, value, false);
    query.ExecuteQuery();
}

void LbxAdminDatabase::SetAdminLong(const QString& token, qint32 value)
{
    DBQuery query = Database().CreateQuery(QStringLiteral("SaveAdminInt"));
    query.AddStringParameter(TokenName, token, TokenLength);
    query.AddIntParameter(ValueName, value);
    query.ExecuteQuery();
}

void LbxAdminDatabase::SetAdminDate(const QString& token, double value)
{
    DBQuery query = Database().CreateQuery(QStringLiteral("SaveAdminDate"));
    query.AddStringParameter(TokenName, token, TokenLength);
    query.AddDateParameter(ValueName, value);
    query.ExecuteQuery();
}

void LbxAdminDatabase::SetAdminString(const QString& token, const QString& value)
{
    DBQuery query = Database().CreateQuery(QStringLiteral("SaveAdminString"));
    query.AddStringParameter(TokenName, token, TokenLength);
    // The value has its own size, 255, apart from the token's 128. A longer text belongs in
    // SetAdminMemo.
    query.AddStringParameter(ValueName, value, 255);
    query.ExecuteQuery();
}
