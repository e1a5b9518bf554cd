// The settings unscrambler on stored settings texts: a text without the marker comes back as it
// was, a damaged one throws LbxError. A text of the code page scrambles and unscrambles back to
// itself.
#include "FuzzSupport.h"
#include "foundation/LbxError.h"
#include "foundation/LoaderScramblers.h"

namespace {

void Unscramble(const QString& text)
{
    try {
        const QString plain = Loader::UnscrambleSetting(text);
        if (!text.startsWith(QLatin1String("Qs~"))) {
            FuzzSupport::Check(plain == text, "a text without the marker comes back unchanged");
        }
    } catch (const LbxError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString ansi = FuzzSupport::AnsiText(data, size);
    Unscramble(ansi);
    Unscramble(FuzzSupport::Utf16Text(data, size));
    if (ansi.size() <= 32767) {
        FuzzSupport::Check(Loader::UnscrambleSetting(Loader::ScrambleSetting(ansi)) == ansi,
                           "a scrambled setting unscrambles to itself");
    }
    return 0;
}
