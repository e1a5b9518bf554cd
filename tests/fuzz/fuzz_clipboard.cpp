// The designer's clipboard block as another program may leave it: the length header, the tag
// list and the element records decoded into a layout of their own. Any input either gives
// nothing, a refusal with its reason, or elements that write back out and read in again as the
// same records.
#include "FuzzCardEngine.h"
#include "foundation/ErrorDetails.h"
#include "layout/Element.h"
#include "layout/Layout.h"
#include "layout/TagList.h"
#include "rendering/RClipboard.h"

namespace {

QString Records(Layout& layout)
{
    return FuzzSupport::Written(
        [&layout] {
            TagList tags;
            for (int position = 1; position <= layout.ElementCount(); ++position) {
                layout.GetElement(position)->Element_Encode(tags);
            }
            return tags.Serialise();
        },
        "pasted elements can be copied again");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartCardEngine(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ErrorDetails errors;
    const ClipboardElements::Decoded decoded = ClipboardElements::FromBlock(FuzzSupport::Bytes(data, size), errors);
    switch (decoded.outcome) {
    case ClipboardElements::Outcome::Nothing:
        FuzzSupport::Check(!decoded.layout, "nothing to paste carries no layout");
        return 0;
    case ClipboardElements::Outcome::Refused:
        FuzzSupport::Check(!decoded.layout && !decoded.refusal.isEmpty(), "a refusal says why and pastes nothing");
        return 0;
    case ClipboardElements::Outcome::Decoded:
        break;
    }
    FuzzSupport::Check(decoded.layout && decoded.layout->ElementCount() > 0, "decoded elements are there");
    const QString written = Records(*decoded.layout);
    ErrorDetails again;
    const ClipboardElements::Decoded copy = ClipboardElements::FromPayload(written, again);
    FuzzSupport::Check(copy.outcome == ClipboardElements::Outcome::Decoded &&
                           copy.layout->ElementCount() == decoded.layout->ElementCount() &&
                           Records(*copy.layout) == written,
                       "copied elements paste as the same records");
    return 0;
}
