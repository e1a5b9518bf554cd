// The ten align operations through the canvas model: the favoured element or the card as the
// reference, which elements move, the enabling, the lock refusal and the remembered tool.
#include "designer/canvas/DesignCanvasModel.h"
#include "foundation/Registry.h"
#include "layout/CommonAttrbutes.h"

#include "CanvasToolsFixture.h"

#include <QRectF>

namespace {

using DesignerTesting::CanvasToolsFixture;

// Runs the align codes on small boxes with known places and compares the new positions with values
// worked out by hand. Codes 0 to 6 line the selection up with the favoured element, and codes 7 to
// 9 centre each element on the card. An accepted code also ends up in the toolbar host, the
// program's settings and the registry, and the tests follow it through all three. Refused codes
// must leave the layout, the undo list and the remembered tool as they were.
class CanvasAlignTest : public CanvasToolsFixture
{
protected:
    static QPointF At(const std::shared_ptr<BoxElement>& box)
    {
        return QPointF(box->Element_Attribs()->X(), box->Element_Attribs()->Y());
    }
    int Steps() const { return m_window.Undos().Count(); }
    // The fallback -99 is no align code, so a value that was not stored cannot pass for code 0.
    qint32 StoredTool() { return Registry::GetLong(QStringLiteral("General"), QStringLiteral("AlignTool"), -99); }
};

TEST_F(CanvasAlignTest, EachCodeMovesTheOthersToTheFavouredOrEveryoneToTheCard)
{
    // Favoured: a, at (10, 10) 20 by 10; b at (40, 20) 10 by 6; c at (5, 30) 30 by 14. The card is
    // 85.6 by 53.98.
    struct Case
    {
        qint32 code;
        QPointF a, b, c;
    };
    // The expected places are computed from these two numbers, so the loop first asserts that a
    // new design really has this size.
    const double cardW = 85.6;
    const double cardH = 53.98;
    // Code 1 lines up right edges: a ends at 10 + 20 = 30, so b goes to 30 - 10 = 20 and c to 30 -
    // 30 = 0. Code 5 lines up the middles: a's is at 10 + 10 / 2 = 15, so b goes to 15 - 3 = 12
    // and c to 15 - 7 = 8. Code 6 does the same in both directions.
    const Case cases[] = {
        {0, {10, 10}, {10, 20}, {10, 30}},
        {1, {10, 10}, {20, 20}, {0, 30}},
        {2, {10, 10}, {40, 10}, {5, 10}},
        {3, {10, 10}, {40, 14}, {5, 6}},
        {4, {10, 10}, {15, 20}, {5, 30}},
        {5, {10, 10}, {40, 12}, {5, 8}},
        {6, {10, 10}, {15, 12}, {5, 8}},
        {7, {(cardW - 20) / 2, 10}, {(cardW - 10) / 2, 20}, {(cardW - 30) / 2, 30}},
        {8, {10, (cardH - 10) / 2}, {40, (cardH - 6) / 2}, {5, (cardH - 14) / 2}},
        {9,
         {(cardW - 20) / 2, (cardH - 10) / 2},
         {(cardW - 10) / 2, (cardH - 6) / 2},
         {(cardW - 30) / 2, (cardH - 14) / 2}},
    };
    for (const Case& c : cases) {
        // A new design for each code puts the boxes back at their starting places and numbers them
        // from 1 again.
        ASSERT_TRUE(m_window.New());
        m_canvas.SelectMode();
        ASSERT_DOUBLE_EQ(Design().Width(), cardW);
        ASSERT_DOUBLE_EQ(Design().Height(), cardH);
        auto a = Box(10, 10, 20, 10);
        auto b = Box(40, 20, 10, 6);
        auto box = Box(5, 30, 30, 14);
        // The 2 is a place in this list, not an element number: it favours a, which is element 1.
        // With b listed first, the test also shows that the order of selection survives.
        Select({b, a, box}, 2);
        m_canvas.DoAlign(c.code);
        // QPointF compares with a small tolerance, so rounding in the halved sizes does no harm.
        EXPECT_EQ(At(a), c.a) << "code " << c.code;
        EXPECT_EQ(At(b), c.b) << "code " << c.code;
        EXPECT_EQ(At(box), c.c) << "code " << c.code;
        EXPECT_DOUBLE_EQ(box->Element_Attribs()->Width(), 30) << "no element is resized";
        EXPECT_EQ(m_window.Undos().UndoCaption(), QStringLiteral("Undo Align"));
        EXPECT_EQ(m_canvas.Selection(), QList<int>({2, 1, 3})) << "the selection stays";
        EXPECT_EQ(m_host.alignShown, c.code);
        EXPECT_EQ(DesignerSettings::Program().AlignTool, c.code);
        EXPECT_EQ(StoredTool(), c.code);
    }
}

TEST_F(CanvasAlignTest, OneElementCentresOnTheCardOnly)
{
    auto box = Box(10, 10, 20, 10);
    Select({box});
    for (qint32 code = 0; code < 10; ++code) {
        // A single element has no other to line up with, which leaves the three codes that use the
        // card.
        EXPECT_EQ(m_canvas.CanAlignOpWork(code), code >= 7) << code;
        const BrlMainModel::Looks looks = m_canvas.DoToolStatus();
        // The palette's buttons must agree with CanAlignOpWork, or a button could look usable and
        // do nothing.
        EXPECT_EQ(*looks.value(QString::fromLatin1(DesignCanvasModel::AlignButtons[code].name)).enabled, code >= 7);
    }
    for (qint32 code = 0; code < 7; ++code) {
        m_canvas.DoAlign(code);
    }
    EXPECT_EQ(At(box), QPointF(10, 10));
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(m_host.alignShown, 0) << "a refused code is not remembered";
    m_canvas.DoAlign(9);
    // The box is centred both ways: (85.6 - 20) / 2 = 32.8 and (53.98 - 10) / 2 = 21.99.
    EXPECT_EQ(At(box), QPointF(32.8, 21.99));

    // Nothing selected: nothing works; the palette needs two for the favoured element's codes.
    m_canvas.SelectNone();
    for (qint32 code = 0; code < 10; ++code) {
        EXPECT_FALSE(m_canvas.CanAlignOpWork(code)) << code;
    }
}

TEST_F(CanvasAlignTest, ALockedElementBlocksEveryCode)
{
    auto a = Box(10, 10, 20, 10);
    auto b = Box(40, 20, 10, 6);
    // One locked element is enough to refuse the whole operation, so the unlocked one stays where
    // it is too.
    b->Element_Attribs()->SetLocked(true);
    Select({a, b});
    const QString before = Serialised();
    // One code that works along a single axis, one that works along both and one that uses the
    // card.
    for (qint32 code : {0, 6, 9}) {
        m_notifier.Clear();
        // Opens the palette each time round, since otherwise there would be nothing for DoAlign to
        // close.
        m_canvas.bAlignDrop_Click();
        m_canvas.DoAlign(code);
        EXPECT_EQ(m_notifier.Shown(), QStringLiteral("Lock: You cannot move or resize items that are locked.\r\n"
                                                     "Locked items are shown with grey grab points."))
            << code;
        EXPECT_FALSE(m_canvas.AlignSelectorOpen()) << "the palette closes first";
    }
    EXPECT_EQ(Serialised(), before);
    EXPECT_EQ(Steps(), 0);
    // Codes 6 and 9 were tried as well, so a 0 here shows that a refused code does not replace the
    // remembered one.
    EXPECT_EQ(DesignerSettings::Program().AlignTool, 0);
    EXPECT_EQ(m_canvas.Selection(), QList<int>({1, 2}));
}

TEST_F(CanvasAlignTest, TheLastCodeIsBAlignsAndTheNextWindowStartsWithIt)
{
    auto a = Box(10, 10, 20, 10);
    auto b = Box(40, 20, 10, 6);
    Select({a, b});
    // Opens the colour palette, so that the align has something to close.
    m_canvas.bFillDrop_Click();
    m_canvas.DoAlign(5);
    EXPECT_FALSE(m_canvas.ColourSelectorOpen()) << "an align closes the colour palette too";
    EXPECT_EQ(m_host.alignShown, 5);
    EXPECT_EQ(QString::fromLatin1(DesignCanvasModel::AlignButtons[5].toolTip), QStringLiteral("Centre Vertically"));
    EXPECT_EQ(*m_canvas.DoToolStatus().value(QStringLiteral("bAlign")).enabled, true);

    // bAlign repeats it.
    b->Element_Attribs()->SetY(40);
    m_canvas.bAlign_Click();
    EXPECT_EQ(At(b), QPointF(40, 12));

    // A second window with a host of its own has run no align, so the 5 it shows can come only
    // from what was remembered.
    DesignerTesting::ToolsWindow otherHost;
    BrlMainModel otherWindow;
    DesignCanvasModel other(otherWindow, otherHost);
    other.Form_Load();
    EXPECT_EQ(otherHost.alignShown, 5);
}

TEST_F(CanvasAlignTest, AStoredCodeOutOfRangeIsReportedAndBAlignKeepsItsLook)
{
    // The valid codes run from 0 to 9. The bad value goes into both the registry and the settings
    // in memory, so the two agree before the window loads.
    Registry::SaveLong(QStringLiteral("General"), QStringLiteral("AlignTool"), Variant(42));
    DesignerSettings::Program().AlignTool = 42;
    DesignerTesting::ToolsWindow otherHost;
    BrlMainModel otherWindow;
    DesignCanvasModel other(otherWindow, otherHost);
    m_notifier.Clear();
    other.Form_Load();
    // This has to stop the test on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(m_notifier.Messages().size(), 1u);
    EXPECT_EQ(m_notifier.Messages().front().text, QStringLiteral("invalid op in SetDefaultAlignTool"));
    EXPECT_EQ(m_notifier.Messages().front().kind, Notifier::Kind::Plain);
    EXPECT_EQ(otherHost.alignShown, -1) << "no palette button to look like";
    EXPECT_EQ(StoredTool(), 42) << "the value was stored before the message";
}

} // namespace
