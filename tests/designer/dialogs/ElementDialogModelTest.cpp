// The box and image dialogs' models: what each control shows for the element's values, what a
// pick stores, the enabled rules, that OK on an untouched box dialog leaves the record as it was,
// and the image dialog's resize rule and shadow cut.
#include "designer/canvas/DesignerEngineHost.h"
#include "designer/dialogs/EditBoxModel.h"
#include "designer/dialogs/EditImageModel.h"
#include "layout/BrlDummyDefs.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/Shadow.h"

#include <gtest/gtest.h>

namespace {

// The tags the element encodes are joined into one string, so a single comparison covers every
// value that reaches the stored record, including those no control shows.
QString Record(Element& element)
{
    TagList tags;
    element.Element_Encode(tags);
    return tags.Serialise();
}

class ElementDialogModelTest : public ::testing::Test
{
protected:
    // The host has to be in place before a test body creates elements and models. TearDown takes
    // it out again while m_engine still exists, so the installed pointer does not outlive the
    // fixture.
    void SetUp() override { EngineHost::Install(&m_engine); }
    void TearDown() override { EngineHost::Install(nullptr); }

    DesignerEngineHost m_engine;
};

// The two lists count their quarters from different places. A border position p from 2 up reads (p
// - 1) * 0.25 points, so 41 reads 10.00, after the two named entries at 0 and 1. An offset
// position p reads (p + 1) * 0.25mm, so 3 reads 1.00mm and 19 reads 5.00mm.
TEST_F(ElementDialogModelTest, TheBorderAndOffsetListsReadInQuarters)
{
    const QStringList border = ElementDialogModel::BorderEntries();
    ASSERT_EQ(border.size(), 42);
    EXPECT_EQ(border.at(0), "None");
    EXPECT_EQ(border.at(1), "Hairline");
    EXPECT_EQ(border.at(2), "0.25 points");
    EXPECT_EQ(border.at(41), "10.00 points");
    const QStringList offsets = ElementDialogModel::ShadowOffsetEntries();
    ASSERT_EQ(offsets.size(), 20);
    EXPECT_EQ(offsets.at(0), "0.25mm");
    EXPECT_EQ(offsets.at(3), "1.00mm");
    EXPECT_EQ(offsets.at(19), "5.00mm");
}

TEST_F(ElementDialogModelTest, APickedEntryStoresItsValue)
{
    struct Case
    {
        const char* control;
        int position;
        qint32 stored;
    };
    // A border stores its position minus one, so "None" is -1, "Hairline" is 0 and the last entry,
    // 41, is 40. A shadow offset stores the position itself. Both ends of each list are tried,
    // since that is where a shifted mapping would show.
    const Case cases[] = {
        {"Border", 0, -1},  {"Border", 1, 0},       {"Border", 2, 1},
        {"Border", 41, 40}, {"ShadowOffset", 0, 0}, {"ShadowOffset", 19, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.position));
        BoxElement box;
        EditBoxModel model(box);
        model.Pick(c.control, c.position);
        model.Okay();
        model.Store(box);
        // The two values live in different places: the border thickness in the element's common
        // attributes, the offset as the size of its shadow object.
        const qint32 stored =
            QString(c.control) == "Border" ? box.Attribs().BorderThickness() : box.GetShadowObject()->Size();
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(model.Position(c.control), c.position);
    }
}

TEST_F(ElementDialogModelTest, ANewBoxShowsTheShadowDefaultsAndATransparentFillAsButtonFace)
{
    BoxElement box;
    // A colour of -1 means transparent, which is what the tool tip below spells out.
    box.Attribs().SetFillColour(-1);
    EditBoxModel model(box);
    EXPECT_EQ(model.Caption(), "Box Properties");
    EXPECT_EQ(model.Pages(), QStringList({"General", "Border", "Shadow"}));
    EXPECT_FALSE(model.Value("ShadowEnabled").toBool());
    EXPECT_EQ(model.Value("ShadowColour").toInt(), 0);
    EXPECT_TRUE(model.Value("ShadowAbove").toBool());
    EXPECT_FALSE(model.Value("ShadowLeft").toBool());
    // Position 3 is the "1.00mm" entry, so a new shadow starts with a size of 3.
    EXPECT_EQ(model.Position("ShadowOffset"), 3);
    // The swatch shows a substitute colour, while the model goes on holding -1. Storing the shown
    // colour instead would turn a transparent fill into a solid one, which the check after Store
    // guards against.
    EXPECT_EQ(model.ShownColour("FillColour"), BrlDummyDefs::TransparentToButtonFace(-1));
    EXPECT_EQ(model.ToolTip("FillColour"), "(Transparent)");
    EXPECT_EQ(model.ToolTip("Border"), QString());

    model.SetValue("ShadowColour", -1);
    EXPECT_EQ(model.ToolTip("ShadowColour"), "(Transparent)");
    model.Store(box);
    EXPECT_EQ(box.Attribs().FillColour(), -1);
    EXPECT_EQ(box.GetShadowObject()->Colour(), -1);
}

