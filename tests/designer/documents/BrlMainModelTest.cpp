// The design window's model: start content, loading, the title, the undo round trip, the looks
// of its commands and the places of its parts.
#include "designer/documents/BrlMainModel.h"

#include "DesignerTestSupport.h"

#include <QDir>

namespace {

using DesignerTesting::AddBox;
using DesignerTesting::WriteLayout;

// Builds on the shared designer fixture, which supplies the folder behind PathIn and the recording
// notifier, and gives each test a new model with a design already open. Tests change the design
// directly or through undo steps, then read the model's title, looks or part positions.
class BrlMainModelTest : public DesignerTesting::DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // Done after the base SetUp and before any load, because loading a design enters its path
        // in this list.
        m_model.RecentList().Setup(QStringLiteral("Recent Files"), 8);
    }

    BrlMainModel m_model;
};

TEST_F(BrlMainModelTest, StartContentIsTheNormalTemplateTakenAsATemplate)
{
    // A folder without a Normal.bnl still gives an open, empty, untitled design, and not a closed
    // window.
    m_model.LoadStartContent(PathIn(QStringLiteral("none/")));
    EXPECT_EQ(m_model.Design().ElementCount(), 0);
    EXPECT_EQ(m_model.Title(), QStringLiteral("Brinlay  -  Untitled"));

    const QString templates = PathIn(QStringLiteral("Templates/"));
    ASSERT_TRUE(QDir().mkpath(templates));
    // The last argument is the number of boxes written, hence the element count of 2 below.
    WriteLayout(templates + QStringLiteral("Normal.bnl"), 1, 2);
    m_model.LoadStartContent(templates);
    EXPECT_EQ(m_model.Design().ElementCount(), 2);
    EXPECT_TRUE(m_model.Design().Filename().isEmpty()) << "nothing may save over the template";
    EXPECT_EQ(m_model.Design().Template(), templates + QStringLiteral("Normal.bnl"));
    EXPECT_TRUE(m_model.DesignFile().isEmpty());
    EXPECT_EQ(m_model.Title(), QStringLiteral("Brinlay  -  Untitled"));
    // Start content is not something the user opened, so it neither enters the recent list nor
    // counts as a change.
    EXPECT_EQ(m_model.RecentList().Count(), 0);
    EXPECT_FALSE(m_model.IsDirty());
}

TEST_F(BrlMainModelTest, LoadingTitlesTheWindowAndRemembersTheFile)
{
    const QString path = PathIn(QStringLiteral("pass.bnl"));
    WriteLayout(path, 2, 3);
    ASSERT_TRUE(m_model.LoadCardDesign(path));
    EXPECT_EQ(m_model.Design().ElementCount(), 3);
    EXPECT_EQ(m_model.Title(), QStringLiteral("Brinlay  -  [") + path + QLatin1Char(']'));
    EXPECT_EQ(m_model.RecentList().Entry(1), path);
    EXPECT_TRUE(m_notifier.Messages().empty());

    // A failed load must leave the earlier design whole: its file name and its 3 elements are
    // checked again after the message.
    const QString missing = PathIn(QStringLiteral("missing.bnl"));
    EXPECT_FALSE(m_model.LoadCardDesign(missing));
    EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Open...: Could not find: ") + missing);
    EXPECT_EQ(m_model.DesignFile(), path) << "the window keeps its design";
    EXPECT_EQ(m_model.Design().ElementCount(), 3);

    m_model.CloseDrawing();
    // A closed window shows the bare program name, while an open design without a file adds
    // Untitled.
    EXPECT_EQ(m_model.Title(), QStringLiteral("Brinlay"));
}

