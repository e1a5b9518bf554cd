// The smart-card encoding windows as a user meets them through a design window's Mifare button:
// double-clicks on the block map, typing into the run, key and password boxes, refusals that
// keep a dialog open, the one undo step, and the password prompt after saving and reopening.
#include "designer/program/BrlMain.h"

#include "DesignerTestSupport.h"
#include "DesignerWidgetsSupport.h"
#include "layout/MiFareSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

using DesignerTesting::OnNextModal;

// Fixture with a single design window and no frame around it. A test registers with OnNextModal
// what to do in the next dialog and then starts the command; since the dialogs open from one
// another, these actions are nested the same way. Afterwards the test reads the result from the
// design's settings.
class MiFareDialogsTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        m_window.Load();
        BrlMainModel::Choosers choosers;
        // Questions the model puts through this chooser get No at once, so none of them stops a
        // test.
        choosers.ask = [](const QString&, const QString&) { return BrlMainModel::Answer::No; };
        Model().SetChoosers(choosers);
    }

    BrlMainModel& Model() { return m_window.Model(); }
    // Looked up in the current design at each call, so nothing is held across loading a file or an
    // undo.
    MiFareSettings& Settings() { return Model().Design().MifareInfo(); }
    // Returns only after the dialog it opened has closed, so the action for that dialog has to be
    // registered beforehand.
    void Mifare() { m_window.findChild<QAction*>(QStringLiteral("Mifare"))->trigger(); }

    // The child must have both the name and the widget type asked for; one of the same name but
    // another type counts as missing.
    template <typename Widget> static Widget& Child(QWidget& modal, const char* name)
    {
        auto* child = modal.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    static void Click(QWidget& modal, const char* name) { Child<QPushButton>(modal, name).click(); }
    // A double-click on the block's row of the block map; the action runs on the dialog it opens.
    static void OpenBlock(QWidget& blockMap, int block, std::function<void(QWidget&)> action)
    {
        auto& view = Child<QTreeView>(blockMap, "DataView");
        // The map has one row for each block, so the block number is the row number.
        const QModelIndex row = view.model()->index(block, 0);
        // Mouse events can only hit a row in the visible part of the view, so the row is scrolled
        // there before its position is taken.
        view.scrollTo(row);
        view.setCurrentIndex(row);
        // Registered before the clicks, because the double-click does not return while the dialog
        // it opens is running.
        OnNextModal(std::move(action));
        // A click first, as a hand gives one before its double-click.
        const QPoint at = view.visualRect(row).center();
        // The events go to the viewport, the widget inside the tree view that receives the mouse
        // and whose coordinates visualRect uses.
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    }
    static QString Details(QWidget& blockMap, int block)
    {
        auto& view = Child<QTreeView>(blockMap, "DataView");
        // Column 3 is the last of the four and tells what a block is used for; it is empty for a
        // block without a run.
        return view.model()->index(block, 3).data().toString();
    }

    BrlMain m_window;
};

} // namespace

