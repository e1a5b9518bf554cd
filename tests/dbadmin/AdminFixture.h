// A desk database made by the creation script, on SQLite and on PostgreSQL, opened in the
// database window's model, with the settings kept in a temporary folder.
#pragma once

#include "DatabaseFixture.h"
#include "SettingsFolders.h"
#include "TextPrinting.h"

#include "dbadmin/DatabaseViewModel.h"

#include <memory>

class AdminTest : public DatabaseTest
{
protected:
    void SetUp() override;

    // Runs statements on the database, one per item.
    void Run(const QStringList& statements);
    // The key of the node with that text (letter case ignored); fails the test when none.
    QString KeyOf(const QString& text) const;
    QStringList TextsUnder(const QString& parentKey) const;
    // A row of the fields or indexes list, cells joined by "|".
    static QStringList RowsOf(const TextTableModel& model);

    std::unique_ptr<SettingsFolders> m_folders;
    std::unique_ptr<DatabaseViewModel> m_view;
};