TEST_F(BrlMainModelTest, UndoRestoresTheLayoutSelectionAndSide)
{
    AddBox(m_model.Design(), 1, 1, 10, 10, 0xFF);
    AddBox(m_model.Design(), 20, 1, 10, 10, 0xFF00);
    // Elements are numbered from 1 in the order they were added, so this selects the box at x =
    // 20.
    m_model.SetSelection({2});

    // Taken before the change, the step holds the old layout and the selection {2}; CookUndoItem
    // completes it with the state after the change. Preparing it later would leave nothing to go
    // back to.
    auto step = m_model.PrepareUndoStep();
    m_model.Design().GetElement(2)->Element_Attribs()->SetX(40);
    m_model.SetCurrentSide(2);
    m_model.SetSelection({1, 2});
    ASSERT_TRUE(m_model.CookUndoItem(std::move(step), QStringLiteral("Move")));
    EXPECT_TRUE(m_model.IsDirty());

    // Leaves side 2, where the step was completed, so the check below can show that Undo itself
    // brings the canvas back there.
    m_model.SetCurrentSide(1);
    int count = 1;
    m_model.Undo(count);
    EXPECT_DOUBLE_EQ(m_model.Design().GetElement(2)->Element_Attribs()->X(), 20);
    EXPECT_EQ(m_model.Selection(), QList<int>{2});
    EXPECT_EQ(m_model.CurrentSide(), 2) << "the canvas goes to the side of the step";
    EXPECT_EQ(m_model.StatusMessage(), QStringLiteral("Undone Move"));
    // The undone step was the only one recorded, so the design is back at its starting state and
    // counts as unchanged.
    EXPECT_FALSE(m_model.IsDirty());

    m_model.Redo(count);
    EXPECT_DOUBLE_EQ(m_model.Design().GetElement(2)->Element_Attribs()->X(), 40);
    EXPECT_EQ(m_model.Selection(), QList<int>({1, 2}));
    EXPECT_EQ(m_model.StatusMessage(), QStringLiteral("Redone Move"));

    // A change that leaves the layout's text as it was records nothing.
    EXPECT_FALSE(m_model.CookUndoItem(m_model.PrepareUndoStep(), QStringLiteral("Fill")));
    // Still the one Move step, because the refused Fill added nothing to the queue.
    EXPECT_EQ(m_model.Undos().Count(), 1);
}

// An edit that takes the design past what a layout file holds (a tag list of at most 32767
// entries) is taken back at once: the design, its selection and its undo queue are as they were,
// the designer is told why, and the design still saves.
TEST_F(BrlMainModelTest, AnEditPastTheLayoutsLimitsIsRefusedAndChangesNothing)
{
    // Records one accepted edit, so the refusal further down has a design, a selection and a queue
    // entry that must survive it.
    ASSERT_TRUE(m_model.RecordEdit(QStringLiteral("Draw Box"), [this] {
        AddBox(m_model.Design(), 1, 1, 10, 10, 0xFF);
        return true;
    }));
    m_model.SetSelection({1});
    // The whole layout as text, so the later comparison covers every stored property and not only
    // the element count.
    const QString before = m_model.Design().GetLayoutAsString();

    EXPECT_FALSE(m_model.RecordEdit(QStringLiteral("Duplicate"), [this] {
        // Together with the first box this makes 3001; at 11 tag entries a box that would be
        // 33011, past the limit of 32767.
        for (int box = 0; box < 3000; ++box)
            AddBox(m_model.Design(), 2, 2, 10, 10, 0xFF00);
        // Changes the selection inside the edit too, so the refusal has to restore {1} and not
        // just remove the boxes.
        m_model.SetSelection({2, 3});
        return true;
    }));
    EXPECT_EQ(m_model.Design().ElementCount(), 1);
    EXPECT_EQ(m_model.Design().GetLayoutAsString(), before);
    EXPECT_EQ(m_model.Selection(), QList<int>{1});
    EXPECT_EQ(m_model.Undos().Count(), 1);
    EXPECT_EQ(m_model.Undos().UndoCaption(), QStringLiteral("Undo Draw Box"));
    EXPECT_TRUE(m_notifier.Shown().startsWith(QStringLiteral("Duplicate: The design cannot take this change")))
        << m_notifier.Shown().toStdString();
    EXPECT_TRUE(m_notifier.Shown().contains(QStringLiteral("32767")));
}

