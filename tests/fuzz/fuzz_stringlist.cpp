// The StringList decoder on encoded lists: a malformed encoding throws LbxError and changes
// neither the list nor the text; a decoded list encodes back to the text it was read from.
#include "FuzzSupport.h"
#include "foundation/LbxError.h"
#include "foundation/StringList.h"

namespace {

void Decode(const QString& text)
{
    StringList list;
    list.Add(QStringLiteral("first"));
    QString rest = text;
    try {
        list.Decode(rest);
    } catch (const LbxError&) {
        FuzzSupport::Check(list.Count() == 1 && rest == text, "a refused encoding changes nothing");
        return;
    }
    if (text.size() < 5) {
        FuzzSupport::Check(list.Count() == 1 && rest == text, "a short text changes nothing");
        return;
    }
    FuzzSupport::Check(text.endsWith(rest), "what follows the encoding is left");
    StringList decoded;
    for (int i = 2; i <= list.Count(); ++i) {
        decoded.Add(list.Items(i));
    }
    FuzzSupport::Check(decoded.Encode() + rest == text, "a decoded list encodes back to its text");
}

void Split(const QString& text)
{
    try {
        StringList lines;
        lines.AddFromString(text);
        StringList items;
        items.AddFromCommaList(text);
    } catch (const LbxError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString ansi = FuzzSupport::AnsiText(data, size);
    Decode(ansi);
    Decode(FuzzSupport::Utf16Text(data, size));
    Split(ansi);
    return 0;
}
