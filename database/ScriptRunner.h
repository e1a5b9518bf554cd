// Runs an SQL script (the creation or the upgrade script) on a connection, batch by batch. A
// batch ends at a line that holds only "GO" (letter case and blanks around it ignored; "GOTO" is
// no such line); the lines after the last such line form the last batch. The run reports
// "Queries: " and the count of batches run to the items-done status (the connection window's
// label), when it has one, and on request the percentage of lines read to a progress window; it
// ends with the note "Database Created", or, at the first failing batch, with an error box naming
// that batch. Batches already run stay done.
#pragma once

#include "foundation/StringList.h"

#include <functional>
#include <memory>

class DatabaseConnection;
class StatusSink;

class ScriptRunner
{
public:
    // Makes the progress window of a run that shows progress; the program installs the maker of
    // its "Creating Database" window. Without one, a run shows no progress window.
    using ProgressWindowMaker = std::function<std::unique_ptr<StatusSink>()>;
    static void SetProgressWindow(ProgressWindowMaker maker);

    // Where the count of batches shows while a script runs (the connection window's
    // CreateItemsDone): made visible at the start and hidden at the end. Not owned; it must
    // outlive the runner or be detached with nullptr.
    void SetItemsDone(StatusSink* itemsDone) { m_itemsDone = itemsDone; }

    // True when every batch ran.
    bool ExecuteScript(DatabaseConnection& connection, const StringList& script, bool showProgress);

private:
    StatusSink* m_itemsDone = nullptr;
};
