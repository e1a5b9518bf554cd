// A text command "EXEC Name arg, arg, ..." read as a call of the stored procedure Name with its
// arguments bound by position. Only constants may follow the name: whole numbers, texts between
// apostrophes ('' inside for one apostrophe, an N in front allowed) and NULL; anything else is
// refused, so an EXEC text can never carry SQL of its own to the server.
#pragma once

#include "database/QueryParameter.h"

#include <QList>
#include <QString>

class ExecCommand
{
public:
    // True when the command begins with "EXEC " (letter case ignored); "EXECUTE..." or "EXEC"
    // without the blank is a procedure name.
    static bool IsExec(const QString& command);
    // Reads the command; throws LbxError (syntax error) when it is not of that form.
    static ExecCommand Parse(const QString& command);

    QString Procedure() const { return m_procedure; }
    const QList<QueryParameter>& Arguments() const { return m_arguments; }

private:
    QString m_procedure;
    QList<QueryParameter> m_arguments;
};
