// Wags a fish's tail from side to side while it swims, quicker the faster it goes, and
// leaves it still once the fish is caught. Authored on fish templates next to the Fish;
// the tail is a child whose local yaw it sets each frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

class Fish;

class FishTailWag : public engine::Component {
 public:
  engine::Ref<Fish> _fish;                 // the fish whose swimming it follows
  engine::Ref<engine::Transform> tail;     // turned about its local vertical axis
  float amplitude = 25.0f;                 // degrees to each side, >= 0
  float wagsPerMetre = 1.5f;               // full wags per metre swum, >= 0
  float minWagsPerSecond = 0.8f;           // while it swims slowly or waits at a blocker, >= 0

  float Phase() const { return phase_; }

  void Update() override;

  static void Describe(engine::TypeInfo<FishTailWag>& t);

 private:
  float phase_ = 0.0f;  // radians
};
