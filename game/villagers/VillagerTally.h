// What the villagers of a run have delivered so far, across level loads: coins and gold
// stacked on gold piles, finished trips and the longest one. An engine service; villagers
// add to it when a coin reaches a pile, the sim report reads it.
#pragma once

#include <algorithm>

#include "engine/core/Engine.h"

class VillagerTally final : public engine::EngineService {
 public:
  // One trip ended with a coin worth `gold` on a pile, `seconds` after its fish part was claimed.
  void AddDelivery(int gold, float seconds) {
    ++coins_;
    gold_ += gold;
    longestTrip_ = std::max(longestTrip_, seconds);
  }
  // A walk given up because its target could not be reached.
  void AddGiveUp() { ++giveUps_; }

  int Coins() const { return coins_; }
  long long Gold() const { return gold_; }
  float LongestTripSeconds() const { return longestTrip_; }
  int GiveUps() const { return giveUps_; }

 private:
  int coins_ = 0;
  long long gold_ = 0;
  float longestTrip_ = 0.0f;
  int giveUps_ = 0;
};
