/*
 * Lets the user choose a folder by clicking in a tree of the file system, while a list shows the
 * files in it. The constructor and each click go through ShowFolder, the one place that changes
 * the remembered folder and refills the file list.
 */
#include "designer/dialogs/PickDir.h"

#include "foundation/PlainText.h"
#include "foundation/UTILFiles.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QTreeView>
#include <QVBoxLayout>

// Showing the start folder comes last, as it needs the model, tree and list in place. An empty
// start folder is tested separately because QDir takes it for the current directory, which exists.
PickDir::PickDir(const QString& title, const QString& startFolder, QWidget* parent)
    : QDialog(parent), m_folders(new QFileSystemModel(this)), m_dirList(new QTreeView(this)),
      m_files(new QListWidget(this))
{
    setWindowTitle(title);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    m_dirList->setObjectName(QStringLiteral("DirList"));
    m_dirList->setModel(m_folders);
    m_dirList->setHeaderHidden(true);
    // Column 0 holds the name; the size, type and date columns are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column) {
        m_dirList->hideColumn(column);
    }
    m_files->setObjectName(QStringLiteral("Files"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_dirList, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { ShowFolder(m_folders->filePath(index)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PlainLabel(QStringLiteral("Directory:"), this));
    layout->addWidget(m_dirList, 2);
    layout->addWidget(PlainLabel(QStringLiteral("Files:"), this));
    layout->addWidget(m_files, 1);
    layout->addWidget(buttons);
    resize(360, 420);

    // An unreadable or missing start folder leaves the picker at the root.
    ShowFolder(QDir(startFolder).exists() && !startFolder.isEmpty() ? startFolder : QDir::rootPath());
}

QString PickDir::DoPick(const QString& title, const QString& startFolder, QWidget* parent)
{
    PickDir picker(title, startFolder, parent);
    return picker.exec() == QDialog::Accepted ? picker.Folder() : QString();
}

QString PickDir::Folder() const
{
    // The separator is added to a copy, so m_folder keeps the form ShowFolder was given.
    QString folder = m_folder;
    UTIL::EnsureTrailingBackslash(folder);
    return folder;
}

void PickDir::ShowFolder(const QString& folder)
{
    const QDir dir(folder);
    // A folder that cannot be read leaves the remembered folder and the file list as they were.
    if (!dir.isReadable()) {
        return;
    }
    m_folder = folder;
    const QModelIndex index = m_folders->index(dir.absolutePath());
    // Setting the current index does not send clicked, so ShowFolder is not called again from
    // here.
    m_dirList->setCurrentIndex(index);
    m_dirList->scrollTo(index);
    m_files->clear();
    m_files->addItems(dir.entryList(QDir::Files, QDir::Name));
}
