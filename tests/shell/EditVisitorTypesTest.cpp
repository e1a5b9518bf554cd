// The "Visitor Types" window opened from the administration menu: its buttons follow the model,
// a new type is added through the input box and stored by Apply, and a type in use stays with the
// three-line message.
#include "FrontDeskTest.h"
#include "ScriptedInputBox.h"

#include "shell/EditVisitorTypes.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

class EditVisitorTypesTest : public FrontDeskTest
{
protected:
    template <typename T> T* Child(QWidget& window, const char* name)
    {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_P(EditVisitorTypesTest, TheMenuItemOpensTheWindow)
{
    MainWindow window;
    QString title;
    QTimer::singleShot(0, [&] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            title = shown->windowTitle();
            static_cast<QDialog*>(shown)->reject();
        }
    });
    window.Item(QStringLiteral("mnuAdminVisitorTypes"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Visitor Types"));
}

TEST_P(EditVisitorTypesTest, AddTickApplyAndARefusedDelete)
{
    VisitorType used;
    used.Name = QStringLiteral("Contractor");
    ASSERT_TRUE(used.Save());
    const qint32 visitor = AddVisitor(QStringLiteral("Smith, Ann"));
    Connection().ExecuteText(QStringLiteral("UPDATE Visitor SET Type = ? WHERE Id = ?"), {qint32(used.Id), visitor});

    ScriptedInputBox input({QStringLiteral(" Courier ")});
    EditVisitorTypes window(input);
    auto* list = Child<QListWidget>(window, "AvailableVisitorTypes");
    auto* apply = Child<QPushButton>(window, "Apply");
    auto* remove = Child<QPushButton>(window, "DeleteType");
    // The built-in type is listed with the site's own.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Visitor"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Contractor"));
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    window.AddType();
    EXPECT_EQ(input.Questions(), QStringList{QStringLiteral("New Visitor Type: Enter new Visitor Type[Visitor Type]")});
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Courier"));
    EXPECT_TRUE(apply->isEnabled());

    list->setCurrentRow(2);
    EXPECT_TRUE(remove->isEnabled());
    Child<QCheckBox>(window, "SilentLogout")->click();
    EXPECT_TRUE(window.Model().Type(2).CanAutoLogout);
    window.Apply();
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM VisitorTypes WHERE Name = 'Courier' AND CanAutoLogout = ?"), {true})
            .ToLong(),
        1);

    // The used type stays, with the message why.
    m_notifier.SetAnswer(true);
    list->setCurrentRow(1);
    window.DeleteType();
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(BoxesTitled(QStringLiteral("Delete Type")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, EditVisitorTypesTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
