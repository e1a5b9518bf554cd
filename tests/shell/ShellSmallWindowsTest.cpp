// The about box's title and the maker's web address it opens, and the internal-use settings
// dialog: its defaults stored by OK, a tick stored as "1", and Cancel.
#include "foundation/Registry.h"
#include "foundation/SettingsSandbox.h"
#include "shell/AboutLbx.h"
#include "shell/LobbrixStartup.h"
#include "shell/QorInternal.h"
#include "shell/ShellSmallWindowsModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The about box cases pass fixed inputs to static functions of AboutLbxModel, then compare a real
// AboutLbx with the version the start-up reports. The settings case opens QorInternal four times
// over the same stored settings, so a dialog shows what the ones before it left behind and the
// order of the blocks matters. Between the dialogs the two stored values are read back, which
// tells a stored value from one that was merely shown.
TEST(AboutLbxTest, TheTitleHasTheMinorInTwoDigitsAndTheRevisionInThree)
{
    struct Case
    {
        int major, minor, revision;
        const char* title;
    };
    for (const Case c : {Case{1, 0, 0, "Lobbrix v1.00.000"}, Case{2, 5, 7, "Lobbrix v2.05.007"},
                         Case{10, 12, 345, "Lobbrix v10.12.345"}})
        EXPECT_EQ(AboutLbxModel::TitleText(c.major, c.minor, c.revision), QString::fromLatin1(c.title));
    // The program's own version numbers, as the start-up writes them.
    const QStringList version = LobbrixStartup::VersionText().split(u'.');
    // The three parts are indexed below, so a text with any other number of dots has to stop the
    // test here.
    ASSERT_EQ(version.size(), 3);
    AboutLbx about;
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Title"))->text(),
              AboutLbxModel::TitleText(version[0].toInt(), version[1].toInt(), version[2].toInt()));
}

TEST(AboutLbxTest, OnlyAnHttpOrHttpsAddressIsOpened)
{
    struct Case
    {
        const char* address;
        bool opened;
    };
    for (const Case c :
         {Case{"https://www.qor-reception.example", true}, Case{"http://qor.example/shop", true},
          Case{"HTTPS://QOR.EXAMPLE", true}, Case{"file:///etc/passwd", false}, Case{"/usr/bin/xterm", false},
          Case{"xterm", false}, Case{"mailto:a@b.example", false}, Case{"", false}, Case{"https://", false}}) {
        // The function handed in records the address in place of opening it. A refused address
        // must not reach it at all, so the list is checked as well as the returned value.
        QStringList opened;
        EXPECT_EQ(AboutLbxModel::OpenWebsite(QString::fromLatin1(c.address),
                                             [&](const QString& url) {
                                                 opened << url;
                                                 return true;
                                             }),
                  c.opened)
            << c.address;
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0) << c.address;
    }
}

TEST(QorInternalTest, OkStoresTheShownValuesAndCancelNothing)
{
    SettingsSandbox settings;
    Registry::SetRegistryRoot(QStringLiteral("Lobbrix"));
    // The default "-" would show in the joined text if a value were missing, so "0/lobrx.mdb"
    // proves that both were stored.
    const auto stored = [] {
        return Registry::GetString(QStringLiteral("Settings"), QStringLiteral("ExternalReports"), QStringLiteral("-")) +
               u'/' + Registry::GetString(QStringLiteral("Database"), QStringLiteral("Name"), QStringLiteral("-"));
    };
    {
        QorInternal dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Special Features"));
        // Nothing has been stored yet, so these are the dialog's own defaults. OK writes them even
        // though the user changed nothing.
        EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("ExternalReports"))->isChecked());
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("DBName"))->text(), QStringLiteral("lobrx.mdb"));
        dialog.findChild<QPushButton*>(QStringLiteral("Okay"))->click();
    }
    EXPECT_EQ(stored(), QStringLiteral("0/lobrx.mdb"));
    {
        QorInternal dialog;
        dialog.findChild<QCheckBox*>(QStringLiteral("ExternalReports"))->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("Okay"))->click();
    }
    EXPECT_EQ(stored(), QStringLiteral("1/lobrx.mdb"));
    {
        // Both fields are changed before Cancel, so a leak of either one would alter the stored
        // text compared below.
        QorInternal dialog;
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("ExternalReports"))->isChecked());
        dialog.findChild<QCheckBox*>(QStringLiteral("ExternalReports"))->setChecked(false);
        dialog.findChild<QLineEdit*>(QStringLiteral("DBName"))->setText(QStringLiteral("other.mdb"));
        dialog.findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    }
    EXPECT_EQ(stored(), QStringLiteral("1/lobrx.mdb"));
    // A stored empty name counts as missing.
    Registry::SaveString(QStringLiteral("Database"), QStringLiteral("Name"), QString());
    QorInternal dialog;
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("DBName"))->text(), QStringLiteral("lobrx.mdb"));
}
