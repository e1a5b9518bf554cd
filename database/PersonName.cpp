/*
 * Builds the display text by string edits alone and keeps no state.
 */
#include "database/PersonName.h"

namespace PersonName {

QString DisplayForm(const QString& stored, bool uppercase)
{
    const bool asTyped = stored.startsWith(u'~');
    QString shown = asTyped ? stored.mid(1) : stored;
    const int bang = shown.indexOf(u'!');
    // Only the first "!" is replaced: "A!B!C" becomes "A, B!C".
    if (bang >= 0)
        shown = shown.left(bang) + QStringLiteral(", ") + shown.mid(bang + 1);
    if (asTyped)
        shown = u'(' + shown + u')';
    return uppercase ? shown.toUpper() : shown;
}

} // namespace PersonName
