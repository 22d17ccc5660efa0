#pragma once
// The pots as the sets build them, by their record's id: the popsicle trays, the taiyaki grills and
// the churn machines. Their pictures in the shop and on the unlock card take the same colours, so a
// "PINK TRAY" is pink in both.

#include "content/look/Palette.h"

namespace df::look {

inline constexpr int kTrayCount = 5;
// CLASSIC, PINK, MINT, GOLDEN and CANDY TRAY.
inline constexpr Color kTrayColours[kTrayCount] = {palette::kSkyBlue, palette::kPastelPink, palette::kMint,
                                                   palette::kGold, palette::kDeepPink};
inline constexpr int kCandyTray = 4;

inline constexpr int kGrillCount = 3;
// IRON, COPPER and GOLDEN GRILL.
inline constexpr Color kGrillMetals[kGrillCount] = {
    {0.34f, 0.32f, 0.31f}, {0.72f, 0.42f, 0.26f}, {0.86f, 0.68f, 0.3f}};

inline constexpr int kMixerCount = 3;
// CLASSIC, BERRY and CHROME MIXER: body and trim.
inline constexpr Color kMixerBodies[kMixerCount] = {palette::kWhite, palette::kPastelPink, palette::kGlass};
inline constexpr Color kMixerTrims[kMixerCount] = {palette::kSkyBlue, palette::kDeepPink, palette::kDeepSky};
inline constexpr int kChromeMixer = 2;

// The entry of a table for any id: ids past the end repeat the table.
template <class T, int N>
const T& PotLook(const T (&table)[N], int id) {
    return table[((id % N) + N) % N];
}

}  // namespace df::look
