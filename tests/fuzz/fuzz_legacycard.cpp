// The previous design tool's card reader on any bytes: it never reads past them, and whatever it
// keeps is a layout the programs can use: elements on real layers with lengths that are numbers,
// and a body that writes out.
#include "FuzzCardEngine.h"
#include "designer/documents/LegacyCard.h"
#include "foundation/LbxError.h"
#include "layout/CommonAttrbutes.h"
#include "layout/Element.h"
#include "layout/Layout.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartCardEngine(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Layout layout;
    const LegacyCard::Outcome outcome = LegacyCard::ImportBytes(FuzzSupport::Bytes(data, size), layout);
    if (!outcome.sized) {
        FuzzSupport::Check(layout.ElementCount() == 0, "a file refused in its header imports nothing");
        return 0;
    }
    FuzzSupport::Check(std::isfinite(layout.PlasticWidth()) && std::isfinite(layout.PlasticHeight()),
                       "the card size is a number");
    for (int position = 1; position <= layout.ElementCount(); ++position) {
        const CommonAttrbutes& a = *layout.GetElement(position)->Element_Attribs();
        FuzzSupport::Check(a.LayerId() >= 0 && a.LayerId() < Layout::LayerCount, "elements lie on real layers");
        FuzzSupport::Check(std::isfinite(a.X()) && std::isfinite(a.Y()) && std::isfinite(a.Width()) &&
                               std::isfinite(a.Height()),
                           "element lengths are numbers");
    }
    try {
        layout.GetLayoutAsString();
    } catch (const LbxError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Description()));
        FuzzSupport::Fail("an imported layout can be written");
    }
    return 0;
}
