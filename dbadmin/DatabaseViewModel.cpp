/*
 * Holds the state behind the database window and changes it in answer to opening, refreshing, node
 * clicks and entered conditions. DoView opens the connection and builds the flat node list, in
 * which children name their parent by key. NodeClicked finds a node by key and uses the key's
 * prefix to choose between table and routine; a table click ends in ShowRecords, the same path
 * that a condition takes later. The private steps let LbxError pass, and the public entry points
 * catch it and show it.
 */
#include "dbadmin/DatabaseViewModel.h"

#include "database/RecordSet.h"
#include "database/SqlDialect.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"

#include <algorithm>

namespace {

// The prefixes decide what a click does, so the fixed keys must not begin with "_tbl_" or "_sp_".
const QString RootKey = QStringLiteral("_db_");
const QString TablesKey = QStringLiteral("Tables");
const QString RoutinesKey = QStringLiteral("Routines");
const QString TablePrefix = QStringLiteral("_tbl_");
const QString RoutinePrefix = QStringLiteral("_sp_");
const int MostRemembered = 10;

void ShowFailure(const LbxError& error)
{
    RUtils::ShowInfo(QStringLiteral("Error: ") + error.Description(), QStringLiteral("Note"));
}

} // namespace

DatabaseViewModel::DatabaseViewModel() : m_db(std::make_shared<SQLServerConnection>())
{
    // No box is bound yet, so the history loads without one; its values are named "where-1",
    // "where-2" and so on.
    m_conditionHistory.Init(nullptr, QStringLiteral("Where"), QStringLiteral("where"), MostRemembered);
}

bool DatabaseViewModel::DoView(const QString& connectionString)
{
    try {
        m_db->InitOpen(connectionString);
        LoadTree();
        return true;
    } catch (const LbxError& error) {
        ShowFailure(error);
        return false;
    }
}

void DatabaseViewModel::LoadTree()
{
    m_nodes.clear();
    // The root and the two group nodes come before the tables and routines that name them as
    // parents.
    m_nodes.append({RootKey, QString(), m_db->Description() + u' ' + m_db->ServerVersion(), DatabasePicture, {}, -1});
    m_nodes.append({TablesKey, RootKey, QStringLiteral("Tables"), TablesPicture, {}, -1});
    m_nodes.append({RoutinesKey, RootKey, QStringLiteral("Routines"), RoutinesPicture, {}, -1});
    LoadTables();
    LoadRoutines();
}

void DatabaseViewModel::Refresh()
{
    try {
        LoadTree();
    } catch (const LbxError& error) {
        ShowFailure(error);
        // Leaves before the check below: after a failed load the node list may be incomplete, and
        // a table that still exists would seem to be gone.
        return;
    }
    // Compares schema and name, not the displayed text, which lacks the schema for tables of the
    // current one.
    const bool stillThere = std::any_of(m_nodes.cbegin(), m_nodes.cend(), [this](const Node& node) {
        return node.key.startsWith(TablePrefix) && node.table.schema == m_currentTable.schema &&
               node.table.name == m_currentTable.name;
    });
    if (m_shown == Shown::Table && !stillThere) {
        // Edits still pending in the grid are committed before the table is forgotten.
        m_records.Grid().CommitAnyChanges();
        m_shown = Shown::Nothing;
        m_currentTable = TableName();
    }
}

QString DatabaseViewModel::RecordsFrameCaption() const
{
    QString caption = m_recordsCaption;
    // With 100 rows loaded of 2500 this adds " (100 of 2500 rows)"; a total of -1 is unknown and
    // adds nothing.
    if (m_recordTotal >= 0)
        caption += QStringLiteral(" (%1 of %2 rows)").arg(m_records.rowCount()).arg(m_recordTotal);
    return caption + m_records.CaptionNote();
}

void DatabaseViewModel::LoadTables()
{
    for (std::shared_ptr<RecordSet> rows = m_db->GetTableList(); rows && !rows->AtEnd(); rows->MoveNext()) {
        const TableName table{rows->Field(QStringLiteral("table_schema")).ToText(),
                              rows->Field(QStringLiteral("table_name")).ToText()};
        // A table of the current schema shows as "orders", one of another schema as
        // "sales.orders".
        const bool current = table.schema == rows->Field(QStringLiteral("current_schema")).ToText();
        // Each part quoted, so that no two pairs give one key ("a.b"."c" and "a"."b.c").
        m_nodes.append(
            {TablePrefix + SqlDialect::QuoteIdentifier(table.schema) + u'.' + SqlDialect::QuoteIdentifier(table.name),
             TablesKey, current ? table.name : table.schema + u'.' + table.name, TablePicture, table, -1});
    }
}

