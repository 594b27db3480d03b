#include "game/tornado/ObstructionFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/core/LiveInstances.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(ObstructionFader);

bool ObstructionFader::LineCrosses(const glm::vec3& from, const glm::vec3& to, float clearance,
                                   const engine::Bounds& box) {
  // Slabs: the part of the line inside the widened box on each axis, narrowed axis by axis.
  const glm::vec3 low = box.Min() - glm::vec3(clearance);
  const glm::vec3 high = box.Max() + glm::vec3(clearance);
  const glm::vec3 along = to - from;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(along[axis]) < 1e-6f) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
      continue;
    }
    float a = (low[axis] - from[axis]) / along[axis];
    float b = (high[axis] - from[axis]) / along[axis];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  return true;
}

engine::Transform* ObstructionFader::Target() {
  if (_target.IsAlive()) return _target.Get();
  // The tornado of the level now loaded: a new level brings a new one.
  if (!found_.IsAlive())
    if (Hurricane* tornado = engine::FirstLive<Hurricane>()) found_ = &tornado->GetTransform();
  return found_.Get();
}

void ObstructionFader::LateUpdate() {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Transform* target = Target();
  // The bounds of every renderer are looked at a few times a second, not every frame: half
  // the game's own frame work otherwise, for a line that moves a little between frames.
  const bool scan = scanIn_-- <= 0;
  if (scan) {
    scanIn_ = kScanFrames - 1;
    for (Faded& f : faded_) f.inTheWay = false;
  }
  if (scan && camera != nullptr && target != nullptr) {
    const glm::vec3 eye = camera->GetTransform().Position();
    const glm::vec3 foot = target->Position();
    const glm::vec3 low = foot + glm::vec3(0.0f, _aimLow, 0.0f);
    const glm::vec3 high = foot + glm::vec3(0.0f, std::max(_aimHigh, _aimLow), 0.0f);
    const glm::vec3 aims[] = {low, (low + high) * 0.5f, high};
    for (engine::Renderer* r : engine::InstanceList<engine::Renderer>::All()) {
      if (!r->IsActiveAndEnabled() || !_layers.Contains(r->Layer())) continue;
      if (r->GetTransform().IsChildOf(*target)) continue;
      const engine::Bounds box = r->WorldBounds();
      // What the tornado stands in or on is its ground, not in the way.
      if (box.Contains(foot) || box.Contains(low)) continue;
      if (std::none_of(std::begin(aims), std::end(aims),
                       [&](const glm::vec3& aim) { return LineCrosses(eye, aim, _clearance, box); }))
        continue;
      auto it = std::find_if(faded_.begin(), faded_.end(), [&](const Faded& f) { return f.renderer.Get() == r; });
      if (it == faded_.end()) it = faded_.insert(faded_.end(), Faded{r, 1.0f, false});
      it->inTheWay = true;
    }
  }
  const float faded = std::clamp(_fadedAlpha, 0.0f, 1.0f);
  const float step = _fadeSeconds > 0.0f ? (1.0f - faded) * engine::Time::UnscaledDeltaTime() / _fadeSeconds : 1.0f;
  for (Faded& f : faded_) {
    f.alpha = f.inTheWay ? std::max(faded, f.alpha - step) : std::min(1.0f, f.alpha + step);
    if (engine::Renderer* r = f.renderer.Get()) r->SetFade(f.alpha);
  }
  std::erase_if(faded_, [](const Faded& f) { return !f.renderer.IsAlive() || (!f.inTheWay && f.alpha >= 1.0f); });
}

void ObstructionFader::OnDisable() {
  RestoreAll();
  scanIn_ = 0;
}

void ObstructionFader::RestoreAll() {
  for (const Faded& f : faded_)
    if (engine::Renderer* r = f.renderer.Get()) r->SetFade(1.0f);
  faded_.clear();
}
