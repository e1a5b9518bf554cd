// The barcode text functions of the expression language: the Telepen font string, the
// modulus-11 check character and the Code 128 break of an odd run of trailing digits.
#include "expressions/DrawingUtils.h"
#include "expressions/FunctionCall.h"
#include "expressions/TrackCharTable.h"

namespace {

enum BarcodeFunctionId
{
    AlternativeCode128Id = 64,
    SBTelepenId = 68,
    Mod11Id = 69
};

} // namespace

std::optional<Variant> PerformBarcodeFunction(const FunctionCall& call)
{
    switch (call.Id) {
    case AlternativeCode128Id:
        return Variant(FunctionTables::OddDigitRunBreak(call.Value(1)));
    case SBTelepenId:
        return Variant(DrawingUtils::EncodeTelepen(call.Value(1).ToText()));
    case Mod11Id: {
        const QString digits = call.Value(1).ToText();
        return Variant(digits + DrawingUtils::Mod11CheckDigit(digits));
    }
    default:
        return std::nullopt;
    }
}
