// The bitmap dialog's model: the resize choice (any restriction but proportional shows and stores
// as free), the file name as typed, and the transparency options stored from the choice.
#include "designer/dialogs/EditBitmapModel.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/BitmapElement.h"

#include <gtest/gtest.h>

namespace {

// The tests open the bitmap dialog's model on an element, check the positions its two choices
// show, and look at what Store writes back. Each position stands for a stored value or a pair of
// flags, so opening and storing without a change can still alter an element whose settings have no
// exact match. A table of cases runs this round trip on a new element each time.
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
        int shownAspect;
        int shownTransparency;
        std::function<void(EditBitmapModel&)> script;
        qint32 storedRestriction;
        bool storedTransparency;
        bool storedUseFill;
    };
    // Restriction 3 is position 0; 0, 1 and 2 show as position 1, and an untouched 0 or 1 is
    // stored as 2. Transparency positions 0, 1 and 2 are none, the fill colour and the top left.
    // If both flags are set the fill flag wins, so position 1 is shown and storing clears the
    // other flag.
    const Case cases[] = {
        {"untouched restriction 0 stored free", 0, false, false, 1, 0, nullptr, 2, false, false},
        {"untouched restriction 1 stored free", 1, false, false, 1, 0, nullptr, 2, false, false},
        {"proportional", 2, false, false, 1, 0, [](auto& m) { m.Pick("AspectRatio", 0); }, 3, false, false},
        {"use fill", 3, false, false, 0, 0, [](auto& m) { m.Pick("Transparency", 1); }, 3, false, true},
        {"top left", 3, false, true, 0, 1, [](auto& m) { m.Pick("Transparency", 2); }, 3, true, false},
        {"none", 3, true, false, 0, 2, [](auto& m) { m.Pick("Transparency", 0); }, 3, false, false},
        {"both flags shown and stored as fill", 3, true, true, 0, 1, nullptr, 3, false, true},
        {"file typed", 3, false, false, 0, 0, [](auto& m) { m.SetValue("SourceFile", QStringLiteral("no/such.bmp")); },
         3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapElement bitmap;
        bitmap.Attribs().SetResizeInfo(c.restriction);
        bitmap.SetTransparency(c.transparency);
        bitmap.SetUseFillAsTransparentColour(c.useFill);
        EditBitmapModel model(bitmap);
        EXPECT_EQ(model.Position("AspectRatio"), c.shownAspect);
        EXPECT_EQ(model.Position("Transparency"), c.shownTransparency);
        // A null entry means the operator changes nothing; calling an empty std::function would
        // throw.
        if (c.script)
            c.script(model);
        model.Okay();
        model.Store(bitmap);
        EXPECT_EQ(bitmap.Attribs().ResizeInfo(), c.storedRestriction);
        EXPECT_EQ(bitmap.Transparency(), c.storedTransparency);
        EXPECT_EQ(bitmap.UseFillAsTransparentColour(), c.storedUseFill);
    }
    BitmapElement typed;
    EditBitmapModel model(typed);
    model.SetValue("SourceFile", QStringLiteral("no/such.bmp"));
    model.Store(typed);
    EXPECT_EQ(typed.Filename(), "no/such.bmp");
}

} // namespace
