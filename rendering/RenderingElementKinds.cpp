/*
 * Turns an element kind number into a new, default-constructed element, and registers that
 * function with the element factory along with the MagData and PrintSettings block types.
 */
#include "rendering/RenderingElementKinds.h"

#include "layout/ElementFactory.h"
#include "layout/SettingsBlocks.h"
#include "rendering/BarcodeElement.h"
#include "rendering/BitmapElement.h"
#include "rendering/BoxElement.h"
#include "rendering/ImageElement.h"
#include "rendering/MagData.h"
#include "rendering/PrintSettings.h"
#include "rendering/TextElement.h"

namespace {

std::shared_ptr<Element> CreateElement(int kind)
{
    switch (kind) {
    case BoxKind:
        return std::make_shared<BoxElement>();
    case ImageKind:
        return std::make_shared<ImageElement>();
    case TextKind:
        return std::make_shared<TextElement>();
    case BarcodeKind:
        return std::make_shared<BarcodeElement>();
    case BitmapKind:
        return std::make_shared<BitmapElement>();
    default:
        // An unknown kind gives a null pointer rather than an exception, so whoever calls the
        // creator must allow for null.
        return nullptr;
    }
}

} // namespace

namespace RenderingElementKinds {

void Install()
{
    ElementFactory::Install(CreateElement);
    SettingsBlocks::Install<MagData, PrintSettings>();
}

} // namespace RenderingElementKinds
