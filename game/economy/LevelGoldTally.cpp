/*
 * Holds a single total, for the scene last added to, and stops it at the largest int instead of
 * overflowing.
 */
#include "game/economy/LevelGoldTally.h"

#include <limits>

void LevelGoldTally::Add(int sceneHandle, int gold) {
  if (sceneHandle != scene_) {
    scene_ = sceneHandle;
    gold_ = 0;
  }
  if (gold <= 0) return;
  gold_ = gold > std::numeric_limits<int>::max() - gold_ ? std::numeric_limits<int>::max() : gold_ + gold;
}
