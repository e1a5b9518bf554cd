/*
 * Turns the filter text into Qt name filters, one description and pattern pair at a time.
 */
#include "foundation/FileDialogSetup.h"

QStringList FileDialogSetup::NameFilters() const
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Qt takes the patterns from the brackets, so old ones are cut off first: "Pictures
        // (*.jpg)|*.bmp;*.jpg" becomes "Pictures (*.bmp *.jpg)".
        const qsizetype bracket = description.indexOf(QLatin1Char('('));
        if (bracket >= 0)
            description = description.left(bracket).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        patterns.removeAll(QString());
        if (patterns.isEmpty())
            continue;
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}
