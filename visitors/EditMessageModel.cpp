/*
 * Creates or changes a visitor's message in two steps around a modal window. Each routine first
 * fills VisitorName and Text from the database, then calls show, which may replace Text with what
 * was typed, and only after a True answer sends Text to the storing procedure. Stored turns the
 * procedure's reply into the final answer.
 */
#include "visitors/EditMessageModel.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "database/VisitorData.h"
#include "foundation/DateSerial.h"
#include "foundation/RegionalSettings.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"
#include "visitors/ReportedRoutine.h"

#include <optional>

namespace {

// Runs a procedure that answers the id of the message it stored; True when it did.
bool Stored(DBQuery& query)
{
    const std::optional<qint32> id = query.OpenQueryReturnOptionalLong();
    // No reply, 0 or a negative id means that nothing was stored.
    return id && *id > 0;
}

} // namespace

bool EditMessageModel::DoAddNewMessage(qint32 visitorId, const ShowModal& show, const QDateTime& now)
{
    return ReportedRoutine::Run(
        QStringLiteral("DoAddNewMessage"),
        [&] {
            VisitorData visitor;
            visitor.Load(visitorId);
            VisitorName = visitor.FormattedName();
            // The line break puts the operator's typing on the line below the date and time.
            Text = RegionalSettings::FormatDate(DateSerial::FromDateTime(now)) + u'\n';
            if (!show(*this))
                return false;
            DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("CreateMessage"));
            query.AddIntParameter(QStringLiteral("@VisitorId"), visitorId);
            query.AddIntParameter(QStringLiteral("@UserId"), LobbrixState::Program().OperatorId);
            // Text is read after show has run, so this is the edited message and not the
            // pre-filled one.
            query.AddMemoParameter(QStringLiteral("@Msg"), Text);
            return Stored(query);
        },
        false);
}

bool EditMessageModel::DoEditMessage(qint32 messageId, const ShowModal& show)
{
    return ReportedRoutine::Run(
        QStringLiteral("DoEditMessage"),
        [&] {
            const std::shared_ptr<RecordSet> rs =
                LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenMessage"), messageId);
            // A message that no longer exists ends the routine before a window is shown.
            if (!rs || rs->AtEnd())
                return false;
            VisitorName = LbxBAS::FormatPersonName(rs->Field(QStringLiteral("Name")).ToText());
            Text = rs->Field(QStringLiteral("Message")).ToText();
            // The record set is closed before the window opens, so it is not held while the
            // operator types.
            rs->Close();
            if (!show(*this))
                return false;
            DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("SaveMessage"));
            query.AddIntParameter(QStringLiteral("@MessageId"), messageId);
            query.AddMemoParameter(QStringLiteral("@Msg"), Text);
            return Stored(query);
        },
        false);
}
