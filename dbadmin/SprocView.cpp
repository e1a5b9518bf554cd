#include "dbadmin/SprocView.h"

#include "database/DatabaseErrors.h"
#include "dbadmin/SQLServerConnection.h"
#include "foundation/LbxError.h"

#include <QStringList>

void SprocView::Investigate(const QString& sproc, SQLServerConnection& db)
{
    const std::optional<StoredProcedure> procedure = db.GetSprocInfo(sproc);
    if (!procedure)
        throw LbxError(DatabaseErrors::ProcedureNotFound,
                       QStringLiteral("Could not find stored procedure '%1'.").arg(sproc));
    // The catalog keeps no creation date, so the caption is the name alone.
    m_caption = procedure->Name();
    QString head = QStringLiteral("CREATE PROCEDURE ") + procedure->Name();
    if (!procedure->Engine().isEmpty())
        head += QStringLiteral(" FOR ") + procedure->Engine();
    if (!procedure->ParameterText().isEmpty())
        head += u' ' + procedure->ParameterText();
    m_text = head + QStringLiteral(" AS\r\n") + procedure->Body().trimmed();
    QStringList names;
    for (const StoredProcedure::Parameter& parameter : procedure->Parameters())
        names.append(parameter.name);
    m_info = names.isEmpty() ? QStringLiteral("No parameters") : names.join(QStringLiteral(", "));
}