TEST_F(ElementDialogModelTest, TheGradientControlsFollowGradientFill)
{
    BoxElement box;
    // Both gradient values are set while the gradient fill itself is still off, so they are values
    // the operator cannot reach until it is switched on.
    box.SetGradientDestColour(0x00FF00);
    box.SetGradientLeftRight(true);
    EditBoxModel model(box);
    EXPECT_FALSE(model.Enabled("GradientLeftRight"));
    EXPECT_FALSE(model.Enabled("ChangeGradientDestColour"));
    // The plain fill colour stays open to change whether or not the gradient is on.
    EXPECT_TRUE(model.Enabled("ChangeFillColour"));
    model.SetValue("GradientFill", true);
    EXPECT_TRUE(model.Enabled("GradientLeftRight"));
    EXPECT_TRUE(model.Enabled("ChangeGradientDestColour"));
    // The hidden gradient values are kept while it is off.
    model.SetValue("GradientFill", false);
    model.Store(box);
    EXPECT_EQ(box.GradientDestColour(), 0x00FF00);
    EXPECT_TRUE(box.GradientLeftRight());
}

// Values that no entry shows stay as stored, and OK on an untouched box dialog writes the record
// back byte for byte.
TEST_F(ElementDialogModelTest, OkUntouchedKeepsEveryBoxValueEvenOnesNoControlShows)
{
    BoxElement box;
    // The last border entry stores 40 and the last shadow entry 19, so 45 and 25 both lie past
    // their lists and are shown as position -1.
    box.Attribs().SetBorderThickness(45);
    box.GetShadowObject()->SetSize(25);
    box.SetGradientFill(true);
    box.SetGradientDestColour(0x123456);
    box.Attribs().SetFillColour(-1);
    // The record is taken before the model is built, so a change made while the dialog fills would
    // be caught as well as one made by Okay or Store.
    const QString before = Record(box);
    EditBoxModel model(box);
    EXPECT_EQ(model.Position("Border"), -1);
    EXPECT_EQ(model.Position("ShadowOffset"), -1);
    // Okay must not convert an unlisted position back into a value. For the border, position -1
    // would come out as -2 under the position minus one rule, and the stored 45 would be lost.
    model.Okay();
    model.Store(box);
    EXPECT_EQ(Record(box), before);
}

