// The small folder picker of the designer's property grid: the folders in a tree, the files of
// the one shown, OK and Cancel. There are no drives to choose here.
#pragma once

#include <QDialog>

class QFileSystemModel;
class QListWidget;
class QTreeView;

class PickDir : public QDialog
{
    Q_OBJECT

public:
    PickDir(const QString& title, const QString& startFolder, QWidget* parent = nullptr);

    // Shows the picker modally: the chosen folder with a trailing separator, or empty when
    // cancelled or closed.
    static QString DoPick(const QString& title, const QString& startFolder, QWidget* parent = nullptr);

    // The folder shown, with a trailing separator.
    QString Folder() const;

private:
    void ShowFolder(const QString& folder);

    QFileSystemModel* m_folders;
    QTreeView* m_dirList;
    QListWidget* m_files;
    QString m_folder;
};
