#include "reports/ReportFieldInfo.h"

#include "visitors/LbxBAS.h"

namespace {

// 1 January 1901: earlier sign-in and sign-out times are placeholders for "none".
constexpr double FirstRealDay = 367;

} // namespace

void ReportFieldInfo::Init(const QString& sFieldName, const QString& sFormattedFieldname, const QString& sDisplayName,
                           qint32 lWidth, qint16 iFieldType, bool bComparisonOnValue, qint16 iAlignment, bool bVisible)
{
    ValueFieldname = sFieldName;
    FormattedFieldname = sFormattedFieldname;
    Displayname = sDisplayName;
    Width = lWidth;
    FieldType = iFieldType;
    ComparisonOnValue = bComparisonOnValue;
    Alignment = iAlignment;
    Visible = bVisible;
}

QString ReportFieldInfo::CellTextOf(const Variant& value) const
{
    if (value.IsNull())
        return QString();
    switch (FieldType) {
    case ShortTime:
        return LbxBAS::FormatShortTime(value.ToDate());
    case ShortDate:
        return LbxBAS::FormatShortDate(value.ToDate());
    case VisitorName:
    case StaffName:
        return LbxBAS::FormatPersonName(value.ToText());
    case DateAndTime: {
        const double date = value.ToDate();
        if (date < FirstRealDay)
            return QString();
        return LbxBAS::FormatShortDate(date) + u' ' + LbxBAS::FormatShortTime(date);
    }
    default:
        return value.ToText();
    }
}
