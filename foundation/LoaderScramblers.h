// The settings scrambler of layouts: hides short settings texts (passwords, card keys) stored
// inside a layout from a casual glance. Obfuscation only, not encryption.
#pragma once

#include <QString>

namespace Loader {

// The marker, the leading fillers, then for each character a random filler and the character's
// Windows-1252 code exclusive-or'ed with the low five bits of its 1-based position. Output differs
// from call to call. Throws LbxError (overflow) for more than 32,767 characters.
QString ScrambleSetting(const QString& text);

// The plain form of a scrambled value; a text that does not begin with the marker (compared
// case-sensitively) comes back unchanged. Throws LbxError (invalid procedure call) when the pairs
// after the marker and leading fillers lack their last character, and LbxError (overflow) for
// more than 32,767 pairs.
QString UnscrambleSetting(const QString& text);

} // namespace Loader
