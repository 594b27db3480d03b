#include "game/zones/Building.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/tween/Tweens.h"

#include "game/objectives/SiteDemand.h"
#include "game/pickables/Block.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(Building);

IPickable* Building::FindPickable() {
  ForgetUntouched();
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
    if (candidate != nullptr && !SiteDemand::Wants(*h, *candidate)) {
      Refuse(*candidate);
      continue;
    }
    const float d = glm::distance(p->GetTransform().Position(), top);
    if (best != nullptr && !(d < bestDistance)) continue;
    best = entity;
    bestDistance = d;
  }
  return best;
}

// Forgotten also while the zone is not drained: a tornado that left and came back touches anew.
void Building::Update() {
  PickableZoneBase::Update();
  if (!refused_.empty()) ForgetUntouched();
}

void Building::Refuse(const Block& block) {
  const auto known = std::find_if(refused_.begin(), refused_.end(),
                                  [&](const engine::Ref<Block>& r) { return r.Get() == &block; });
  if (known != refused_.end()) return;
  refused_.emplace_back(const_cast<Block*>(&block));
  // A shake of the head, once per touch: the tornado cannot take what no site waits for.
  engine::Transform& t = const_cast<Block&>(block).GetTransform();
  engine::Tweens::Kill(t, true);
  engine::Tweens::PunchScale(t, glm::vec3(kRefusalPunch), kRefusalTime, 6, 0.6f);
}

void Building::ForgetUntouched() {
  std::erase_if(refused_, [](const engine::Ref<Block>& r) {
    const Block* b = r.Get();
    const Pickable* p = b != nullptr ? b->Pickable() : nullptr;
    return p == nullptr || !p->IsTouched();
  });
}
