#include "game/zones/Building.h"

#include <glm/geometric.hpp>

#include "game/objectives/SiteDemand.h"
#include "game/pickables/Block.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(Building);

IPickable* Building::FindPickable() {
  IPickable* nearest = FindNearestTouched();
  const Hurricane* h = _hurricane.Get();
  const auto* block = dynamic_cast<const Block*>(nearest);
  if (h == nullptr || block == nullptr || SiteDemand::Wants(*h, *block)) return nearest;
  // The nearest is not wanted: the nearest one that is, if any.
  const glm::vec3 top = h->TopPoint();
  IPickable* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& ref : _pickables) {
    IPickable* entity = ref.Get();
    const Pickable* p = entity != nullptr ? entity->Pickable() : nullptr;
    if (p == nullptr || !p->IsTouched()) continue;
    const auto* candidate = dynamic_cast<const Block*>(entity);
    if (candidate != nullptr && !SiteDemand::Wants(*h, *candidate)) continue;
    const float d = glm::distance(p->GetTransform().Position(), top);
    if (best != nullptr && !(d < bestDistance)) continue;
    best = entity;
    bestDistance = d;
  }
  return best;
}
