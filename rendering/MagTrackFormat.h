// What the three magnetic-stripe tracks can hold (the ISO card formats): track 1 takes the
// characters from space to "_" (upper-case letters, digits, punctuation), at most 76 of them;
// tracks 2 and 3 take "0" to "?" (digits and the separators : ; < = >), at most 37 and 104.
// A start sentinel at the front and an end sentinel at the back ("%" and "?" on track 1, ";" and
// "?" on tracks 2 and 3) do not count towards the length, so texts that carry their own
// sentinels are measured as the data the card receives.
#pragma once

#include <QString>

namespace MagTrackFormat {

// "" when the track can hold the text, otherwise a message for the operator saying what is wrong.
QString Problem(int track, const QString& text);

} // namespace MagTrackFormat
