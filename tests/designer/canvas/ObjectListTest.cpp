// The object list's rows and the design window's answers to its ticks and double clicks, through
// ObjectListModel and the canvas model: the side's elements, their texts in both units, the
// ticked selection, and the favoured element kept in step.
#include "designer/canvas/ObjectListModel.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/BarcodeElement.h"
#include "rendering/TextElement.h"

#include "CanvasToolsFixture.h"

namespace {

using DesignerTesting::CanvasToolsFixture;

// Joins the object list to a canvas model the way the design window would: a tick or double click
// on a row calls back into the canvas, and the rows are then rebuilt from the design, the current
// side and the selection. Rows do not follow the canvas by themselves, so a test that changes the
// side or the selection directly must call Refresh. Rows count from 0, while tags and the favoured
// index count from 1. A tag is the element's position in the whole layout, not its row.
class ObjectListTest : public CanvasToolsFixture
{
protected:
    void SetUp() override
    {
        CanvasToolsFixture::SetUp();
        // Both requests rebuild the rows while the list is still handling the tick or double click
        // that raised them. The list has to cope with that and must not raise a further request.
        m_list = std::make_unique<ObjectListModel>(
            ObjectListModel::Requests{[this](int tag, bool selected) {
                                          ++m_ticks;
                                          m_canvas.SetElementSelected(static_cast<qint16>(tag), selected);
                                          Refresh();
                                      },
                                      [this](int tag) {
                                          m_canvas.SetFavouredObject(static_cast<qint16>(tag));
                                          Refresh();
                                      }});
    }
    // The front box, the back text and the front barcode of a two-sided card.
    void TwoSides()
    {
        Design().SetSides(2);
        Box(10, 5, 30, 20);
        auto text = std::make_shared<TextElement>();
        text->Element_Attribs()->SetSide(2);
        Design().AddElement(text);
        auto barcode = std::make_shared<BarcodeElement>();
        barcode->Element_Attribs()->SetSide(1);
        Design().AddElement(barcode);
    }
    void Refresh() { m_list->RefreshList(Design(), m_window.CurrentSide(), m_canvas.Selection()); }
    // Goes through setData with the check role, the same path an item view takes when the operator
    // clicks a check box.
    void Tick(int row, bool ticked)
    {
        m_list->setData(m_list->index(row, 0), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < m_list->rowCount(); ++row) {
            texts.append(m_list->data(m_list->index(row, column), Qt::DisplayRole).toString());
        }
        return texts;
    }
    QList<bool> Ticks() const
    {
        QList<bool> ticks;
        for (int row = 0; row < m_list->rowCount(); ++row) {
            ticks.append(m_list->data(m_list->index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked);
        }
        return ticks;
    }
    QList<int> Tags() const
    {
        QList<int> tags;
        for (const ObjectListModel::Row& row : m_list->Rows()) {
            tags.append(row.tag);
        }
        return tags;
    }

    std::unique_ptr<ObjectListModel> m_list;
    // Counts tick requests, not ticks set: a rebuild that changes the rows must leave it alone.
    int m_ticks = 0;
};

TEST_F(ObjectListTest, EachSideListsItsOwnElementsWithTheirLayoutTags)
{
    TwoSides();
    Refresh();
    EXPECT_EQ(Column(0), QStringList({"Box", "Barcode"}));
    // The barcode is the second row but keeps tag 3, because the text on the back still takes up
    // position 2.
    EXPECT_EQ(Tags(), QList<int>({1, 3}));
    EXPECT_EQ(m_list->columnCount(), 7);
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(m_list->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QStringList({"Type", "Layer", "X", "Y", "Width", "Height", "Info"}).at(column));
    }
    m_canvas.PageSelector_Click(2);
    Refresh();
    EXPECT_EQ(Column(0), QStringList({"Text"}));
    EXPECT_EQ(Tags(), QList<int>({2}));
    EXPECT_EQ(Column(6), QStringList({Design().GetElement(2)->Element_GetAdditionalDescription()}));
    EXPECT_EQ(ObjectListModel::Caption(QStringLiteral("Brinlay  -  Untitled")),
              QStringLiteral("Object List [Brinlay  -  Untitled]"));
}

TEST_F(ObjectListTest, PlaceAndSizeAreShownInTheDesignersUnits)
{
    Box(10, 5, 30, 20)->Element_Attribs()->SetLayerId(4);
    struct Case
    {
        bool metric;
        QStringList texts;
    };
    // Metric texts are millimetres to one decimal and the others inches to three: 10 mm / 25.4 =
    // 0.394 and 30 mm / 25.4 = 1.181. The layer in the first column is the same in both.
    const Case cases[] = {
        {true, {"4", "10.0", "5.0", "30.0", "20.0"}},
        {false, {"4", "0.394", "0.197", "1.181", "0.787"}},
    };
    for (const Case& c : cases) {
        DesignerSettings::Program().UnitsMetric = c.metric;
        Refresh();
        QStringList shown;
        for (int column = 1; column <= 5; ++column) {
            // value(0) gives an empty text if the row is absent, so the comparison fails instead
            // of the test crashing.
            shown.append(Column(column).value(0));
        }
        EXPECT_EQ(shown, c.texts) << c.metric;
    }
}

TEST_F(ObjectListTest, TicksSelectOnTheCanvasAndARebuildRaisesNone)
{
    TwoSides();
    Select({});
    Refresh();
    Tick(0, true);
    EXPECT_EQ(m_canvas.Selection(), QList<int>({1}));
    Tick(1, true);
    EXPECT_EQ(m_canvas.Selection(), QList<int>({1, 3})) << "the box stays selected";
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    EXPECT_FALSE(m_canvas.GrabPoints().Count() == 0) << "handles appear";
    EXPECT_TRUE(m_canvas.PanelText(3).startsWith(QStringLiteral("2 objects: Left=")));
    EXPECT_EQ(Ticks(), QList<bool>({true, true}));
    EXPECT_EQ(m_ticks, 2) << "the rebuilds inside the ticks raised none";

    // A tick that matches the row asks nothing; rebuilding with any selection asks nothing.
    Tick(0, true);
    // Shows the list a selection that differs from the canvas's. The ticks change, yet no request
    // is raised and the canvas keeps 1 and 3.
    m_list->RefreshList(Design(), 1, {3});
    EXPECT_EQ(m_ticks, 2);
    EXPECT_EQ(m_canvas.Selection(), QList<int>({1, 3}));

    // Brings the rows back in line with the canvas. After the rebuild above row 0 is unticked, so
    // unticking it without this would match the row and ask nothing.
    Refresh();
    Tick(0, false);
    Tick(1, false);
    EXPECT_TRUE(m_canvas.Selection().isEmpty());
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::SelectNothing) << "plain selection again";
}

