#pragma once

namespace settings {

// Backgrounds unlock with the number of games won: background 1 from the start, 2 to 16 one
// every 7 wins (7 … 105), 17 to 39 one every 14 wins (119 … 427).
inline constexpr int kBackgroundCount = 39;
inline constexpr int kCardBackCount = 20;
inline constexpr int kCardFrontCount = 3;

// The wins background `id` needs (0 for background 1); -1 for an id outside 1 … 39.
int BackgroundThreshold(int id);
// The background whose threshold is exactly `wins` (2 … 39), or 0 when none is.
int BackgroundReachedAt(int wins);
// Unlocks every background whose threshold `wins` has reached and that is still locked.
void CatchUpBackgrounds(int wins);

}  // namespace settings