TEST_F(BrlMainModelTest, DoStatusLooks)
{
    // One expected look of a command; a null caption or toolTip means that the text is not checked
    // for this item.
    struct Case
    {
        const char* item;
        bool enabled;
        const char* caption;
        const char* toolTip;
    };
    // Asks for the looks once and compares the listed items. The contains check comes first
    // because value() on a missing key returns a default look, which would hide the real cause of
    // a failure.
    auto check = [this](const std::vector<Case>& cases, bool paste) {
        const BrlMainModel::Looks looks = m_model.DoStatus(paste);
        for (const Case& c : cases) {
            const QString item = QString::fromLatin1(c.item);
            ASSERT_TRUE(looks.contains(item)) << c.item;
            const BrlMainModel::ItemLook& look = looks.value(item);
            // The look's fields are optional, and an unset one is not equal to false, so the model
            // has to state enabled explicitly for each listed item.
            EXPECT_EQ(look.enabled, std::optional<bool>(c.enabled)) << c.item;
            if (c.caption) {
                EXPECT_EQ(look.caption, std::optional<QString>(QString::fromLatin1(c.caption))) << c.item;
            }
            if (c.toolTip) {
                EXPECT_EQ(look.toolTip, std::optional<QString>(QString::fromLatin1(c.toolTip))) << c.item;
            }
        }
    };
    // An empty design with no steps, no selection and nothing to paste. Menu items carry the undo
    // wording in their caption and the toolbar buttons in their tooltip; picking a colour needs no
    // selection, so it stays enabled.
    check({{"mUndo", false, "Can't Undo", nullptr},
           {"bUndo", false, nullptr, "Can't Undo"},
           {"mRedo", false, "Can't Redo", nullptr},
           {"bRedo", false, nullptr, "Can't Redo"},
           {"mSave", false, nullptr, nullptr},
           {"bSave", false, nullptr, nullptr},
           {"mCut", false, nullptr, nullptr},
           {"bDelete", false, nullptr, nullptr},
           {"mPreciseControl", false, nullptr, nullptr},
           {"bFill", false, nullptr, nullptr},
           {"bAlign", false, nullptr, nullptr},
           {"bPickColour", true, nullptr, nullptr},
           {"mPaste", false, nullptr, nullptr}},
          false);

    AddBox(m_model.Design(), 1, 1, 10, 10, 0xFF);
    // Records two steps, moving the box from x = 1 to 6 and then to 11. Undoing one leaves Add Box
    // to undo and Move to redo, so both directions have a name to show.
    for (const char* caption : {"Add Box", "Move"}) {
        auto step = m_model.PrepareUndoStep();
        // The shift makes the layout's text differ, without which CookUndoItem would record no
        // step.
        m_model.Design().GetElement(1)->Element_Attribs()->SetX(m_model.Design().GetElement(1)->Element_Attribs()->X() +
                                                                5);
        m_model.CookUndoItem(std::move(step), QString::fromLatin1(caption));
    }
    int count = 1;
    m_model.Undo(count);
    // Cut, Duplicate and Fill depend on a selection, so one is made before the looks are read
    // again.
    m_model.SetSelection({1});
    check({{"mUndo", true, "Undo Add Box", nullptr},
           {"bUndo", true, nullptr, "Add Box (Ctrl+Z)"},
           {"mRedo", true, "Redo Move", nullptr},
           {"bRedo", true, nullptr, "Move (Ctrl+Y)"},
           {"mSave", true, nullptr, nullptr},
           {"bSave", true, nullptr, nullptr},
           {"mCut", true, nullptr, nullptr},
           {"mDuplicate", true, nullptr, nullptr},
           {"bFillDrop", true, nullptr, nullptr},
           {"bPaste", true, nullptr, nullptr}},
          true);
}

TEST_F(BrlMainModelTest, HighLevelItemsFollowTheOpenDesign)
{
    BrlMainModel::Looks looks = m_model.SetHighlevelMenuItems();
    EXPECT_EQ(looks.value(QStringLiteral("mSaveAs")).enabled, std::optional<bool>(true));
    EXPECT_EQ(looks.value(QStringLiteral("View")).visible, std::optional<bool>(true));
    EXPECT_EQ(looks.value(QStringLiteral("PageSelector")).visible, std::optional<bool>(false));
    m_model.Design().SetSides(2);
    // The looks are a result worked out at the time of the call, so they are asked for again after
    // the number of sides changes; the page selector appears from two sides on.
    EXPECT_EQ(m_model.SetHighlevelMenuItems().value(QStringLiteral("PageSelector")).visible, std::optional<bool>(true));

    m_model.CloseDrawing();
    looks = m_model.SetHighlevelMenuItems();
    // With no design open, the commands that need one are disabled, while the parts in the next
    // loop are hidden altogether.
    for (const char* item : {"mCloseDesign", "mEdit", "mView", "bPrint", "LeftBar"}) {
        EXPECT_EQ(looks.value(QString::fromLatin1(item)).enabled, std::optional<bool>(false)) << item;
    }
    for (const char* part : {"View", "TopRuler", "LeftRuler", "PageSelector"}) {
        EXPECT_EQ(looks.value(QString::fromLatin1(part)).visible, std::optional<bool>(false)) << part;
    }
    // The status refresh that follows keeps the design's commands off, a clipboard to paste or not.
    looks = m_model.DoStatus(true);
    for (const char* item : {"bPickColour", "bPaste", "mPaste", "bSave"}) {
        EXPECT_EQ(looks.value(QString::fromLatin1(item)).enabled, std::optional<bool>(false)) << item;
    }
}