TEST_F(MiFareDialogsTest, ARunLockedKeysAndAPasswordAreOneStepAndTheFileOpensThroughThePrompt)
{
    // The whole visit to the block map happens in here while the Mifare() call below is still
    // waiting. The inner dialogs open and close one after another with the map staying open behind
    // them.
    OnNextModal([this](QWidget& map) {
        EXPECT_EQ(map.windowTitle(), QStringLiteral("MiFare Encoding Setup"));
        EXPECT_EQ(Child<QTreeView>(map, "DataView").model()->rowCount(), 64);
        EXPECT_EQ(Child<QTreeView>(map, "DataView").model()->columnCount(), 4);
        Child<QCheckBox>(map, "MifareEnabled").setChecked(true);

        // Four blocks make a sector, so block 4 is block 0 of sector 1, as the dialog's own
        // caption says.
        OpenBlock(map, 4, [this](QWidget& run) {
            EXPECT_EQ(run.windowTitle(), QStringLiteral("MiFare Encoding"));
            EXPECT_EQ(Child<QComboBox>(run, "StartOfEncoding").currentText(),
                      QStringLiteral("No.: 4, Sector: 1, Block: 0"));
            auto& length = Child<QLineEdit>(run, "DataLength");
            length.clear();
            QTest::keyClicks(&length, QStringLiteral("1x2"));
            EXPECT_EQ(length.text(), QStringLiteral("12")) << "letters refused";
            QTest::keyClicks(&Child<QLineEdit>(run, "DataExpression"), QStringLiteral("[MemberNumber]"));
            // A block holds 16 bytes. Offset 5 with length 12 would end at 17 and is refused with
            // a note, while offset 4 ends at exactly 16 and is accepted.
            Child<QComboBox>(run, "OffsetToEncoding").setCurrentIndex(5);
            Click(run, "Okay");
            EXPECT_TRUE(run.isVisible()) << "5 + 12 bytes do not fit a block";
            ASSERT_FALSE(m_notifier.Messages().empty());
            EXPECT_EQ(m_notifier.Messages().back().title, QStringLiteral("Note"));
            Child<QComboBox>(run, "OffsetToEncoding").setCurrentIndex(4);
            Click(run, "Okay");
            EXPECT_FALSE(run.isVisible());
        });
        EXPECT_EQ(Details(map, 4), QStringLiteral("Offset=4, Length=12, Data=[MemberNumber]"));
        EXPECT_EQ(Child<QTreeView>(map, "DataView").currentIndex().row(), 4) << "kept across the refresh";

        // Block 7 is the last of sector 1, which has blocks 4 to 7, so a double-click there opens
        // the sector's keys instead of a run.
        OpenBlock(map, 7, [this](QWidget& keys) {
            EXPECT_EQ(keys.windowTitle(), QStringLiteral("Sector 1 Trailing Block"));
            EXPECT_FALSE(Child<QLineEdit>(keys, "InitialTransportKey").isEnabled());
            Child<QCheckBox>(keys, "UseTransportKey").click();
            EXPECT_TRUE(Child<QLineEdit>(keys, "InitialTransportKey").isEnabled());
            auto& keyA = Child<QLineEdit>(keys, "KeyA");
            keyA.selectAll();
            // The box drops "-" and "g", raises the letters to capitals and stops at twelve
            // digits. Thirteen hexadecimal digits are typed, so the final 6 is lost.
            QTest::keyClicks(&keyA, QStringLiteral("a0-b1g2c3d4e5f6"));
            EXPECT_EQ(keyA.text(), QStringLiteral("A0B12C3D4E5F"));
            auto& keyB = Child<QLineEdit>(keys, "KeyB");
            keyB.selectAll();
            // A key that is too short can be typed; its length is checked only on Okay, which then
            // keeps the dialog open.
            QTest::keyClicks(&keyB, QStringLiteral("1234"));
            Click(keys, "Okay");
            EXPECT_TRUE(keys.isVisible());
            ASSERT_FALSE(m_notifier.Messages().empty());
            EXPECT_EQ(m_notifier.Messages().back().text, QStringLiteral("All keys must be 12 hexadecimal digits long"));
            keyB.selectAll();
            QTest::keyClicks(&keyB, QStringLiteral("FFFFFFFFFFFF"));
            // A published key on a locked sector is asked about; No goes back to the dialog.
            m_notifier.SetAnswer(false);
            Click(keys, "Okay");
            EXPECT_TRUE(keys.isVisible());
            ASSERT_FALSE(m_notifier.Messages().empty());
            EXPECT_EQ(m_notifier.Messages().back().kind, Notifier::Kind::YesNo);
            m_notifier.SetAnswer(true);
            Click(keys, "Okay");
            EXPECT_FALSE(keys.isVisible());
        });
        EXPECT_EQ(Details(map, 7), QStringLiteral("Sector Trailer, Locked"));

        OnNextModal([](QWidget& password) {
            auto& okay = Child<QPushButton>(password, "Okay");
            // Okay is enabled only when both boxes hold the same password: not while both are
            // empty, and not after the first alone is filled.
            EXPECT_FALSE(okay.isEnabled());
            QTest::keyClicks(&Child<QLineEdit>(password, "Pwd1"), QStringLiteral("Gate-42"));
            EXPECT_FALSE(okay.isEnabled());
            QTest::keyClicks(&Child<QLineEdit>(password, "Pwd2"), QStringLiteral("Gate-42"));
            EXPECT_TRUE(okay.isEnabled());
            okay.click();
        });
        // Opens the password dialog registered just above. The Okay after it closes the map and
        // brings the edits to the design.
        Click(map, "Password");
        Click(map, "Okay");
    });
    Mifare();
    // The run, the keys and the password together make a single undo step.
    EXPECT_EQ(Model().Undos().Position(), 1);
    EXPECT_EQ(Model().Undos().UndoCaption(), QStringLiteral("Undo Edit Mifare Data"));
    ASSERT_EQ(Settings().RunList().Count(), 1);
    // The lists count from 1, so Items(1) is the first entry.
    EXPECT_EQ(Settings().RunList().Items(1).OffsetInSector(), 4);
    ASSERT_EQ(Settings().KeyList().Count(), 1);
    EXPECT_EQ(Settings().KeyList().Items(1).KeyA(), QStringLiteral("A0B12C3D4E5F"));
    EXPECT_TRUE(Settings().Enabled());
    EXPECT_TRUE(Settings().CheckPassword(QStringLiteral("Gate-42")));

    const QString path = PathIn(QStringLiteral("chip.crd"));
    ASSERT_TRUE(Model().SaveDesign(path));
    // Loading the file again makes the design ask for its password, which the session that set it
    // did not have to give.
    ASSERT_TRUE(Model().LoadDesign(path));

    // A wrong password is told and opens nothing; the command must be started again.
    m_notifier.Clear();
    // Differs from the right password only in the case of its first letter, so the comparison must
    // respect case.
    OnNextModal([](QWidget& prompt) {
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Password"));
        QTest::keyClicks(&Child<QLineEdit>(prompt, "Password"), QStringLiteral("gate-42"));
        Click(prompt, "OK");
    });
    Mifare();
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Note: Password not correct"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    bool mapOpened = false;
    OnNextModal([&mapOpened](QWidget& prompt) {
        QTest::keyClicks(&Child<QLineEdit>(prompt, "Password"), QStringLiteral("Gate-42"));
        // Registered inside the prompt's action and before its OK, so that it is in place when the
        // right password opens the map.
        OnNextModal([&mapOpened](QWidget& map) {
            mapOpened = map.windowTitle() == QStringLiteral("MiFare Encoding Setup");
            // The run came back from the file, not from the earlier session's dialog.
            EXPECT_EQ(Details(map, 4), QStringLiteral("Offset=4, Length=12, Data=[MemberNumber]"));
        });
        Click(prompt, "OK");
    });
    Mifare();
    EXPECT_TRUE(mapOpened);
}

