// The tag list parser, on the text of a layout file's body (one Windows-1252 character per byte)
// and on the same bytes as UTF-16 (the clipboard and the message channel). Malformed text throws
// LbxError and leaves the list as it was; a text that decodes writes back out and reads in again
// as the same entries.
#include "FuzzSupport.h"
#include "foundation/LbxError.h"
#include "layout/TagList.h"

namespace {

void Decode(const QString& text)
{
    TagList list;
    list.AddTag(1, Variant(true));
    try {
        list.DeSerialise(text);
    } catch (const LbxError&) {
        FuzzSupport::Check(list.Count() == 1 && list.tag(1) == 1, "a refused text leaves the list as it was");
        return;
    }
    QString written;
    try {
        written = list.Serialise();
    } catch (const LbxError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Description()));
        FuzzSupport::Fail("a decoded list can be written");
    }
    TagList again;
    try {
        again.DeSerialise(written);
    } catch (const LbxError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Description()));
        FuzzSupport::Fail("a written list reads back");
    }
    FuzzSupport::Check(again.Count() == list.Count() && again.Serialise() == written,
                       "a written list reads back as the same entries");
    for (again.StartIterator(); again.GetNextTag() != -1;) {
        again.GetValue();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Decode(FuzzSupport::AnsiText(data, size));
    Decode(FuzzSupport::Utf16Text(data, size));
    return 0;
}