void DatabaseViewModel::LoadRoutines()
{
    for (const StoredProcedure& procedure : m_db->GetSprocList())
        m_nodes.append({RoutinePrefix + procedure.Name(), RoutinesKey, procedure.Name(), RoutinePicture, {}, -1});
    // The database's own routines beside the desk's catalogue: their keys hold quoted names, so
    // no catalogue procedure (a plain name) has one, and a function's overloads are told apart
    // by their arguments.
    m_databaseRoutines.clear();
    for (std::shared_ptr<RecordSet> rows = m_db->GetRoutineList(); rows && !rows->AtEnd(); rows->MoveNext()) {
        DatabaseRoutine routine{
            rows->Field(QStringLiteral("routine_schema")).ToText(),
            rows->Field(QStringLiteral("routine_name")).ToText(), rows->Field(QStringLiteral("routine_kind")).ToText(),
            rows->Field(QStringLiteral("arguments")).ToText(), rows->Field(QStringLiteral("definition")).ToText()};
        const bool trigger = routine.kind == QStringLiteral("TRIGGER");
        const bool current = routine.schema == rows->Field(QStringLiteral("current_schema")).ToText();
        // Gives "f(integer)" for a function and "audit (trigger on orders)" for a trigger, with
        // the schema in front when it is not the current one.
        const QString text =
            (current ? QString() : routine.schema + u'.') + routine.name +
            (trigger ? QStringLiteral(" (trigger on ") + routine.arguments + u')' : u'(' + routine.arguments + u')');
        const QString key = RoutinePrefix + routine.kind + u' ' + SqlDialect::QuoteIdentifier(routine.schema) + u'.' +
                            SqlDialect::QuoteIdentifier(routine.name) + u'(' + routine.arguments + u')';
        // The size before the append is the index that this routine is about to get, so the node
        // has to be added first.
        m_nodes.append({key, RoutinesKey, text, RoutinePicture, {}, int(m_databaseRoutines.size())});
        m_databaseRoutines.append(std::move(routine));
    }
}

void DatabaseViewModel::NodeClicked(const QString& key)
{
    const auto node = std::find_if(m_nodes.cbegin(), m_nodes.cend(), [&](const Node& n) { return n.key == key; });
    if (node == m_nodes.cend())
        return;
    try {
        if (node->key.startsWith(TablePrefix, Qt::CaseInsensitive))
            ShowTable(*node);
        else if (node->key.startsWith(RoutinePrefix, Qt::CaseInsensitive))
            ShowRoutine(*node);
    } catch (const LbxError& error) {
        ShowFailure(error);
    }
}

void DatabaseViewModel::ShowTable(const Node& node)
{
    // Set before ShowRecords, which takes its table from here and not from the node.
    m_currentTable = node.table;
    m_shown = Shown::Table;
    m_fields.Investigate(node.table, node.text, *m_db);
    // Read after Investigate has run for the new table, so that the script belongs to it.
    m_currentScript = m_fields.ScriptText();
    m_indexes.Investigate(node.table, node.text, *m_db);
    m_recordsCaption = QStringLiteral("Records:") + node.text;
    ShowRecords(QString());
}

void DatabaseViewModel::ShowRoutine(const Node& node)
{
    m_shown = Shown::Routine;
    // The database's own routines were read in full with the tree and are shown from memory; a
    // catalogue procedure is looked up now.
    if (node.routine >= 0)
        m_routine.Show(m_databaseRoutines.at(node.routine));
    else
        m_routine.Investigate(node.text, *m_db);
    m_currentScript = m_routine.Text();
}

namespace {

QString WhereClause(const QString& condition)
{
    // "Id > 5" becomes " WHERE (", the condition on its own line, and ")" on the next. The
    // parentheses keep an OR in the condition inside the clause. A blank condition gives no clause
    // at all, since empty parentheses would be a syntax error.
    return condition.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE (\n") + condition + QStringLiteral("\n)");
}

} // namespace

QString DatabaseViewModel::RecordsStatement(const TableName& table, const QString& condition) const
{
    return QStringLiteral("SELECT * FROM ") + m_db->QuotedName(table) + WhereClause(condition) +
           QStringLiteral(" LIMIT 100");
}

void DatabaseViewModel::ShowRecords(const QString& condition)
{
    // When this returns false, the earlier total stays and no count is run.
    if (!m_records.Investigate(RecordsStatement(m_currentTable, condition), m_currentTable, m_db))
        return;
    // Reset before counting, so that a failed count does not leave the total of an earlier
    // condition beside the new records.
    m_recordTotal = -1;
    try {
        // The same clause as for the records but without the limit, so the total can exceed the
        // 100 rows loaded.
        const std::shared_ptr<RecordSet> count = m_db->OpenReadOnly(
            QStringLiteral("SELECT count(*) FROM ") + m_db->QuotedName(m_currentTable) + WhereClause(condition));
        if (count && !count->AtEnd())
            m_recordTotal = static_cast<qint64>(count->Field(0).ToDouble());
    } catch (const LbxError&) {
        // The records are shown all the same; only their number is not known.
    }
}

void DatabaseViewModel::ConditionEntered(const QString& condition)
{
    // A table shown earlier still counts here after a routine was clicked, because ShowRoutine
    // leaves the current table set.
    if (m_currentTable.IsEmpty())
        return;
    // Remembered as typed before it runs, whatever the server then says of it.
    if (!condition.trimmed().isEmpty())
        m_conditionHistory.Add(condition, true);
    try {
        ShowRecords(condition);
    } catch (const LbxError& error) {
        ShowFailure(error);
    }
}
