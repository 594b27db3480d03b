// A tornado detector made of the trigger volume on its own object: a collider carrying a
// Hurricane that enters is detected; one tagged "Player" that leaves is undetected.
// Authored next to a trigger collider on fish and on the beach's accept zone.
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/tornado/HurricaneDetector.h"

class HurricaneDetectorTrigger : public HurricaneDetector {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<HurricaneDetectorTrigger>& t) { t.Base<HurricaneDetector>(); }
};
