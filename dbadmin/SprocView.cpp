/*
 * Fills a view of one routine in three texts: a caption, a line about its parameters and its
 * source text. One entry point copies what the engine reported about its own routine, the other
 * looks a procedure up in the catalog and writes its header anew. Both replace all three texts.
 */
#include "dbadmin/SprocView.h"

#include "database/DatabaseErrors.h"
#include "dbadmin/SQLServerConnection.h"
#include "foundation/LbxError.h"

#include <QStringList>

void SprocView::Show(const DatabaseRoutine& routine)
{
    const bool trigger = routine.kind == QStringLiteral("TRIGGER");
    m_caption = routine.schema + u'.' + routine.name + QStringLiteral(", ") + routine.kind.toLower() +
                (trigger ? QStringLiteral(" on ") + routine.arguments : QString());
    // A trigger's arguments field holds its table, which the caption already shows, so it must not
    // appear here as parameters.
    m_info = trigger || routine.arguments.isEmpty() ? QStringLiteral("No parameters") : routine.arguments;
    m_text = routine.definition.trimmed();
}

void SprocView::Investigate(const QString& sproc, SQLServerConnection& db)
{
    // The lookup comes before any assignment, so a failed one leaves the previous texts standing.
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