TEST_F(ObjectListTest, UntickingKeepsTheFavouredElementInStep)
{
    auto a = Box(10, 10, 10, 10);
    auto b = Box(30, 10, 10, 10);
    auto c = Box(50, 10, 10, 10);
    struct Case
    {
        const char* what;
        int untick;
        // Counts from 1 within the selection that remains after the untick.
        qint16 favouredAfter;
        int favouredTag;
    };
    // The selection starts as tags 1, 2, 3 with the third favoured. Taking out row 0 leaves 2, 3,
    // so tag 3 moves to place 2; taking out row 2 removes the favoured element itself, and place 1
    // takes over.
    const Case cases[] = {
        {"unticking the favoured third makes the first favoured", 2, 1, 1},
        {"unticking the first keeps the third favoured, now second", 0, 2, 3},
        {"unticking the second keeps the third favoured, now second", 1, 2, 3},
    };
    for (const Case& k : cases) {
        Select({a, b, c}, 3);
        Refresh();
        ASSERT_EQ(m_canvas.FavouredIndex(), 3);
        Tick(k.untick, false);
        EXPECT_EQ(m_canvas.FavouredIndex(), k.favouredAfter) << k.what;
        // The favoured index counts from 1 and the list from 0, hence the subtraction. Checking
        // the tag as well proves that the same element stayed favoured, not just a valid place.
        EXPECT_EQ(m_canvas.Selection().at(m_canvas.FavouredIndex() - 1), k.favouredTag) << k.what;
    }
}

TEST_F(ObjectListTest, ADoubleClickOnATickedRowFavoursItsElement)
{
    TwoSides();
    // The fourth element added, so the back lists the text with tag 2 and this box with tag 4.
    auto back = Box(20, 20, 10, 10);
    back->Element_Attribs()->SetSide(2);
    m_canvas.PageSelector_Click(2);
    Refresh();
    ASSERT_EQ(Tags(), QList<int>({2, 4}));
    Tick(0, true);
    Tick(1, true);
    ASSERT_EQ(m_canvas.FavouredIndex(), 1);
    // Row 1 has tag 4, which is second in the selection of 2 and 4, so the favoured index becomes
    // 2.
    m_list->DoubleClicked(1);
    EXPECT_EQ(m_canvas.FavouredIndex(), 2) << "the element of tag 4, on the back";

    Tick(0, false);
    Refresh();
    // Row 0 was unticked just above, so its tag 2 is not in the selection and cannot become
    // favoured.
    m_list->DoubleClicked(0);
    EXPECT_EQ(m_canvas.Selection(), QList<int>({4})) << "an unticked row changes nothing";
    EXPECT_EQ(m_canvas.FavouredIndex(), 1);
}

TEST_F(ObjectListTest, ATickWhilePlacingABoxAbandonsThePlacement)
{
    Box(10, 10, 10, 10);
    m_canvas.Box_Click();
    m_canvas.View_MouseDown(DesignCanvasModel::LeftButton, 0, 500, 300);
    // Press and release at one point fix only the first corner, which leaves the canvas waiting
    // for the second.
    m_canvas.View_MouseUp(DesignCanvasModel::LeftButton, 0, 500, 300);
    ASSERT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::AddSecondCorner);
    Refresh();
    Tick(0, true);
    EXPECT_EQ(m_canvas.AddingElement(), nullptr);
    EXPECT_EQ(m_canvas.CanvasMode(), DesignCanvasModel::ElementsSelected);
    EXPECT_EQ(m_canvas.Selection(), QList<int>({1}));
    // Only the box added at the start is there, so the unfinished one left nothing in the design.
    EXPECT_EQ(Design().ElementCount(), 1);
}

} // namespace
