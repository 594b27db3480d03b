#include "tools/autopilot/Autopilot.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "game/tornado/MovingComponent.h"
#include "game/zones/PickableZoneBase.h"

bool Autopilot::FindTornado() {
  if (IsNull(hurricane_)) hurricane_ = engine::FindFirstObjectByType<Hurricane>();
  const Hurricane* h = hurricane_.Get();
  if (h == nullptr) return false;
  if (IsNull(joystick_)) {
    // The joystick the movement reads, else the first one loaded.
    if (const auto* mover = h->GetComponent<MovingComponent>()) joystick_ = mover->_joystick;
    if (IsNull(joystick_)) joystick_ = engine::FindFirstObjectByType<engine::Joystick>();
  }
  return IsNotNull(joystick_);
}

void Autopilot::OnInput() {
  target_.reset();
  if (!FindTornado()) return;
  const Hurricane& h = *hurricane_;
  const Pickable* next = ChooseTarget(h);
  if (next == nullptr) {
    joystick_->SetInput(glm::vec2(0.0f));
    return;
  }
  target_ = next->GetTransform().Position();
  Steer(h.GetTransform().Position(), *target_);
}

const Pickable* Autopilot::ChooseTarget(const Hurricane& hurricane) const {
  const glm::vec3 at = hurricane.GetTransform().Position();
  const Pickable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const PickableZoneBase* zone : engine::FindObjectsByType<PickableZoneBase>()) {
    if (!zone->IsActiveAndEnabled() || !zone->IsStrongEnough(hurricane)) continue;
    for (const auto& entry : zone->Pickables()) {
      const IPickable* entity = entry.Get();
      const Pickable* p = entity != nullptr ? entity->Pickable() : nullptr;
      if (p == nullptr || !hurricane.IsCanTake(p)) continue;
      const glm::vec3 d = p->GetTransform().Position() - at;
      const float distance = glm::length(glm::vec2(d.x, d.z));
      if (!(distance < bestDistance)) continue;
      best = p;
      bestDistance = distance;
    }
  }
  return best;
}

void Autopilot::Steer(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec2 d(to.x - from.x, to.z - from.z);
  const float distance = glm::length(d);
  if (distance < kArrived) {
    joystick_->SetInput(glm::vec2(0.0f));
    return;
  }
  joystick_->SetInput(d / distance * std::min(1.0f, distance / kSlowRadius));
}
