// One row of the property grid: what it shows and the boxes that edit it.
#pragma once

#include "controls/FieldType.h"

#include "foundation/Variant.h"

#include <QString>
#include <QtGlobal>

struct GridRow
{
    // The row's number when it was added (1-based).
    qint16 Number = 0;
    // Text, date, truth value, number or empty, depending on the type and on what was stored.
    Variant Value;
    // Shown in the name column; the key for look-up by name.
    QString Name;
    FieldType Type = FieldType::Text;
    // The most characters the row's text editor takes.
    qint16 MaxLen = 0;
    // Twips from the grid's top as last drawn; -5000 for rows above the top row. Wider than the
    // heights of any number of rows need.
    qint32 Top = 0;
    qint32 Height = 0;
    // The row's own editable drop-down of suggestions, drop-down list and memo box; 0 for none.
    qint16 SuggestionBoxNumber = 0;
    qint16 ListBoxNumber = 0;
    qint16 MemoBoxNumber = 0;
};
