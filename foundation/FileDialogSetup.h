// A file dialog as the windows describe it: title, default extension, a filter of description and
// pattern pairs separated by "|" ("Pictures (*.jpg)|*.jpg"), the dialog's flags and whether it
// opens or saves. The program's file dialog shows it; tests answer it themselves.
#pragma once

#include <QString>
#include <QStringList>

struct FileDialogSetup
{
    // Prompt before an existing file is replaced.
    static constexpr int OverwritePrompt = 2;
    // The chosen folder must exist.
    static constexpr int PathMustExist = 2048;
    // The chosen file must exist.
    static constexpr int FileMustExist = 4096;

    QString title;
    // With its dot, as ".jpg"; added to a name typed without one.
    QString defaultExtension;
    QString filter;
    int flags = 0;
    bool save = false;

    // The filter as name filters of the form "Pictures (*.bmp *.jpg)": each description keeps
    // its words and is followed by its own patterns, whatever the description said in brackets.
    QStringList NameFilters() const;
};
