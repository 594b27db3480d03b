/*
 * Keeps a badge that follows a world point whole on the screen, and writes a level into its label.
 * A position update first takes the point projected by the base class, then pulls it back from the
 * screen edges. The label is looked up among the children in Awake when none was authored, and
 * SetLevel needs it.
 */
#include "ui/hud/Lock.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/AuthoredFormat.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::Lock);

namespace ToolsAndMechanics::UI {

void Lock::Awake() {
  if (IsNotNull(text)) return;
  text = GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void Lock::UpdatePosition() {
  ScreenToWorldLinkable::UpdatePosition();
  const engine::Camera* camera = Cam();
  const auto* rect = GetComponent<engine::ui::RectTransform>();
  if (camera == nullptr || rect == nullptr) return;
  // A zone near the edge put half the badge off the screen, its level cut away.
  engine::Transform& self = GetTransform();
  const glm::vec2 screen = glm::vec2(camera->PixelSize());
  const glm::vec3 scale = glm::abs(self.LossyScale());
  // Half the badge on screen, margin included: a size of 100 with a margin of 16 at scale 1 gives
  // 50 + 16 = 66, so on a screen 1000 wide the centre stays between 66 and 934.
  const glm::vec2 half = (rect->SizeDelta() * 0.5f + glm::vec2(screenMargin)) * glm::vec2(scale.x, scale.y);
  const glm::vec2 pivotShift = (rect->Pivot() - glm::vec2(0.5f)) * rect->SizeDelta() * glm::vec2(scale.x, scale.y);
  const glm::vec3 at = self.Position();
  glm::vec3 kept = at;
  for (int axis = 0; axis < 2; ++axis) {
    // The limits hold for the rect's centre, so the pivot's offset comes off here and goes back on
    // below.
    const float centre = at[axis] - pivotShift[axis];
    const float low = half[axis];
    const float high = screen[axis] - half[axis];
    // std::clamp needs low <= high; a badge too large for the screen is centred instead.
    const float held = low <= high ? std::clamp(centre, low, high) : screen[axis] / 2.0f;
    kept[axis] = held + pivotShift[axis];
  }
  if (kept != at) self.SetPosition(kept);
}

void Lock::SetLevel(int level) {
  engine::ui::Text* label = text.Get();
  if (label == nullptr) {
    engine::Log::Warning("Lock '{}' has no label to show level {}: set its text field", GetGameObject().Name(),
                         level);
    return;
  }
  if (auto shown = AuthoredFormat::Apply(levelFormat, {level}, *this, "levelFormat")) label->SetText(std::move(*shown));
}

}  // namespace ToolsAndMechanics::UI