TEST_F(MiFareDialogsTest, CancelDropsRunEditsButKeepsTheDirectoryModeCodesAndPassword)
{
    OnNextModal([](QWidget& map) {
        // Okay on an untouched dialog makes a run over the whole block: offset 0, length 16 and no
        // data.
        OpenBlock(map, 5, [](QWidget& run) { Click(run, "Okay"); });
        EXPECT_EQ(Details(map, 5), QStringLiteral("Offset=0, Length=16, Data="));
        // Block 1 opens the directory's dialog and not that of a run.
        OpenBlock(map, 1, [](QWidget& mad) {
            EXPECT_EQ(mad.windowTitle(), QStringLiteral("MiFare Application Directory (MAD) Setup"));
            EXPECT_FALSE(Child<QLineEdit>(mad, "ClusterCode").isEnabled());
            // Choosing a directory mode enables the cluster code, while the transport key stays
            // disabled.
            Child<QComboBox>(mad, "MadMode").setCurrentIndex(1);
            EXPECT_TRUE(Child<QLineEdit>(mad, "ClusterCode").isEnabled());
            EXPECT_FALSE(Child<QLineEdit>(mad, "InitialTransportKey").isEnabled());
            // The cluster code has not been filled in yet, so Okay is refused with the message
            // checked at the end and the dialog stays open.
            Click(mad, "Okay");
            EXPECT_TRUE(mad.isVisible());
            Child<QLineEdit>(mad, "ClusterCode").setText(QStringLiteral("12"));
            Click(mad, "Okay");
            EXPECT_FALSE(mad.isVisible());
        });
        OnNextModal([](QWidget& password) {
            QTest::keyClicks(&Child<QLineEdit>(password, "Pwd1"), QStringLiteral("Gate-42"));
            QTest::keyClicks(&Child<QLineEdit>(password, "Pwd2"), QStringLiteral("Gate-42"));
            Click(password, "Okay");
        });
        Click(map, "Password");
        // The directory now uses blocks 1 and 2: a run there is refused.
        OpenBlock(map, 6, [](QWidget& run) {
            Child<QComboBox>(run, "StartOfEncoding").setCurrentIndex(2);
            Click(run, "Okay");
            EXPECT_TRUE(run.isVisible());
        });
    });
    // The map's action ends without its Okay, so the map is cancelled.
    Mifare();
    ASSERT_FALSE(m_notifier.Messages().empty());
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("Cluster code 0 is reserved for administration uses"));
    EXPECT_EQ(m_notifier.Messages().front().title, QStringLiteral("Error"));
    // The run showed in the map but did not reach the design, since runs and keys are taken over
    // only by the map's Okay. The directory mode, the cluster code and the password checked below
    // stay in spite of the cancelling.
    EXPECT_EQ(Settings().RunList().Count(), 0);
    EXPECT_EQ(Settings().KeyList().Count(), 0) << "the directory's keys wait for OK";
    EXPECT_EQ(Settings().MadMode(), 1);
    EXPECT_EQ(Settings().ClusterCode(), QStringLiteral("12"));
    EXPECT_TRUE(Settings().CheckPassword(QStringLiteral("Gate-42")));
    // What the cancelled map left behind still counts as one undo step, so the user can take it
    // back.
    EXPECT_EQ(Model().Undos().Position(), 1);

    // The one step takes the password and the directory settings back, and brings them again.
    m_window.findChild<QAction*>(QStringLiteral("mUndo"))->trigger();
    EXPECT_EQ(Settings().MadMode(), 0);
    EXPECT_FALSE(Settings().HasPassword());
    m_window.findChild<QAction*>(QStringLiteral("mRedo"))->trigger();
    EXPECT_EQ(Settings().MadMode(), 1);
    EXPECT_TRUE(Settings().CheckPassword(QStringLiteral("Gate-42")));
}

