/*
 * Every interval, looks for the closest open objective and turns the arrow on or off depending on
 * whether the camera sees it. The tornado and its pointer are found on demand and kept, and
 * guiding_ remembers that the arrow was set here.
 */
#include "ui/tutorial/ObjectiveGuide.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/LiveInstances.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/objectives/BuildingSite.h"
#include "game/zones/TrashZone.h"
#include "ui/tutorial/TutorialScript.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::ObjectiveGuide);

namespace ToolsAndMechanics::Tutorial {

void ObjectiveGuide::Update() {
  untilLook_ -= engine::Time::DeltaTime();
  if (untilLook_ > 0.0f) return;
  // The wait starts at zero, so the first Update looks at once; with 0.25 s there are then about
  // four looks a second.
  untilLook_ = _interval;
  Look();
}

bool ObjectiveGuide::TutorialsLeft() {
  bool left = false;
  engine::ForEachLive<TutorialScript>(
      [&](const TutorialScript& t) {
        left = t.IsRunning() || !t.IsComplete();
        // Stops at the first script still to do, so that a later finished one cannot overwrite the
        // result.
        return !left;
      },
      true);
  return left;
}

engine::Component* ObjectiveGuide::NearestUnfinished(const glm::vec3& from) const {
  engine::Component* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const auto consider = [&](engine::Component& c) {
    const float d = glm::distance(c.GetTransform().Position(), from);
    // The strict comparison keeps the first candidate on a tie, so trash zones win over building
    // sites at equal distance.
    if (d < bestDistance) {
      best = &c;
      bestDistance = d;
    }
  };
  engine::ForEachLive<PickableZoneBase>([&](PickableZoneBase& zone) {
    if (auto* trash = dynamic_cast<TrashZone*>(&zone); trash != nullptr && !trash->IsCompleted()) consider(*trash);
  });
  engine::ForEachLive<BuildingSite>([&](BuildingSite& site) {
    if (!site.IsComplete()) consider(site);
  });
  return best;
}

void ObjectiveGuide::Look() {
  if (IsNull(hurricane_)) hurricane_ = engine::Engine::Get().FindFirstObjectByType<Hurricane>();
  if (IsNull(hurricane_)) return;
  if (IsNull(pointer_)) pointer_ = hurricane_->GetGameObject().GetComponentInChildren<ObjectivePointer>(true);
  ObjectivePointer* pointer = pointer_.Get();
  // While a tutorial is left the arrow is not touched at all, neither set nor stopped.
  if (pointer == nullptr || TutorialsLeft()) return;
  engine::Component* next = NearestUnfinished(hurricane_->GetTransform().Position());
  const engine::Camera* camera = engine::Camera::Main();
  bool offScreen = false;
  if (next != nullptr && camera != nullptr) {
    const glm::vec3 p = camera->WorldToScreenPoint(next->GetTransform().Position());
    // The depth test is needed because a point behind the camera can still project to x and y
    // within the screen.
    offScreen = p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > static_cast<float>(engine::Screen::Width()) ||
                p.y > static_cast<float>(engine::Screen::Height());
  }
  if (offScreen) {
    guiding_ = next;
    pointer->PointAt(&guiding_->GetTransform());
    return;
  }
  // Stops the arrow only if this guide set it; one put up by other code stays.
  if (IsNotNull(guiding_)) pointer->Stop();
  guiding_ = nullptr;
}

}  // namespace ToolsAndMechanics::Tutorial
