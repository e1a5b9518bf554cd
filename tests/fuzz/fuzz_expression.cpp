// The expression evaluator on any text (one Windows-1252 character per byte), with the fields of a
// test host and without a host, under an English and a German regional setting: it never throws,
// and it leaves the position on a character of the text (a failure's value is its message).
#include "FuzzAdapter.h"
#include "FuzzSupport.h"

namespace {

void CheckEvaluation(const QString& text, ExpressionAdapter* adapter)
{
    Expression expression;
    int position = 1;
    bool ok = false;
    const Variant value = expression.Calculate(text, position, ok, adapter);
    // An empty text has no character to stop on.
    FuzzSupport::Check(text.isEmpty() ? position <= 1 : position >= 1 && position <= text.size(),
                       "the position stays on a character of the text");
    FuzzSupport::Check(ok || value.IsString(), "a failure gives its message");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzSupport::FieldAdapter adapter;
    const QString text = FuzzSupport::AnsiText(data, size);
    for (const QLocale& locale : {ExpressionTestSupport::BritishEnglish(), ExpressionTestSupport::German()}) {
        const ExpressionTestSupport::PinnedLocale pinned(locale);
        CheckEvaluation(text, &adapter);
        CheckEvaluation(text, nullptr);
    }
    return 0;
}
