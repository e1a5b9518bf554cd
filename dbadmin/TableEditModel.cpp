#include "dbadmin/TableEditModel.h"

#include "database/DatabaseErrors.h"
#include "database/RecordSet.h"
#include "database/SqlDialect.h"
#include "dbadmin/SQLServerConnection.h"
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

// The facts of a declared type: a length from "VARCHAR(50)" where the engine gives none of its
// own, and whether the type names a whole number, a real or binary data.
TableEditLoad::ColumnFacts FactsOf(const QString& name, const QString& declaredType, const Variant& declaredLength)
{
    static const QRegularExpression length(QStringLiteral("CHAR[^(]*\\(\\s*(\\d+)\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString type = declaredType.toUpper();
    TableEditLoad::ColumnFacts facts;
    facts.name = name;
    if (!declaredLength.IsNull() && !declaredLength.IsEmpty())
        facts.maxLength = declaredLength.ToLong();
    else if (const QRegularExpressionMatch match = length.match(type); match.hasMatch())
        facts.maxLength = match.captured(1).toInt();
    facts.number = (type.contains(QStringLiteral("INT")) && !type.contains(QStringLiteral("INTERVAL")) &&
                    !type.contains(QStringLiteral("POINT"))) ||
                   type.contains(QStringLiteral("REAL")) || type.contains(QStringLiteral("FLOA")) ||
                   type.contains(QStringLiteral("DOUB")) || type.contains(QStringLiteral("NUMERIC")) ||
                   type.contains(QStringLiteral("DECIMAL"));
    facts.date = type.contains(QStringLiteral("DATE")) || type.contains(QStringLiteral("TIMESTAMP"));
    facts.time = type.contains(QStringLiteral("TIME"));
    facts.binary = type.contains(QStringLiteral("BLOB")) || type == QStringLiteral("BYTEA");
    return facts;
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

// An entry read as the column's kind, and the value bound for it.
struct TypedEntry
{
    Variant value;
    QVariant bound;
};

// The entry read by the desk's regional settings, the same rules that show the cells: a number
// for a number column, a date and time for a date or time column (bound in the form the engines
// read whatever their own date settings), the text for any other column. Nothing when the entry
// does not read as the column's kind.
std::optional<TypedEntry> Typed(const TableEditLoad::ColumnFacts& facts, const QString& entry,
                                const SqlDialect& dialect)
{
    if (facts.number) {
        const std::optional<double> number = RegionalSettings::ParseNumber(entry);
        if (!number)
            return std::nullopt;
        constexpr double largestWhole = 9007199254740992.0; // 2^53: every whole double below is exact
        if (std::trunc(*number) == *number && std::abs(*number) < largestWhole) {
            const auto whole = static_cast<qint64>(*number);
            const bool small =
                whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max();
            return TypedEntry{small ? Variant(static_cast<qint32>(whole)) : Variant(*number), QVariant(whole)};
        }
        return TypedEntry{Variant(*number), QVariant(*number)};
    }
    if (facts.date || facts.time) {
        const std::optional<double> serial = RegionalSettings::ParseDate(entry);
        if (!serial)
            return std::nullopt;
        return TypedEntry{Variant::FromDate(*serial),
                          dialect.BindValue(QueryParameter::DateSerial{*serial}, StoredProcedure::ParameterType::Date)};
    }
    return TypedEntry{Variant(entry), QVariant(entry)};
}

// How an entry of the column's kind is written, for the note that refuses one.
QString ExpectedForm(const TableEditLoad::ColumnFacts& facts)
{
    if (facts.number)
        return QStringLiteral("numbers such as ") + RegionalSettings::FormatNumber(-1234.5);
    QStringList parts;
    if (facts.date)
        parts.append(RegionalSettings::ShortDateFormat());
    if (facts.time)
        parts.append(RegionalSettings::LongTimeFormat());
    return (facts.date ? QStringLiteral("dates as ") : QStringLiteral("times as ")) + parts.join(u' ');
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
            declared.append(FactsOf(info->Field(QStringLiteral("column_name")).ToText(),
                                    info->Field(QStringLiteral("data_type")).ToText(),
                                    info->Field(QStringLiteral("character_maximum_length"))));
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
    const QString entry =
        record->CurrentValue(number).IsNull() ? QStringLiteral("NULL") : record->CurrentValue(number).ToText();
    const bool typedNull = entry.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0;
    if (original.IsNull() ? entry.isEmpty() || typedNull : !typedNull && entry == original.ToText())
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
    const std::optional<TypedEntry> typed =
        typedNull ? TypedEntry{Variant::Null(), QVariant(QMetaType(QMetaType::QString))} : Typed(facts, entry, dialect);
    if (!typed) {
        refuse(QStringLiteral("%1 takes %2; %3 is none").arg(column->Name, ExpectedForm(facts), entry));
        return;
    }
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
            refuse(QStringLiteral("the key matched %1 records doing ").arg(changed) + statement);
            return;
        }
    } catch (const LbxError& error) {
        refuse(error.Description() + QStringLiteral(" doing ") + statement);
        return;
    }
    record->Stored(number, typed->value);
}
