// Runs an SQL script (the creation or the upgrade script) on a connection, batch by batch. A
// batch ends at a line that holds only "GO" (letter case and blanks around it ignored; "GOTO" is
// no such line); the lines after the last such line form the last batch. The run shows
// "Queries: " and the count of batches run on the connection window's label, when it has one,
// and on request the progress window; it ends with the note "Database Created", or, at the first
// failing batch, with an error box naming that batch. Batches already run stay done.
#pragma once

#include "foundation/StringList.h"

#include <QLabel>
#include <QPointer>

class DatabaseConnection;

class ScriptRunner
{
public:
    // The label that shows the count of batches while a script runs (the connection window's
    // CreateItemsDone); hidden otherwise.
    void SetItemsDoneLabel(QLabel* label) { m_itemsDone = label; }

    // True when every batch ran.
    bool ExecuteScript(DatabaseConnection& connection, const StringList& script, bool showProgress);

private:
    QPointer<QLabel> m_itemsDone;
};
