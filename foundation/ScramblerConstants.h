// The fixed constants of the two text scramblers. Layout files and stored settings written with
// these values are readable only with the same values, so they must never change.
#pragma once

namespace ScramblerConstants {

// Added to each character's 1-based position to form the layout scrambler's mask.
inline constexpr int LayoutOffset = 73;

// Begins every scrambled setting; compared case-sensitively.
inline constexpr char SettingMarker[] = "Qs~";
inline constexpr int SettingMarkerLength = 3;
static_assert(sizeof(SettingMarker) == SettingMarkerLength + 1);

// Random characters between the marker and the first pair, drawn from 'A' to 'Z'.
inline constexpr int SettingLeadingFillerCount = 5;
inline constexpr int LeadingFillerFirstCode = 'A';
inline constexpr int LeadingFillerLastCode = 'Z';

// The random character before each scrambled character, drawn from 'a' to 'z'.
inline constexpr int PairFillerFirstCode = 'a';
inline constexpr int PairFillerLastCode = 'z';

} // namespace ScramblerConstants
