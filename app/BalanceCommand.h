// `gale balance`: plays a row of levels with the autopilot from a fresh save, tapping NEXT
// LEVEL after each win, and tells what each level paid and cost: frames to the win, gold by
// source, gold spent, upgrades bought, fish caught, blocks placed and villager trips. Level
// designers run it to see that every way of spending gold wins every level.
#pragma once

#include <string>
#include <vector>

#include "tools/autopilot/Autopilot.h"

namespace app {

extern const char* const kBalanceHelp;

// The frames a level may take before the run counts it as not winnable.
constexpr long long kBalanceFramesPerLevel = 21'600;

// The levels to play, as the player sees their numbers (from 1). Past the last scene of
// the build list the numbers go on and the scenes start again.
struct LevelRange {
  int first = 1;
  int last = 1;
};

// "A-B" or "A" against `levelCount` level scenes; UsageException for anything else, for
// A > B, and for numbers past one round beyond the last level (2 × levelCount).
LevelRange ParseLevelRange(const std::string& text, int levelCount);
// force, capacity, income or mixed; UsageException otherwise.
Autopilot::Shopping ParseStrategy(const std::string& text);
std::string StrategyName(Autopilot::Shopping shopping);

// Exit code: 0 when every level was won, 1 when one was not; UsageException for a bad
// command line.
int RunBalance(const std::vector<std::string>& args);

}  // namespace app
