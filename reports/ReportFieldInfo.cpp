#include "reports/ReportFieldInfo.h"

#include "reports/ReportDateTexts.h"
#include "visitors/LbxBAS.h"

#include <algorithm>
#include <iterator>

namespace {

// 1 January 1901: earlier sign-in and sign-out times are placeholders for "none".
constexpr double FirstRealDay = 367;

// The decimal digits of a whole number, as QString::number writes them, into the room the text has
// when it holds its characters alone.
void WriteWholeNumber(qint64 number, QString& text)
{
    char16_t digits[24];
    char16_t* const end = digits + std::size(digits);
    char16_t* start = end;
    // Counted as a negative number, which holds the lowest one too.
    qint64 rest = number < 0 ? number : -number;
    do {
        *--start = char16_t(u'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        *--start = u'-';
    const QStringView written(start, end - start);
    if (text.isDetached()) {
        text.resize(0);
        text.append(written);
    } else {
        text = written.toString();
    }
}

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
    QString text;
    CellTextOf(value, texts, text);
    return text;
}

void ReportFieldInfo::CellTextOf(const Variant& value, ReportDateTexts& texts, QString& text) const
{
    if (value.IsNull()) {
        text = QString();
        return;
    }
    switch (FieldType) {
    case ShortTime:
        text = texts.ShortTime(value.ToDate());
        return;
    case ShortDate:
        text = texts.ShortDate(value.ToDate());
        return;
    case VisitorName:
    case StaffName:
        if (value.IsString())
            LbxBAS::FormatPersonName(value.Text(), text);
        else
            LbxBAS::FormatPersonName(value.ToText(), text);
        return;
    case DateAndTime: {
        const double date = value.ToDate();
        if (date < FirstRealDay) {
            text = QString();
            return;
        }
        // Written into the room the text has, so that a column of them costs no storage a row.
        const QString& day = texts.ShortDate(date);
        const QString& time = texts.ShortTime(date);
        if (!text.isDetached())
            text = QString();
        text.resize(day.size() + 1 + time.size());
        QChar* const out = std::copy(day.begin(), day.end(), text.data());
        *out = u' ';
        std::copy(time.begin(), time.end(), out + 1);
        return;
    }
    default:
        if (value.IsWholeNumber())
            WriteWholeNumber(value.ToLong(), text);
        else
            text = value.ToText();
        return;
    }
}
