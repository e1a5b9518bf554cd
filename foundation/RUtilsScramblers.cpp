/*
 * Passes a text through the exclusive-or character by character, by way of Windows-1252 codes, so
 * that one routine both scrambles and restores.
 */
#include "foundation/RUtilsScramblers.h"

#include "foundation/ScramblerConstants.h"
#include "foundation/Windows1252.h"

namespace RUtils {

QString XorScrambleText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype position = i + 1;
        const int mask = static_cast<int>((position + ScramblerConstants::LayoutOffset) & 0xFF);
        result.append(Windows1252::CharOf(Windows1252::CodeOf(text.at(i)) ^ mask));
    }
    return result;
}

} // namespace RUtils
