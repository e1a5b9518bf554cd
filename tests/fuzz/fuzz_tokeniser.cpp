// The expression tokeniser on any text, read as a stored text (one Windows-1252 character per
// byte) and as UTF-16: every text ends in an end-of-text token after at most one token per
// character, the position only moves forward and stays inside the text, and the look-ahead
// announces the token that is read next. A malformed number throws LbxError, as documented. The
// first byte also chooses where reading starts.
#include "FuzzSupport.h"
#include "expressions/Tokeniser.h"
#include "foundation/LbxError.h"

namespace {

void Read(const QString& text, int start)
{
    Tokeniser tokeniser;
    try {
        tokeniser.Init(text, start);
    } catch (const LbxError&) {
        return; // a text too long for 16-bit positions
    }
    const qsizetype length = text.size() - qMin<qsizetype>(start - 1, text.size());
    for (qsizetype tokens = 0;; ++tokens) {
        FuzzSupport::Check(tokens <= length + 1, "every token but the last reads at least one character");
        const qint16 before = tokeniser.CurrentPos();
        const TokenType punctuation = tokeniser.PeekPunctuation();
        Token peeked;
        Token token;
        try {
            peeked = tokeniser.PeekNextToken();
            FuzzSupport::Check(tokeniser.CurrentPos() == before, "looking ahead leaves the position alone");
            token = tokeniser.GetNextToken();
        } catch (const LbxError&) {
            return; // a number that is none ("1.2.3") or out of range
        }
        FuzzSupport::Check(token.GetType() == peeked.GetType(), "the look-ahead announces the next token");
        FuzzSupport::Check(punctuation == TokenType::None || punctuation == token.GetType(),
                           "the punctuation look-ahead announces the next token");
        const qint16 after = tokeniser.CurrentPos();
        FuzzSupport::Check(after >= before && after <= length + 1, "the position moves forward inside the text");
        token.ToString();
        if (token.GetType() == TokenType::EndOfText)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Read(FuzzSupport::AnsiText(data, size), 1);
    Read(FuzzSupport::Utf16Text(data, size), 1);
    if (size > 0)
        Read(FuzzSupport::AnsiText(data + 1, size - 1), 1 + data[0] % 16);
    return 0;
}
