// One column of a report: which result-set columns give its cells' values and texts, its caption,
// its width and left edge in twips, its alignment and how its cell texts are made.
#pragma once

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>

class ReportDateTexts;

class ReportFieldInfo
{
public:
    // FieldType values the hosts use.
    enum Kind : qint16
    {
        ShortTime = 1,
        ShortDate = 2,
        VisitorName = 3,
        StaffName = 4,
        DateAndTime = 11,
        PlainText = 13,
    };

    void Init(const QString& sFieldName, const QString& sFormattedFieldname, const QString& sDisplayName, qint32 lWidth,
              qint16 iFieldType, bool bComparisonOnValue, qint16 iAlignment, bool bVisible);

    // The cell text made from a value of the FormattedFieldname column. A null value gives an
    // empty text, as does a date-and-time before 1 January 1901.
    QString CellTextOf(const Variant& value) const;
    // The same, with the date and time texts of the load it belongs to.
    QString CellTextOf(const Variant& value, ReportDateTexts& texts) const;
    // The same into text, whose room a date-and-time text reuses: a load makes one a row.
    void CellTextOf(const Variant& value, ReportDateTexts& texts, QString& text) const;

    QString ValueFieldname;
    QString FormattedFieldname;
    QString Displayname;
    bool Visible = true;
    qint32 Width = 0;
    qint32 LeftEdge = 0;
    // 0 left, 1 right, 2 centred; any other value shows no text.
    qint16 Alignment = 0;
    qint16 FieldType = PlainText;
    bool ComparisonOnValue = false;
};
