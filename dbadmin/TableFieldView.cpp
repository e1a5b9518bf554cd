#include "dbadmin/TableFieldView.h"

#include "database/RecordSet.h"
#include "dbadmin/SQLServerConnection.h"

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// "varchar(50)", "int", or for a column of a user type its name and base type:
// "postcode [character varying(10)]". Long text and picture types show no length.
QString TypeText(const RecordSet& column, const QString& domain)
{
    const QString dataType = column.Field(QStringLiteral("data_type")).ToText();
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
        // A user type is written by its own name only: the server knows its base type.
        lines.append(QStringLiteral("   ") + name + u' ' + (domain.isEmpty() ? type : domain) +
                     (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL")));
    }
    if (!key.isEmpty())
        lines.append(QStringLiteral("   PRIMARY KEY (") + key.join(QStringLiteral(", ")) + u')');
    m_detail.Fill(std::move(rows));
    m_script = QStringLiteral("CREATE TABLE ") + shownName + QStringLiteral(" (") + LineEnd;
    if (!lines.isEmpty())
        m_script += lines.join(u',' + LineEnd) + LineEnd;
    m_script += u')' + LineEnd;
}
