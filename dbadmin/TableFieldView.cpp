#include "dbadmin/TableFieldView.h"

#include "database/RecordSet.h"
#include "database/SqlDialect.h"
#include "dbadmin/SQLServerConnection.h"

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// "varchar(50)", "int", or for a column of a user type its name and base type:
// "postcode [character varying(10)]". Long text and picture types show no length.
QString TypeText(const RecordSet& column, const QString& domain)
{
    const QString dataType = column.Field(QStringLiteral("data_type")).ToText();
    // The full type where the engine gives one: "numeric(40,20)", "text[]", not "numeric", "ARRAY".
    const QString fullType = column.Field(QStringLiteral("full_type")).ToText();
    if (domain.isEmpty() && !fullType.isEmpty())
        return fullType;
    QString text = domain.isEmpty() ? dataType : domain + QStringLiteral(" [") + dataType;
    static const QStringList unsized = {QStringLiteral("ntext"), QStringLiteral("text"), QStringLiteral("image")};
    if (!column.IsNull(QStringLiteral("character_maximum_length")) && !unsized.contains(dataType))
        text += u'(' + column.Field(QStringLiteral("character_maximum_length")).ToText() + u')';
    if (!domain.isEmpty())
        text += u']';
    return text;
}

} // namespace

TableFieldView::TableFieldView()
    : m_detail({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Nullable"), QStringLiteral("Default")})
{}

QString TableFieldView::Caption() const
{
    return QStringLiteral("Fields: ") + m_shownTable;
}

void TableFieldView::Investigate(const TableName& table, const QString& shownName, SQLServerConnection& db)
{
    std::shared_ptr<RecordSet> columns = db.GetTableInfo(table);
    const QStringList key = db.GetPrimaryKey(table);
    m_shownTable = shownName;

    QStringList lines;
    QList<QList<QVariant>> rows;
    for (; columns && !columns->AtEnd(); columns->MoveNext()) {
        const QString name = columns->Field(QStringLiteral("column_name")).ToText();
        const QString domain = columns->IsNull(QStringLiteral("domain_name"))
                                   ? QString()
                                   : columns->Field(QStringLiteral("domain_name")).ToText();
        const QString type = TypeText(*columns, domain);
        const bool nullable = columns->Field(QStringLiteral("is_nullable")).ToText() == QStringLiteral("YES");
        const QVariant defaultText = columns->IsNull(QStringLiteral("column_default"))
                                         ? QVariant()
                                         : QVariant(columns->Field(QStringLiteral("column_default")).ToText());
        rows.append({name, type, nullable ? QStringLiteral("Yes") : QString(), defaultText});
        // The type as the engine writes it in a CREATE TABLE, with its length, precision and
        // array; a user type by its own name, since the server knows its base type. Names are
        // quoted, so that the script runs whatever they hold.
        const QString fullType = columns->Field(QStringLiteral("full_type")).ToText();
        lines.append(QStringLiteral("   ") + SqlDialect::QuoteIdentifier(name) +
                     (fullType.isEmpty() ? QString() : u' ' + fullType) +
                     (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL")));
    }
    if (!key.isEmpty()) {
        QStringList quoted;
        for (const QString& column : key)
            quoted.append(SqlDialect::QuoteIdentifier(column));
        lines.append(QStringLiteral("   PRIMARY KEY (") + quoted.join(QStringLiteral(", ")) + u')');
    }
    m_detail.Fill(std::move(rows));
    m_script = QStringLiteral("CREATE TABLE ") + db.QuotedName(table) + QStringLiteral(" (") + LineEnd;
    if (!lines.isEmpty())
        m_script += lines.join(u',' + LineEnd) + LineEnd;
    m_script += u')' + LineEnd;
    // A view is made by its own statement, not as a table.
    if (const QString view = db.GetViewDefinition(table); !view.isEmpty())
        m_script = view.trimmed() + LineEnd;
}