TEST_F(MiFareDialogsTest, DeletingARunAsksOnlyWhenItHasData)
{
    OnNextModal([this](QWidget& map) {
        OpenBlock(map, 8, [](QWidget& run) {
            // A single character of data is enough for the deletion to be asked about.
            QTest::keyClicks(&Child<QLineEdit>(run, "DataExpression"), QStringLiteral("x"));
            Click(run, "Okay");
        });
        m_notifier.SetAnswer(false);
        // With No as the answer the dialog stays open and the run remains, so the same block can
        // be opened again below with its data.
        OpenBlock(map, 8, [](QWidget& run) {
            Click(run, "DeleteEntry");
            EXPECT_TRUE(run.isVisible()) << "No keeps the run";
        });
        ASSERT_EQ(m_notifier.Messages().size(), 1u);
        m_notifier.SetAnswer(true);
        // The second question, now answered with Yes, removes the run and empties the block's
        // details.
        OpenBlock(map, 8, [](QWidget& run) { Click(run, "DeleteEntry"); });
        EXPECT_EQ(Details(map, 8), QString());
        // Makes a run without data, which the next line deletes. The count of messages stays at
        // the two questions about block 8.
        OpenBlock(map, 9, [](QWidget& run) { Click(run, "Okay"); });
        OpenBlock(map, 9, [](QWidget& run) { Click(run, "DeleteEntry"); });
        EXPECT_EQ(m_notifier.Messages().size(), 2u) << "an empty run is deleted without asking";
        Click(map, "Okay");
    });
    Mifare();
    // Okay took the map's list over, and both runs had been deleted by then, so none may reach the
    // design.
    EXPECT_EQ(Settings().RunList().Count(), 0);
    ASSERT_FALSE(m_notifier.Messages().empty());
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("Do you want to remove this data run"));
}
