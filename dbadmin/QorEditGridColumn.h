// One column of the editable grid as its host describes it: caption, width, position, the kind
// of cell and editor, and the editor's settings. The column list sets Left and Index.
#pragma once

#include "dbadmin/TabulonBAS.h"
#include "foundation/StringList.h"

#include <QString>
#include <QtGlobal>

class QorEditGridColumn
{
public:
    // The kinds of cell (ColumnType); any other value shows the value as text and edits nothing,
    // as ReadOnly does.
    enum Type
    {
        // A text box, or a drop-down list of Values when there are any; stores the text.
        Text = 0,
        // A drop-down list of Values; stores the chosen entry's 1-based position (0: none).
        List = 1,
        ReadOnly = 2,
        // A check box; stores True or False.
        Check = 3,
        // A text box with an ellipsis button that opens a file dialog.
        FilePath = 4,
        // A text box with an ellipsis button that asks the host for the value.
        Custom = 5,
    };

    QorEditGridColumn() : m_tracked(this) {}

    // Sets Name, Width and ColumnType, and OnlyKeepFilename to True.
    void Init(const QString& name, qint32 width, qint32 type);

    QString Name;
    qint32 Width = 0;
    qint32 Left = 0;
    qint32 ColumnType = 0;
    StringList Values;
    // The most characters the text editor takes; 0 for no limit.
    qint16 MaxLen = 0;
    // The file dialog's filter, in Qt's "Pictures (*.png *.jpg)" form.
    QString Filter;
    // 1-based position in the list, which the grid passes as the row's column number.
    qint16 Index = 0;
    // A file-path cell keeps only the chosen file's name, without its folder.
    bool OnlyKeepFilename = false;

private:
    TabulonBAS::TrackedObject m_tracked;
};
