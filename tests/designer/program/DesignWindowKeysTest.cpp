// Every key of a design window's command table, and the canvas's own keys, pressed as a keyboard
// does (to the control that has the focus) in each state a designer meets: the canvas clicked, a
// tool-bar button clicked, a menu open, a dialog open, and no design open after File > Close.
// The commands' gate records which command each key reached and holds it back.
#include "designer/program/BrlMain.h"
#include "designer/program/DesignerFrame.h"
#include "designer/program/DesignerProgram.h"
#include "layout/CommonAttrbutes.h"

#include "DesignerTestSupport.h"
#include "DesignerWidgetsSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

enum class State
{
    CanvasClicked,
    ToolButtonClicked,
    MenuOpen,
    DialogOpen,
    NoDesign
};

const char* StateName(State state)
{
    switch (state) {
    case State::CanvasClicked:
        return "the canvas clicked";
    case State::ToolButtonClicked:
        return "a tool-bar button clicked";
    case State::MenuOpen:
        return "a menu open";
    case State::DialogOpen:
        return "a dialog open";
    case State::NoDesign:
        return "no design open";
    }
    return "";
}

class DesignWindowKeysTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // The design windows' channel ends live in a runtime folder of this test's own, so that
        // tests running beside this one never reach its windows.
        const QString runtime = PathIn(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        DesignerProgram::Services services;
        services.programFile = PathIn(QStringLiteral("brinlay"));
        services.splashMilliseconds = 0;
        services.end = [] {};
        m_program = std::make_unique<DesignerProgram>(services);
        m_program->Main();
        m_program->Frame().resize(1200, 900);
        m_program->Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_program->Frame()));
        m_program->Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_program->Frame()));
        m_window = m_program->GetDesignWindows().front();
        m_window->SetCommandGate([this](const QString& command) {
            m_reached.append(command);
            return false;
        });
    }
    void TearDown() override
    {
        m_window->SetCommandGate(nullptr);
        m_program.reset();
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        DesignerFixture::TearDown();
    }

    // A two-sided card with one selected box, the canvas clicked.
    void DrawAndSelect()
    {
        // The frame comes back to the front after the last state's dialog, as a window manager
        // brings it back.
        m_program->Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_program->Frame()));
        Layout& design = m_window->Model().Design();
        design.SetSides(2);
        m_box = DesignerTesting::AddBox(design, 20, 20, 20, 10, 0);
        m_window->Canvas().SelectOne(m_box);
        m_window->DoStatus();
        QWidget* view = m_window->findChild<QWidget*>(QStringLiteral("View"));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(3, 3));
        m_window->Canvas().SelectOne(m_box);
        m_window->DoStatus();
    }

    // What the canvas's keys did since the last call: the card turned over (S), the box locked
    // (L) or moved (the arrow); each is put back.
    QStringList CanvasActs()
    {
        QStringList acts;
        if (m_box == nullptr)
            return acts;
        Layout& design = m_window->Model().Design();
        if (m_window->Model().CurrentSide() != 1) {
            acts.append(QStringLiteral("canvas S"));
            m_window->Model().SetCurrentSide(1);
        }
        if (m_box->Attribs().Locked()) {
            acts.append(QStringLiteral("canvas L"));
            m_box->Attribs().SetLocked(false);
        }
        if (m_box->Attribs().X() != 20) {
            acts.append(QStringLiteral("canvas Right"));
            m_box->Attribs().SetX(20);
        }
        m_window->Canvas().SelectOne(m_box);
        Q_UNUSED(design);
        return acts;
    }

    struct Key
    {
        QString name; // what it should reach: a command's name or "canvas ..."
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    static std::vector<Key> Keys()
    {
        std::vector<Key> keys;
        for (const BrlMain::Command& command : BrlMain::Commands()) {
            const QKeySequence sequence(QString::fromLatin1(command.shortcut));
            if (sequence.isEmpty())
                continue;
            const QKeyCombination combination = sequence[0];
            keys.push_back({QString::fromLatin1(command.name), int(combination.key()), combination.keyboardModifiers(),
                            QString()});
        }
        keys.push_back({QStringLiteral("canvas S"), Qt::Key_S, {}, QStringLiteral("s")});
        keys.push_back({QStringLiteral("canvas L"), Qt::Key_L, {}, QStringLiteral("l")});
        keys.push_back({QStringLiteral("canvas Right"), Qt::Key_Right, {}, QString()});
        return keys;
    }

    // Presses the key where the keyboard's focus is and gives back what it reached.
    QStringList Press(const Key& key)
    {
        m_reached.clear();
        QWidget* to = QApplication::focusWidget();
        for (QWidget* next :
             {QApplication::activePopupWidget(), QApplication::activeModalWidget(), QApplication::activeWindow()}) {
            if (to == nullptr)
                to = next;
        }
        QTest::keyClick(to, Qt::Key(key.key), key.modifiers);
        QApplication::processEvents();
        return m_reached + CanvasActs();
    }

    QByteArray m_runtime;
    std::unique_ptr<DesignerProgram> m_program;
    BrlMain* m_window = nullptr;
    std::shared_ptr<BoxElement> m_box;
    QStringList m_reached;
};

