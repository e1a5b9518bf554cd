/*
 * Takes one waiting message from query to acknowledgement without touching a widget. DoModal reads
 * the row, then repeats the show callback until the operator cancels, confirms delivery or
 * completes an edit; only delivery leaves the loop for the AcknowledgeMessage query. A file-wide
 * flag, held by a guard object, keeps a second message from opening meanwhile.
 */
#include "visitors/ShowMessageModel.h"

#include "database/DBQuery.h"
#include "database/LbxDatabase.h"
#include "database/RecordSet.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"

namespace {

bool g_showing = false;

// Marks a message as shown for the guard's lifetime, also when the routine ends by an error.
class Showing
{
public:
    Showing() { g_showing = true; }
    ~Showing() { g_showing = false; }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;
};

} // namespace

bool ShowMessageModel::IsShowing()
{
    return g_showing;
}

void ShowMessageModel::DoModal(qint32 messageId, const ShowModal& show, const EditMessageModel::ShowModal& edit)
{
    if (g_showing)
        return;
    const std::shared_ptr<RecordSet> rs =
        LbxDatabase::Instance().CreateQueryLong(QStringLiteral("OpenMessage"), messageId);
    if (!rs || rs->AtEnd())
        return;
    VisitorName = LbxBAS::FormatPersonName(rs->Field(QStringLiteral("Name")).ToText());
    Caption = QStringLiteral("Message for ") + VisitorName;
    Text = rs->Field(QStringLiteral("Message")).ToText();
    rs->Close();

    // Made after the early returns: a refused second call must not run the guard's destructor,
    // which would clear the flag that the first call still holds.
    const Showing showing;
    // When DoEditMessage returns false, the loop shows the message again without a new query.
    for (;;) {
        const Choice choice = show(*this);
        if (choice == Choice::Cancel)
            return;
        if (choice == Choice::Delivered)
            break;
        // An edited message closes this window without acknowledging it.
        if (EditMessageModel().DoEditMessage(messageId, edit))
            return;
    }
    DBQuery query = LbxDatabase::Instance().CreateQuery(QStringLiteral("AcknowledgeMessage"));
    query.AddIntParameter(QStringLiteral("@MessageId"), messageId);
    query.AddIntParameter(QStringLiteral("@UserId"), LobbrixState::Program().OperatorId);
    query.ExecuteQuery();
}
