/*
 * Builds the errors for conditions that the database layer finds itself, and tells a broken link
 * from a failed statement by the error's number or the code that closes its description.
 */
#include "database/DatabaseErrors.h"

#include <QRegularExpression>

namespace DatabaseErrors {

LbxError NoConnectionFailure()
{
    return LbxError(NoConnection, QStringLiteral("The connection cannot be used to perform this operation. It is "
                                                 "either closed or invalid in this context."));
}

LbxError NoCurrentRecordFailure()
{
    return LbxError(NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                    "deleted. Requested operation requires a current record."));
}

LbxError ItemNotFoundFailure(const QString& item)
{
    return LbxError(ItemNotFound,
                    QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                   "ordinal: ") +
                        item);
}

bool IsLinkFailure(const LbxError& error)
{
    if (error.Number() == ConnectFailed)
        return true;
    // The pattern is anchored at the end: a description closing with "(08006)" or "(57P01)"
    // matches, while the same code earlier in the text does not.
    static const QRegularExpression linkStates(QStringLiteral(R"(\((08[0-9A-Z]{3}|57P0[123])\)$)"));
    return linkStates.match(error.Description()).hasMatch();
}

} // namespace DatabaseErrors
