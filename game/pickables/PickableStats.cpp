/*
 * Draws a pickable's two speeds from its configured ranges, each call a new draw, so objects
 * sharing one asset still differ.
 */
#include "game/pickables/PickableStats.h"

#include "engine/core/Random.h"

GALE_REGISTER_TYPE(PickableStats);

float PickableStats::GetRandomLinearSpeed() const {
  return engine::Random::Global().Range(LinearSpeedRange.x, LinearSpeedRange.y);
}

float PickableStats::GetRandomOrbitalSpeed() const {
  return engine::Random::Global().Range(OrbitalSpeedRange.x, OrbitalSpeedRange.y);
}
