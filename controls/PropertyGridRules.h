// The property grid's rules for values and their texts: what an editor's text stores for each
// kind of row, how a value is shown in its cell and in its editor, which characters a date row
// takes, and the file dialog's filter.
#pragma once

#include "controls/FieldType.h"
#include "controls/GridRow.h"

#include "foundation/Variant.h"

#include <QString>
#include <optional>

namespace PropertyGridRules {

// The value's general text; empty for null and for values that have no text.
QString GeneralText(const Variant& value);
// Whether the value counts as true; values that are no truth value count as false.
bool IsTrue(const Variant& value);

// The value that an editor's text stores in a row of the type: the text itself for text, list,
// memo, directory and file rows; for date rows the date the text reads as; for integer rows the
// number rounded down to a whole number (12.7 gives 12, -12.3 gives -13), as a double. Nothing for
// a text that is no date (no number), and for yes/no, read-only and custom rows.
std::optional<Variant> EditedValue(FieldType type, const QString& editorText);
// A stored value counts as a change when its general text differs from the old one's.
bool IsChange(const Variant& oldValue, const Variant& newValue);

// The text written in the row's value cell; nothing for memo rows, which show their box.
QString CellText(const GridRow& row);
// The text an editor opens with.
QString EditorText(const GridRow& row);
// A date serial in the short date form.
QString ShortDate(double serial);

// Which typed characters reach a date row's editor: "/", the digits and backspace.
bool DateEditorAccepts(QChar character);
// The text of the date the text reads as, moved by the days; nothing when it is no date.
std::optional<QString> ShiftDate(const QString& text, int days);

// The value a row of the type takes when the grid's values are cleared.
Variant ClearedValue(FieldType type);

// A filter of description and pattern pairs separated by "|" ("All Files|*.*") in the file
// dialog's form ("All Files (*)"): patterns in a pair are separated by ";" and "*.*" stands for
// every file.
QString FileDialogFilter(const QString& filter);

} // namespace PropertyGridRules
