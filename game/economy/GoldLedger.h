// Where the player's gold came from and where it went, across level loads: each coin's
// payout by source as the tornado takes it, and each upgrade's price as it is charged. An
// engine service; gold pieces and upgrade purchases write to it, `gale balance` reads it to
// show what each level pays.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Engine.h"

enum class GoldSource {
  LevelCoin,    // placed by the level (on a gold pile, or lying loose)
  Trash,        // a coin among a trash zone's pieces
  VillagerCoin  // brought to a gold pile by a villager for a fish
};

class GoldLedger final : public engine::EngineService {
 public:
  static constexpr std::size_t kSources = 3;

  void Earn(GoldSource source, int gold) { earned_[static_cast<std::size_t>(source)] += gold; }
  void Spend(int gold) { spent_ += gold; }

  long long Earned(GoldSource source) const { return earned_[static_cast<std::size_t>(source)]; }
  long long Spent() const { return spent_; }

 private:
  std::array<long long, kSources> earned_{};
  long long spent_ = 0;
};
