/*
 * Cuts a script into batches by testing each line against one anchored pattern that ignores case.
 */
#include "database/ScriptBatches.h"

#include <QRegularExpression>

bool ScriptBatches::IsBatchEnd(const QString& line)
{
    static const QRegularExpression batchEnd(QStringLiteral(R"(^\s*GO(\s+\d+)?\s*$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    return batchEnd.match(line).hasMatch();
}

QStringList ScriptBatches::Split(const StringList& lines)
{
    QStringList batches;
    QString batch;
    for (int i = 1; i <= lines.Count(); ++i) {
        const QString line = lines.Items(i);
        if (IsBatchEnd(line)) {
            batches.append(batch);
            batch.clear();
        } else {
            batch += line + QStringLiteral("\r\n");
        }
    }
    // Appended even when empty: the lines "A", "GO" give "A\r\n" and then an empty batch.
    batches.append(batch);
    return batches;
}
