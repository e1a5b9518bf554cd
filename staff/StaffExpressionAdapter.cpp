/*
 * Answers the layout's field names from one member's row, the photo holder and the program's
 * state. Init must come first: it opens the row and takes the photo pointer, and Destroy closes
 * the row and lets go of both. Names are looked up in a table of functions that is built once and
 * shared by every adapter, so each function is handed the adapter to read from. Most of them end
 * in Column, which turns a missing row or a NULL into an empty text.
 */
#include "staff/StaffExpressionAdapter.h"

#include "database/RecordSet.h"
#include "database/StaffData.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"

#include <QHash>
#include <functional>

namespace {

using Answer = std::function<QString(const StaffExpressionAdapter&)>;

Answer NameForm(QString (*form)(const QString&))
{
    return [form](const StaffExpressionAdapter& adapter) { return form(adapter.Column(QStringLiteral("Name"))); };
}

Answer ColumnText(const QString& column)
{
    // The column name is captured by value, because the function stays in the table long after the
    // argument is gone.
    return [column](const StaffExpressionAdapter& adapter) { return adapter.Column(column); };
}

const QHash<QString, Answer>& PassFields()
{
    static const QHash<QString, Answer> fields = [] {
        QHash<QString, Answer> table;
        const struct
        {
            QStringList names;
            Answer answer;
        } entries[] = {
            {{"NAME", "STAFFNAME"}, NameForm(LbxBAS::FormatPersonName)},
            {{"SURNAME", "STAFFSURNAME"}, NameForm(LbxBAS::ExtractSurname)},
            {{"FORENAME", "STAFFFORENAME"}, NameForm(LbxBAS::ExtractForename)},
            {{"LOCATION", "STAFFLOCATION"}, ColumnText("Location")},
            {{"TEL", "STAFFTEL"}, ColumnText("Tel")},
            {{"EMAIL", "STAFFEMAIL"}, ColumnText("Email")},
            {{"MOBILE"}, ColumnText("Mobile")},
            {{"STAFFDEPT"}, ColumnText("Dept")},
            {{"STAFFALTCONTACT"}, ColumnText("AltContact")},
            {{"STAFFCOMMENTS"}, ColumnText("Comments")},
            {{"SITE"},
             [](const StaffExpressionAdapter&) { return LbxBAS::GetLocationName(LobbrixState::Program().SiteCode()); }},
            {{"USER"}, [](const StaffExpressionAdapter&) { return LobbrixState::Program().OperatorName; }},
        };
        for (const auto& entry : entries) {
            // Names must be in upper case here, since the lookup upper-cases what it is asked for:
            // "StaffTel" is found as STAFFTEL.
            for (const QString& name : entry.names)
                table.insert(name, entry.answer);
        }
        return table;
    }();
    return fields;
}

} // namespace

void StaffExpressionAdapter::Init(const StaffData& staff, QorImage* picture)
{
    m_picture = picture;
    m_record = staff.OpenReadOnly();
}

void StaffExpressionAdapter::Destroy()
{
    m_picture = nullptr;
    // Without a row there is nothing to close, so Destroy may be called twice or without Init.
    if (m_record)
        m_record->Close();
    m_record.reset();
}

QString StaffExpressionAdapter::Column(const QString& name) const
{
    if (!m_record || m_record->AtEnd())
        return QString();
    const Variant value = m_record->Field(name);
    return value.IsNull() ? QString() : value.ToText();
}

Variant StaffExpressionAdapter::ExpressionAdapter_GetVariableValue(const QString& name)
{
    const auto found = PassFields().constFind(name.toUpper());
    // An unknown name gives an empty Variant, while a known name with a NULL column gives a
    // Variant holding an empty text.
    return found == PassFields().constEnd() ? Variant() : Variant((*found)(*this));
}

QorImage* StaffExpressionAdapter::ExpressionAdapter_GetImageControl(const QString& name)
{
    const QString upper = name.toUpper();
    return upper.isEmpty() || upper == QStringLiteral("STAFF") ? m_picture : nullptr;
}
