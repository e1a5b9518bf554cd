// The element factory with the rendering kinds installed: each code gives its kind, other codes
// and an empty factory give nothing.
#include "rendering/RenderingElementKinds.h"
#include "layout/Element.h"
#include "layout/ElementFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderingElementKindsTest, EachCodeGivesANewElementOfItsKind)
{
    RenderingElementKinds::Install();
    ASSERT_TRUE(ElementFactory::IsInstalled());
    // Indexed by the kind's code, so the order matters: Box is 0 and Bitmap is 4.
    const char* names[] = {"Box", "Image", "Text", "Barcode", "Bitmap"};
    for (int kind = 0; kind <= 4; ++kind) {
        const std::shared_ptr<Element> element = ElementFactory::Create(kind);
        // Stops here on null, as the next lines use the element.
        ASSERT_NE(element, nullptr) << kind;
        EXPECT_EQ(element->Element_ElementType(), kind);
        EXPECT_EQ(element->Element_ElementName(), names[kind]);
        // The first element is still held, so the second cannot be given the same address by
        // chance.
        EXPECT_NE(ElementFactory::Create(kind), element) << "a new element each time";
    }
    // -1 and 5 lie just outside the codes in use, 0 to 4.
    for (const int kind : {-1, 5, 7, 255})
        EXPECT_EQ(ElementFactory::Create(kind), nullptr) << kind;
}

TEST(RenderingElementKindsTest, NothingIsCreatedWithoutAnInstalledCreator)
{
    ElementFactory::Install(nullptr);
    EXPECT_FALSE(ElementFactory::IsInstalled());
    EXPECT_EQ(ElementFactory::Create(0), nullptr);
    // The creator is shared by the whole program, so it is put back for tests that run later.
    RenderingElementKinds::Install();
    EXPECT_NE(ElementFactory::Create(0), nullptr);
}

} // namespace
