#include "tools/autopilot/FishChase.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "game/pickables/Fish.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "engine/core/LiveInstances.h"

namespace {

float GroundDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Whether the tornado can take the fish and keep the reserved room free afterwards.
bool WorthChasing(const Hurricane& hurricane, const Fish& fish) {
  if (!fish.IsSwimming() || !fish.IsActiveAndEnabled() || !fish.IsStrongEnough(hurricane)) return false;
  const Pickable* p = fish.Pickable();
  if (p == nullptr || IsNull(p->Stats()) || !hurricane.IsCanTake(p)) return false;
  return hurricane.CapacityUsed() + p->Stats()->Capacity + FishChase::kReservedCapacity <= hurricane.CapacityMax();
}

}  // namespace

glm::vec3 FishChase::Lead(const glm::vec3& fishAt, const glm::vec3& fishVelocity, const glm::vec3& from, float speed) {
  if (!(speed > 0.0f)) return fishAt;
  // A few rounds of "where will it be by the time I get there" settle well for a fish
  // slower than the tornado.
  glm::vec3 meet = fishAt;
  for (int round = 0; round < 4; ++round) meet = fishAt + fishVelocity * (GroundDistance(meet, from) / speed);
  return meet;
}

std::optional<FishChase::Chase> FishChase::Nearest(const Hurricane& hurricane, float tornadoSpeed) {
  const glm::vec3 at = hurricane.GetTransform().Position();
  std::optional<Chase> best;
  engine::ForEachLive<Fish>([&](const Fish& fish) {
    if (!WorthChasing(hurricane, fish)) return;
    const glm::vec3 position = fish.GetTransform().Position();
    const float distance = GroundDistance(position, at);
    if (best && !(distance < best->distance)) return;
    const glm::vec3 velocity = fish.GetTransform().Forward() * fish.SpeedActual();
    best = Chase{&fish, Lead(position, velocity, at, tornadoSpeed), distance};
  });
  return best;
}