// The image dialog stores the aspect list's rule (square, portrait, free for anything else) and
// applies the height under it on every OK; values no other control shows stay as stored.
TEST_F(ElementDialogModelTest, OkOnTheImageDialogStoresTheListedRuleAndReappliesTheHeight)
{
    struct Case
    {
        qint32 rule;
        int shown;
        qint32 stored;
        double width;
    };
    // Each image starts 30 wide and 20 high, and the height is what holds. Square brings the width
    // to 20, Portrait to 16 (20 * 0.8), and Free leaves it at 30. Proportional and the unknown 7
    // have no entry, so they show as -1 and come back as Free.
    const Case cases[] = {
        {CommonAttrbutes::Square, 0, CommonAttrbutes::Square, 20},
        {CommonAttrbutes::Portrait, 1, CommonAttrbutes::Portrait, 16},
        {CommonAttrbutes::Free, 2, CommonAttrbutes::Free, 30},
        {CommonAttrbutes::Proportional, -1, CommonAttrbutes::Free, 30},
        {7, -1, CommonAttrbutes::Free, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ImageElement image;
        // This refers to the image's own attributes, so the checks after Store read the new values
        // through it.
        CommonAttrbutes& attribs = image.Attribs();
        attribs.SetResizeInfo(c.rule);
        attribs.SetWidthValue(30);
        attribs.SetHeightValue(20);
        // These four values are not touched by the aspect rule and must come through OK exactly as
        // set here.
        image.SetSourceType(5);
        image.SetClipMode(7);
        image.SetPictavoField("Staff");
        image.SetSourceDir("/tmp/photos");
        EditImageModel model(image, false);
        EXPECT_EQ(model.Position("Aspect"), c.shown);
        model.Okay();
        model.Store(image);
        EXPECT_EQ(attribs.ResizeInfo(), c.stored);
        EXPECT_DOUBLE_EQ(attribs.Width(), c.width);
        EXPECT_DOUBLE_EQ(attribs.Height(), 20);
        EXPECT_EQ(image.SourceType(), 5);
        EXPECT_EQ(image.ClipMode(), 7);
        EXPECT_EQ(image.PictavoField(), "Staff");
        EXPECT_EQ(image.SourceDir(), "/tmp/photos");
    }
}

// A shadow size past the offset list is cut to its last entry as the dialog fills, so even a
// cancelled dialog leaves 19 on the element; sizes inside the list are untouched.
TEST_F(ElementDialogModelTest, TheImageDialogCutsALongShadowAtOnce)
{
    // 19 is the last entry's size and so the largest that needs no cut, 20 is the first that does,
    // and 25 lies well past it.
    for (const qint16 size : {qint16(19), qint16(20), qint16(25)}) {
        SCOPED_TRACE(size);
        ImageElement image;
        image.OurShadow()->SetSize(size);
        EditImageModel model(image, false);
        // This is checked before anything is picked or confirmed, so the cut can only come from
        // building the model. The box dialog differs here: it keeps a size of 25 and shows no
        // position for it.
        EXPECT_EQ(image.OurShadow()->Size(), 19);
        EXPECT_EQ(model.Position("ShadowOffset"), 19);
        // Cancel does not bring back the size the element had before the dialog was filled.
        model.Cancel();
        EXPECT_EQ(image.OurShadow()->Size(), 19);
    }
    ImageElement small;
    small.OurShadow()->SetSize(4);
    EditImageModel model(small, false);
    EXPECT_EQ(small.OurShadow()->Size(), 4);
}

TEST_F(ElementDialogModelTest, AChangedAspectAppliesTheHeightUnderTheNewRule)
{
    ImageElement image;
    CommonAttrbutes& attribs = image.Attribs();
    attribs.SetResizeInfo(CommonAttrbutes::Free);
    attribs.SetWidthValue(30);
    attribs.SetHeightValue(20);
    EditImageModel model(image, false);
    EXPECT_EQ(model.Position("Aspect"), 2);
    // Picking the entry is enough to apply the rule. Okay is not called here, yet the width still
    // goes from 30 to the height of 20.
    model.Pick("Aspect", 0);
    model.Store(image);
    EXPECT_EQ(attribs.ResizeInfo(), CommonAttrbutes::Square);
    EXPECT_DOUBLE_EQ(attribs.Width(), 20);
    EXPECT_DOUBLE_EQ(attribs.Height(), 20);
}

TEST_F(ElementDialogModelTest, TheImageSourceAndItsPage)
{
    ImageElement image;
    image.SetSourceDir("/srv/photos");
    // The second argument decides the page the dialog opens on: false gives the first page, true
    // gives page 3, which is "Source".
    EXPECT_EQ(EditImageModel(image, false).StartPage(), 0);
    EditImageModel model(image, true);
    EXPECT_EQ(model.StartPage(), 3);
    EXPECT_EQ(model.Pages(), QStringList({"General", "Border", "Shadow", "Source"}));
    EXPECT_EQ(model.Position("ImgSource"), 0);
    // Position 2 stands for the scanner. The directory belongs to another source, but switching
    // away from it must not clear the stored path.
    model.Pick("ImgSource", 2);
    model.Store(image);
    EXPECT_EQ(image.SourceType(), ImageElement::ScannerSource);
    EXPECT_EQ(image.SourceDir(), "/srv/photos");
}

TEST_F(ElementDialogModelTest, TheFieldBoxRefusesPunctuationOfFieldNames)
{
    ImageElement image;
    EditImageModel model(image, false);
    for (QChar refused : QStringLiteral(",.+=-()*&%$\u00a3\"'~?/\\<>:"))
        EXPECT_TRUE(model.Refuses("PictavoField", refused)) << QString(refused).toStdString();
    for (QChar accepted : QStringLiteral("aZ09 _;\u00e9"))
        EXPECT_FALSE(model.Refuses("PictavoField", accepted)) << QString(accepted).toStdString();
    // Refusal goes by control: a slash is barred from field names but is needed in a directory
    // path.
    EXPECT_FALSE(model.Refuses("ImageDir", '/'));
}

} // namespace
