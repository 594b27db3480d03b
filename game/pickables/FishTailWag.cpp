/*
 * Swings a fish's tail from side to side in a sine wave that quickens with its speed; when the
 * fish stops swimming, the tail stays at its last angle.
 */
#include "game/pickables/FishTailWag.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "game/pickables/Fish.h"

GALE_REGISTER_TYPE(FishTailWag);

void FishTailWag::Describe(engine::TypeInfo<FishTailWag>& t) {
  t.Base<engine::Component>();
  t.Field("_fish", &FishTailWag::_fish);
  t.Field("tail", &FishTailWag::tail);
  t.Field("amplitude", &FishTailWag::amplitude);
  t.Field("wagsPerMetre", &FishTailWag::wagsPerMetre);
  t.Field("minWagsPerSecond", &FishTailWag::minWagsPerSecond);
}

void FishTailWag::Update() {
  const Fish* fish = _fish.Get();
  engine::Transform* turned = tail.Get();
  if (fish == nullptr || turned == nullptr || !fish->IsSwimming()) return;
  const float wagsPerSecond = std::max(minWagsPerSecond, fish->SpeedActual() * wagsPerMetre);
  // Adds to a running phase, so a change of speed alters the pace without a jump in angle.
  // Wrapping at a full turn keeps the float small and precise.
  phase_ = std::fmod(phase_ + glm::two_pi<float>() * wagsPerSecond * engine::Time::DeltaTime(), glm::two_pi<float>());
  turned->SetLocalRotation(engine::EulerToQuat({0.0f, amplitude * std::sin(phase_), 0.0f}));
}
