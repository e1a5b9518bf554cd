// Field-text expansion on any text (one Windows-1252 character per byte) with the fields of a test
// host, in each of its modes: expressions and escape codes, raw, and escape codes alone. It never
// throws; a text with nothing to expand comes back as it was.
#include "FuzzAdapter.h"
#include "FuzzSupport.h"
#include "expressions/LoaderFieldText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzSupport::FieldAdapter adapter;
    const ExpressionTestSupport::PinnedLocale pinned(ExpressionTestSupport::BritishEnglish());
    const QString text = FuzzSupport::AnsiText(data, size);
    Loader::ExpandFieldText(text, &adapter, true, false);
    const QString raw = Loader::ExpandFieldText(text, &adapter, true, true);
    const QString escaped = Loader::ExpandFieldText(text, &adapter, false, false);
    if (!text.contains(u'['))
        FuzzSupport::Check(raw == text, "a raw text without expressions is kept as it is");
    if (!text.contains(u'\\'))
        FuzzSupport::Check(escaped == text, "a text without escape codes is kept as it is");
    return 0;
}
