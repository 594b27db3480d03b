// Everything one kind of fish is: how it is captured, how it swims and what it is worth at
// the beach. Listed per kind in FishesConfig; a fish of a kind uses that entry itself, a
// fish without one builds its own from its editor values.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/FishSwimmingData.h"
#include "game/pickables/PickableStats.h"

struct FishStats {
  struct LogicStats {
    std::shared_ptr<FishSwimmingData> swimNormal = std::make_shared<FishSwimmingData>();
    std::shared_ptr<FishSwimmingData> swimScared = std::make_shared<FishSwimmingData>();
    glm::vec2 timeRethink{1.0f, 3.5f};  // s, range of the time between two changes of heading (min, max)

    static void Describe(engine::TypeInfo<LogicStats>& t) {
      t.Field("swimNormal", &LogicStats::swimNormal);
      t.Field("swimScared", &LogicStats::swimScared);
      t.Field("timeRethink", &LogicStats::timeRethink, engine::NotNegative());
    }
  };

  engine::Ref<PickableStats> pickableStats;
  LogicStats logicStats;
  int goldReward = 0;  // gold of one fish of this kind accepted at the beach, >= 0

  static void Describe(engine::TypeInfo<FishStats>& t) {
    t.Field("pickableStats", &FishStats::pickableStats);
    t.Field("logicStats", &FishStats::logicStats);
    t.Field("goldReward", &FishStats::goldReward, engine::NotNegative());
  }
};
