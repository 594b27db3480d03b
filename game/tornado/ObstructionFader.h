// Keeps the tornado in sight: whatever stands between the main camera and the tornado
// (a palm, a house) fades to see-through while it does and comes back once the view is
// clear. Each frame the lines from the camera to the bottom, middle and top of a span up
// the tornado's funnel, widened by a clearance, are tested against the world bounds of the
// renderers on the fading layers; those they cross fade down over a short time, the rest
// fade back up. The tornado's own parts and the ground it stands on (a box around its foot
// or the span's bottom) never fade. Lives in the game's effects prefab, made once a run, so every level
// has it; without a tornado or a camera it leaves everything as it is.
#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/TypeRegistry.h"

class ObstructionFader : public engine::Component {
 public:
  engine::Ref<engine::Transform> _target;  // may be empty: the tornado found in the loaded scenes
  float _aimLow = 0.5f;        // m above the target's foot: the span that must stay in sight
  float _aimHigh = 4.0f;       // m, >= _aimLow
  float _clearance = 0.4f;     // m the line is widened by on every side
  float _fadedAlpha = 0.3f;    // opacity of what is in the way, 0 … 1
  float _fadeSeconds = 0.25f;  // from opaque to faded and back, > 0; real time, so a pause does not freeze it
  engine::LayerMask _layers{1u};  // the layers whose renderers may fade

  // Whether the line from `from` to `to`, widened by `clearance`, meets the box.
  static bool LineCrosses(const glm::vec3& from, const glm::vec3& to, float clearance, const engine::Bounds& box);

  // The renderers faded now, partly or wholly.
  std::size_t FadedCount() const { return faded_.size(); }

  // Lifecycle
  void LateUpdate() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<ObstructionFader>& t) {
    t.Base<engine::Component>();
    t.Field("_target", &ObstructionFader::_target);
    t.Field("_aimLow", &ObstructionFader::_aimLow, engine::NotNegative());
    t.Field("_aimHigh", &ObstructionFader::_aimHigh, engine::NotNegative());
    t.Field("_clearance", &ObstructionFader::_clearance, engine::NotNegative());
    t.Field("_fadedAlpha", &ObstructionFader::_fadedAlpha, engine::NotNegative());
    t.Field("_fadeSeconds", &ObstructionFader::_fadeSeconds, engine::NotNegative());
    t.Field("_layers", &ObstructionFader::_layers);
  }

 private:
  engine::Transform* Target();
  void RestoreAll();

  struct Faded {
    engine::Ref<engine::Renderer> renderer;
    float alpha = 1.0f;
    bool inTheWay = false;
  };
  static constexpr int kScanFrames = 4;  // frames from one look at the renderers to the next
  std::vector<Faded> faded_;
  int scanIn_ = 0;
  engine::Ref<engine::Transform> found_;  // the tornado found, while _target is empty
};