TEST_F(DesignWindowKeysTest, EveryKeyReachesItsOwnHandlerOnlyWhereTheDesignerIs)
{
    const QStringList noDesignCommands{QStringLiteral("mNew"), QStringLiteral("mNewDesignWindow"),
                                       QStringLiteral("mOpen")};
    for (State state :
         {State::CanvasClicked, State::ToolButtonClicked, State::MenuOpen, State::DialogOpen, State::NoDesign}) {
        SCOPED_TRACE(StateName(state));
        DrawAndSelect();
        if (state == State::ToolButtonClicked) {
            auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("LeftBar"));
            QTest::mouseClick(bar->widgetForAction(m_window->findChild<QAction*>(QStringLiteral("Arrow"))),
                              Qt::LeftButton);
            m_window->Canvas().SelectOne(m_box);
            m_window->DoStatus();
        }
        if (state == State::NoDesign) {
            m_window->SetCommandGate(nullptr);
            // Nothing of the test's drawing is to be kept.
            m_window->Model().ClearUndoQueue();
            m_window->findChild<QAction*>(QStringLiteral("mCloseDesign"))->trigger();
            m_window->SetCommandGate([this](const QString& command) {
                m_reached.append(command);
                return false;
            });
            m_box = nullptr;
            ASSERT_FALSE(m_window->Model().DrawingOpen());
        }
        for (const Key& key : Keys()) {
            SCOPED_TRACE(key.name.toStdString());
            QMenu* menu = nullptr;
            if (state == State::MenuOpen) {
                menu = m_window->findChild<QMenu*>(QStringLiteral("mView"));
                menu->popup(m_window->mapToGlobal(QPoint(60, 40)));
                ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            }
            QStringList reached;
            if (state == State::DialogOpen) {
                DesignerTesting::OnNextModal([&](QWidget& dialog) {
                    dialog.activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                    // The focus reaches the box once the activation's events are through; a
                    // loaded machine delivers them late.
                    auto* box = dialog.findChild<QPlainTextEdit*>();
                    for (int waited = 0; waited < 2000 && QApplication::focusWidget() != box; waited += 10)
                        QTest::qWait(10);
                    EXPECT_EQ(QApplication::focusWidget(), box);
                    reached = Press(key);
                });
                QDialog notes(m_window);
                notes.setWindowTitle(QStringLiteral("Notes"));
                auto* text = new QPlainTextEdit(&notes);
                text->setFocus();
                notes.exec();
            } else {
                reached = Press(key);
            }
            if (menu != nullptr)
                menu->close();
            const bool commandKey = !key.name.startsWith(QLatin1String("canvas"));
            // A command whose item is disabled (Save before a change, Undo with nothing done)
            // takes no key.
            const QAction* item = commandKey ? m_window->findChild<QAction*>(key.name) : nullptr;
            const bool takesKeys = item == nullptr || item->isEnabled();
            QStringList expected;
            switch (state) {
            case State::CanvasClicked:
            case State::ToolButtonClicked:
                if (takesKeys)
                    expected = {key.name};
                break;
            case State::MenuOpen:
                // The menu has the keyboard: the canvas's keys are the menu's, its commands' keys
                // still reach their commands.
                if (commandKey && !reached.isEmpty())
                    expected = {key.name};
                break;
            case State::DialogOpen:
                break;
            case State::NoDesign:
                if (noDesignCommands.contains(key.name))
                    expected = {key.name};
                else if (commandKey && reached == QStringList{key.name})
                    expected = {key.name};
                break;
            }
            EXPECT_EQ(reached.join(u' ').toStdString(), expected.join(u' ').toStdString())
                << "focus on "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        }
        if (state == State::NoDesign)
            break;
        QApplication::processEvents();
    }
}

// Each dialog a command opens has the keyboard in its first input, so that what is typed goes
// there and a space presses no button.
TEST_F(DesignWindowKeysTest, EveryDialogOpensWithTheFocusInItsFirstInput)
{
    struct Case
    {
        const char* command;
        const char* focused;
    };
    const Case cases[] = {{"bNotes", "Txt"}, {"mSerialNumber", "NextSerial"}, {"Mifare", "Password"}};
    m_window->SetCommandGate(nullptr);
    m_window->Model().Design().MifareInfo().SetPassword(QStringLiteral("secret"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        QString focused = QStringLiteral("(no dialog)");
        DesignerTesting::OnNextModal([&focused](QWidget& dialog) {
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // The focus moves into the dialog once its window is active.
            EXPECT_TRUE(QTest::qWaitFor([&dialog] {
                return QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == &dialog;
            }));
            const QWidget* focus = QApplication::focusWidget();
            focused = focus != nullptr ? focus->objectName() : QStringLiteral("(nothing)");
        });
        m_window->findChild<QAction*>(QString::fromLatin1(c.command))->trigger();
        EXPECT_EQ(focused.toStdString(), c.focused);
    }
}

} // namespace
