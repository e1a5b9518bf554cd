#include "dbadmin/TableEditModel.h"

#include "database/DatabaseErrors.h"
#include "database/RecordSet.h"
#include "database/SqlDialect.h"
#include "dbadmin/SQLServerConnection.h"
#include "dbadmin/TableEditEntry.h"
#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RegionalSettings.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr qint32 ColumnWidth = 1400;
// Columns are sized to their texts between these widths (about half an inch and three inches).
constexpr qint32 NarrowestColumn = 700;
constexpr qint32 WidestColumn = 4320;

void ShowNote(const QString& text)
{
    RUtils::ShowInfo(QStringLiteral("Error: ") + text, QStringLiteral("Note"));
}

// The one item whose name is the name: exactly as spelled when one is (PostgreSQL keeps "id" and
// "ID" apart), otherwise ignoring letter case when that leaves exactly one (SQLite reports a
// column as the query spells it). Null when none is, or when several are in letter case only.
template <typename Item, typename NameOf>
const Item* Named(const QList<Item>& items, const QString& name, NameOf nameOf)
{
    for (const Item& item : items) {
        if (nameOf(item) == name)
            return &item;
    }
    const Item* found = nullptr;
    for (const Item& item : items) {
        if (nameOf(item).compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                return nullptr;
            found = &item;
        }
    }
    return found;
}

// The table's column that a result column stands for; a column the table does not declare
// (a computed one) keeps the name it was reported by.
TableEditLoad::ColumnFacts ColumnOf(const QString& reported, const QList<TableEditLoad::ColumnFacts>& declared)
{
    using Facts = TableEditLoad::ColumnFacts;
    if (const Facts* column = Named(declared, reported, [](const Facts& c) { return c.name; }))
        return *column;
    if (const Facts* column = Named(declared, reported, [](const Facts& c) { return QString(c.name).remove(u'"'); }))
        return *column;
    TableEditLoad::ColumnFacts computed;
    computed.name = reported;
    return computed;
}

// The result column number (from 1) of a key column; a key the query left out fails the load.
int NumberOf(const QString& key, const QList<TableEditLoad::ColumnFacts>& columns)
{
    using Facts = TableEditLoad::ColumnFacts;
    if (const Facts* column = Named(columns, key, [](const Facts& c) { return c.name; }))
        return int(column - columns.constData()) + 1;
    throw LbxError(DatabaseErrors::CommandFailed,
                   QStringLiteral("The key column ") + key + QStringLiteral(" is not among the records' columns"));
}

// The query with the exact values of the key columns after its own columns, so that a change
// finds its record by the very values stored, not by what the driver made of them.
QString KeyedQuery(const QString& query, const QStringList& keys, const SqlDialect& dialect)
{
    if (keys.isEmpty())
        return query;
    QString select = QStringLiteral("SELECT lbx_records.*");
    for (const QString& key : keys)
        select += QStringLiteral(", ") +
                  dialect.Schema().exactValue.arg(QStringLiteral("lbx_records.") + SqlDialect::QuoteIdentifier(key));
    return select + QStringLiteral(" FROM (") + query + QStringLiteral("\n) AS lbx_records");
}

// The statement as the note shows it: each "?" outside quoted names stands for its value, as a
// literal (the statement itself runs with the values bound).
QString WithValues(const QString& statement, const QList<QVariant>& values)
{
    QString shown;
    qsizetype next = 0;
    bool quoted = false;
    for (const QChar c : statement) {
        if (c == u'"')
            quoted = !quoted;
        if (c != u'?' || quoted || next >= values.size()) {
            shown += c;
            continue;
        }
        const QVariant& value = values.at(next++);
        shown += value.isNull() ? QStringLiteral("NULL")
                                : u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    return shown;
}

} // namespace

TableEditModel::TableEditModel()
{
    QObject::connect(
        &m_grid, &QorEditGridModel::ColumnChanged, &m_grid,
        [this](QorEditGridModel::Row& row, QorEditGridModel::Column& column) { ColumnChanged(row, column); });
}

std::shared_ptr<TableEditLoad> TableEditModel::LoadFacts(const TableName& table,
                                                         std::shared_ptr<SQLServerConnection> db) const
{
    auto load = std::make_shared<TableEditLoad>();
    load->table = table;
    load->keyColumns = db->GetPrimaryKey(table);
    load->db = std::move(db);
    return load;
}

