// The gold the player has earned in each loaded level so far (coins caught, after the
// Income multiplier), by scene; what the win window counts up to. Gold adds to it as it
// pays; a reloaded level starts from zero because it is a new scene.
#pragma once

#include "engine/core/Engine.h"

class LevelGoldTally final : public engine::EngineService {
 public:
  void Add(int sceneHandle, int gold);
  int EarnedIn(int sceneHandle) const { return sceneHandle == scene_ ? gold_ : 0; }

 private:
  int scene_ = 0;
  int gold_ = 0;
};
