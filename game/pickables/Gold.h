// A piece of trash worth gold: it rises and vanishes like trash, and at the moment of
// capture pays its value times the Income multiplier into the player's gold. Spawned by
// villagers onto the gold pile (which sets profit), or placed there by the level.
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/economy/GoldLedger.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/pickables/Trash.h"
#include "game/tornado/HurricaneStats.h"

class Gold : public Trash {
 public:
  engine::Ref<PlayerResourcesManager> resourcesManager;  // injected
  engine::Ref<HurricaneStats> _hurricaneStats;           // injected; the Income multiplier
  int profit = 0;  // gold before the Income multiplier, >= 0
  // Who put it where the tornado finds it: set by the villager that brings it and by the
  // trash zone it lies in; the gold ledger books the payout under it.
  GoldSource source = GoldSource::LevelCoin;

  // The fleeting resource under which each payout is also counted: the gold earned on the
  // island now played, wiped as the next level (or the same one again) starts loading.
  static constexpr const char* kLevelGoldKey = "LevelGold";

  // Income multiplier × profit in single precision, rounded half to even, held within the
  // int range. The player's gold stops at its maximum rather than wrapping.
  static int Payout(float incomeMultiplier, int profit);

  void OnPick() override;

  static void Describe(engine::TypeInfo<Gold>& t);
};
