// The layout scrambler: turns the serialised tag stream of a layout into a layout file's body and
// back. Obfuscation only, not encryption.
#pragma once

#include <QString>

namespace RUtils {

// Each character's Windows-1252 code (a character outside the code page counts as '?') is
// exclusive-or'ed with the low eight bits of (position + offset), positions counted from 1.
// The output has the same length as the input, may hold any code from 0 to 255, and applying the
// routine twice gives the input back.
QString XorScrambleText(const QString& text);

} // namespace RUtils
