// The bitmap dialog's model: the resize choice, the file name as typed, and the transparency
// options, with OK on an untouched dialog keeping the record as it was.
#include "designer/EditBitmapModel.h"
#include "layout/CommonAttrbutes.h"
#include "layout/TagList.h"
#include "rendering/BitmapElement.h"

#include <gtest/gtest.h>

namespace {

// Checks the trip from a bitmap element into the dialog's model and back. Each case sets the
// element's stored values, builds a model from it, looks at the positions shown, makes at most one
// choice and stores the result in the same element. Turning the whole element into text lets an
// untouched dialog be compared on everything the element encodes, not just on the three values in
// the table.
QString Record(BitmapElement& element)
{
    TagList tags;
    element.Element_Encode(tags);
    return tags.Serialise();
}

TEST(EditBitmapModelTest, ANewBitmapIsProportionalWithNoTransparency)
{
    BitmapElement bitmap;
    EditBitmapModel model(bitmap);
    EXPECT_EQ(model.Caption(), "Bitmap Properties");
    EXPECT_EQ(model.Position("AspectRatio"), 0);
    EXPECT_EQ(model.Value("SourceFile").toString(), QString());
    EXPECT_EQ(model.Position("Transparency"), EditBitmapModel::NoTransparent);
}

TEST(EditBitmapModelTest, WhatEachChoiceStores)
{
    struct Case
    {
        const char* what;
        qint32 restriction;
        bool transparency;
        bool useFill;
        // Position 0 stands for restriction 3 and position 1 for restriction 2. Restrictions 0 and
        // 1 match neither choice and show as -1.
        int shownAspect;
        // Two stored flags become one position: 0 with neither set, 1 with the fill flag and 2
        // with the transparency flag alone.
        int shownTransparency;
        // A null script means that the user changes nothing before OK.
        std::function<void(EditBitmapModel&)> script;
        qint32 storedRestriction;
        bool storedTransparency;
        bool storedUseFill;
    };
    // In "top left" the fill flag is set, so position 1 shows. Picking 2 then has to set the
    // transparency flag and clear the fill flag, as the two choices exclude each other.
    const Case cases[] = {
        {"untouched restriction 0", 0, false, false, -1, 0, nullptr, 0, false, false},
        {"restriction 1 made free", 1, false, false, -1, 0, [](auto& m) { m.Pick("AspectRatio", 1); }, 2, false, false},
        {"proportional", 2, false, false, 1, 0, [](auto& m) { m.Pick("AspectRatio", 0); }, 3, false, false},
        {"use fill", 3, false, false, 0, 0, [](auto& m) { m.Pick("Transparency", 1); }, 3, false, true},
        {"top left", 3, false, true, 0, 1, [](auto& m) { m.Pick("Transparency", 2); }, 3, true, false},
        {"none", 3, true, false, 0, 2, [](auto& m) { m.Pick("Transparency", 0); }, 3, false, false},
        {"both flags shown as fill and kept", 3, true, true, 0, 1, nullptr, 3, true, true},
        {"file typed", 3, false, false, 0, 0, [](auto& m) { m.SetValue("SourceFile", QStringLiteral("no/such.bmp")); },
         3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapElement bitmap;
        bitmap.Attribs().SetResizeInfo(c.restriction);
        bitmap.SetTransparency(c.transparency);
        bitmap.SetUseFillAsTransparentColour(c.useFill);
        // Taken before the model exists, so a change made while building the model would show up
        // as well.
        const QString before = Record(bitmap);
        EditBitmapModel model(bitmap);
        EXPECT_EQ(model.Position("AspectRatio"), c.shownAspect);
        EXPECT_EQ(model.Position("Transparency"), c.shownTransparency);
        if (c.script)
            c.script(model);
        model.Okay();
        model.Store(bitmap);
        EXPECT_EQ(bitmap.Attribs().ResizeInfo(), c.storedRestriction);
        EXPECT_EQ(bitmap.Transparency(), c.storedTransparency);
        EXPECT_EQ(bitmap.UseFillAsTransparentColour(), c.storedUseFill);
        // This matters most when both flags are set: position 1 is shown, yet writing that
        // position back as if it had been picked would clear the transparency flag.
        if (!c.script) {
            EXPECT_EQ(Record(bitmap), before);
        }
    }
    // The table checks no file name, so that is done here. The name is kept as typed, although
    // nothing loads such a file first.
    BitmapElement typed;
    EditBitmapModel model(typed);
    model.SetValue("SourceFile", QStringLiteral("no/such.bmp"));
    model.Store(typed);
    EXPECT_EQ(typed.Filename(), "no/such.bmp");
}

} // namespace