bool TableEditModel::Investigate(const QString& query, const TableName& table, std::shared_ptr<SQLServerConnection> db)
{
    const std::shared_ptr<TableEditLoad> load = LoadFacts(table, db);
    m_keyColumns = load->keyColumns;
    m_query = query;
    m_table = table;
    try {
        const std::shared_ptr<RecordSet> records =
            db->OpenReadOnly(KeyedQuery(query, load->keyColumns, db->ADOConn().Dialect()));
        const int shown = records ? records->FieldCount() - int(load->keyColumns.size()) : 0;
        QList<TableEditLoad::ColumnFacts> declared;
        for (std::shared_ptr<RecordSet> info = db->GetTableInfo(table); info && !info->AtEnd(); info->MoveNext())
            declared.append(TableEditEntry::FactsOf(
                info->Field(QStringLiteral("column_name")).ToText(), info->Field(QStringLiteral("data_type")).ToText(),
                info->Field(QStringLiteral("character_maximum_length")),
                info->Field(QStringLiteral("numeric_precision")), info->Field(QStringLiteral("numeric_scale"))));
        auto rows = std::make_shared<QorEditGridRowList>();
        if (records) {
            QList<TableEditLoad::ColumnFacts> reported;
            for (int c = 0; c < shown; ++c) {
                reported.append(ColumnOf(records->FieldName(c), declared));
                reported.last().source = c;
            }
            // The key columns come first, so that they can stay in view while the others scroll.
            for (const QString& key : load->keyColumns)
                load->columns.append(reported.takeAt(NumberOf(key, reported) - 1));
            load->columns.append(reported);
            for (const QString& key : load->keyColumns)
                load->keyColumnNumbers.append(NumberOf(key, load->columns));
            rows->EnsureCanHold(records->RowCount());
            for (; !records->AtEnd(); records->MoveNext()) {
                for (TableEditLoad::ColumnFacts& column : load->columns)
                    column.binary = column.binary || records->IsBinary(column.source);
                rows->Add(std::make_shared<TableEditGridRow>(load, *records));
            }
        }
        m_readOnly = load->keyColumns.isEmpty();
        auto columns = std::make_shared<QorEditGridColumnList>();
        for (int c = 0; c < shown; ++c)
            columns->AddColumn(load->columns.at(c).name, ColumnWidth,
                               m_readOnly || load->columns.at(c).binary ? QorEditGridColumn::ReadOnly
                                                                        : QorEditGridColumn::Text);
        // A cell still open is committed with the rows it belongs to, before they go.
        m_grid.CommitAnyChanges();
        m_grid.RowList().Clear();
        m_grid.SetFrozenColumns(m_readOnly ? 0 : int(load->keyColumns.size()));
        m_grid.SetColList(columns);
        m_grid.DataHasChanged();
        m_grid.SetRowList(rows);
        m_grid.FitColumnWidths(NarrowestColumn, WidestColumn);
        return true;
    } catch (const LbxError& error) {
        ShowNote(error.Description());
        return false;
    }
}

QString TableEditModel::CaptionNote() const
{
    return m_readOnly ? QStringLiteral(" (read only: no primary key)") : QString();
}

int TableEditModel::rowCount() const
{
    return m_grid.RowList().Count();
}

QVariant TableEditModel::Cell(int row, int column) const
{
    return m_grid.RowList().Items(row + 1)->ColumnValue(column + 1).ToText();
}

void TableEditModel::ColumnChanged(const QorEditGridModel::Row& row, const QorEditGridModel::Column& column)
{
    auto* record = dynamic_cast<TableEditGridRow*>(row.get());
    if (!record || column->ColumnType == QorEditGridColumn::ReadOnly)
        return;
    const TableEditLoad& load = record->Load();
    const int number = column->Index;
    const Variant original = record->OriginalValue(number);
    // NULL comes only from the grid's own command, so that the word itself can be typed.
    const bool typedNull = record->CurrentValue(number).IsNull();
    const QString entry = typedNull ? QString() : record->CurrentValue(number).ToText();
    if (original.IsNull() ? typedNull : !typedNull && entry == original.ToText())
        return;
    // A change that is not stored is told, and the cell shows the stored value again.
    const auto refuse = [&](const QString& note) {
        ShowNote(note);
        record->SetColumnValue(number, original);
    };
    const TableEditLoad::ColumnFacts& facts = load.columns.at(number - 1);
    const SqlDialect& dialect = load.db->ADOConn().Dialect();
    if (!typedNull && facts.maxLength > 0 && entry.size() > facts.maxLength) {
        refuse(QStringLiteral("%1 takes at most %2 characters; the entry has %3")
                   .arg(column->Name)
                   .arg(facts.maxLength)
                   .arg(entry.size()));
        return;
    }
    const TableEditEntry::Reading reading =
        typedNull
            ? TableEditEntry::Reading{TableEditEntry::Typed{Variant::Null(), QVariant(QMetaType(QMetaType::QString))},
                                      {}}
            : TableEditEntry::Read(facts, entry, dialect);
    if (!reading.typed) {
        refuse(reading.refusal);
        return;
    }
    const TableEditEntry::Typed* typed = &*reading.typed;
    QStringList keys;
    for (const QString& key : load.keyColumns)
        keys.append(SqlDialect::QuoteIdentifier(key) + QStringLiteral(" = ?"));
    const QString statement = QStringLiteral("UPDATE ") + load.db->QuotedName(load.table) + QStringLiteral(" SET ") +
                              SqlDialect::QuoteIdentifier(column->Name) + QStringLiteral(" = ? WHERE ") +
                              keys.join(QStringLiteral(" AND "));
    QList<QVariant> values{typed->bound};
    values.append(record->KeyValues());
    try {
        const int changed = load.db->ChangeOneRecord(statement, values);
        if (changed != 1) {
            refuse(QStringLiteral("the key matched %1 records doing ").arg(changed) + WithValues(statement, values));
            return;
        }
    } catch (const LbxError& error) {
        refuse(error.Description() + QStringLiteral(" doing ") + WithValues(statement, values));
        return;
    }
    record->Stored(number, typed->value);
}