TEST_F(BrlMainModelTest, NoPartUnder150Twips)
{
    const BrlMainModel::PartSizes sizes{400, 500, 300, 250, 255, 255, 300};
    // An ordinary window, one too small for all its parts, and one of no size at all: the minimum
    // of 150 has to hold in each, with and without automatic sizing.
    for (const QSize inner : {QSize(12000, 9000), QSize(600, 500), QSize(0, 0)}) {
        for (bool autoSize : {false, true}) {
            const BrlMainModel::Parts parts = m_model.LayOut(inner, sizes, autoSize);
            // Only the direction in which a part stretches with the window is checked: widths
            // here, heights in the next loop.
            for (const QRect& length : {parts.view, parts.hScroll, parts.pageSelector}) {
                EXPECT_GE(length.width(), 150);
            }
            for (const QRect& length : {parts.view, parts.vScroll, parts.leftRuler, parts.leftBar}) {
                EXPECT_GE(length.height(), 150);
            }
            EXPECT_GE(parts.topRuler.width(), 150);
        }
    }
    // While the card is fitted, the vertical bar is moved past the right edge at 12000 and keeps a
    // valid size.
    const BrlMainModel::Parts fitted = m_model.LayOut(QSize(12000, 9000), sizes, true);
    EXPECT_GE(fitted.vScroll.left(), 12000) << "out of view while the card is fitted";
    const BrlMainModel::Parts scrolled = m_model.LayOut(QSize(12000, 9000), sizes, false);
    // QRect::right() is left + width - 1, so 1 is added to get the edge: a bar ending at the
    // window's edge has right() 11999. The next lines use the same sum to show that the parts
    // touch without gap or overlap.
    EXPECT_EQ(scrolled.vScroll.right() + 1, 12000);
    EXPECT_EQ(scrolled.view.right() + 1, scrolled.vScroll.left());
    EXPECT_EQ(scrolled.view.bottom() + 1, scrolled.hScroll.top());
    EXPECT_FALSE(scrolled.pageSelectorVisible);
    m_model.Design().SetSides(2);
    const BrlMainModel::Parts twoSides = m_model.LayOut(QSize(12000, 9000), sizes, false);
    EXPECT_TRUE(twoSides.pageSelectorVisible);
    // With two sides the page selector takes room at the bottom and ends at 9000 - 300 = 8700.
    EXPECT_EQ(twoSides.pageSelector.bottom() + 1, 9000 - 300);
}

// A scroll bar can scroll only while the view shows less of the card than its size that way.
TEST_F(BrlMainModelTest, EachScrollBarIsEnabledOnlyWhileTheCardIsLargerThanTheViewThatWay)
{
    // The cases are built from the card's own size, so they hold for any default card. A view
    // exactly as large as the card, or larger, needs no bar, while a view one unit lower already
    // enables the vertical one.
    const double width = m_model.Design().Width();
    const double height = m_model.Design().Height();
    const struct
    {
        QRectF visible;
        bool horizontal;
        bool vertical;
    } cases[] = {
        {QRectF(0, 0, width, height), false, false},       {QRectF(0, 0, width * 2, height * 1.5), false, false},
        {QRectF(10, 0, width / 2, height), true, false},   {QRectF(0, 10, width, height - 1), false, true},
        {QRectF(0, 0, width / 3, height / 3), true, true},
    };
    for (const auto& view : cases) {
        const BrlMainModel::Scrolling scrolling = m_model.ScrollBarsEnabled(view.visible);
        EXPECT_EQ(scrolling.horizontal, view.horizontal) << view.visible.width();
        EXPECT_EQ(scrolling.vertical, view.vertical) << view.visible.height();
    }
}

TEST_F(BrlMainModelTest, PictureShowsTheCard)
{
    // Colours keep red in the lowest byte, so 0x0000FF is drawn as QColor(255, 0, 0).
    AddBox(m_model.Design(), 0, 0, 85.6, 53.98, 0x0000FF);
    const QImage picture = m_model.Picture(QSize(400, 300));
    ASSERT_EQ(picture.size(), QSize(400, 300));
    EXPECT_EQ(QColor(picture.pixel(100, 100)), QColor(255, 0, 0)) << "the red box fills the fitted card";
    // At the box's proportions a width of 400 needs about 400 * 53.98 / 85.6 = 252 pixels of
    // height, so a picture 300 high has room outside the card, and its bottom corner must not be
    // red.
    EXPECT_NE(QColor(picture.pixel(399, 299)), QColor(255, 0, 0));
}

} // namespace
