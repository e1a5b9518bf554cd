#include "reports/ReportFieldInfo.h"

#include "reports/ReportDateTexts.h"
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
    ReportDateTexts texts;
    return CellTextOf(value, texts);
}

QString ReportFieldInfo::CellTextOf(const Variant& value, ReportDateTexts& texts) const
{
    if (value.IsNull())
        return QString();
    switch (FieldType) {
    case ShortTime:
        return texts.ShortTime(value.ToDate());
    case ShortDate:
        return texts.ShortDate(value.ToDate());
    case VisitorName:
    case StaffName:
        return LbxBAS::FormatPersonName(value.ToText());
    case DateAndTime: {
        const double date = value.ToDate();
        if (date < FirstRealDay)
            return QString();
        return texts.ShortDate(date) + u' ' + texts.ShortTime(date);
    }
    default:
        return value.ToText();
    }
}
