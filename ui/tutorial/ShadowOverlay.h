// Draws the tutorial shadow: a dark veil over its whole rectangle with see-through holes
// where the shadow mask's cutouts lie, each with a soft edge that fades from clear to
// dark. Authored next to the ShadowingComplex on the overlay object; the UI renderer
// draws it like any graphic, and hits on it are filtered by the shadow mask.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "ui/tutorial/ShadowingComplex.h"

namespace ToolsAndMechanics::Tutorial {

class ShadowOverlay final : public engine::ui::Graphic {
 public:
  engine::Ref<ShadowingComplex> _shadowing;  // whose cutouts make the holes; the one on this object when unset
  float softEdge = 24.0f;                     // canvas units from clear to full dark, >= 0

  // How much of the veil's alpha a local point keeps: 0 inside a hole, 1 far from all.
  float Coverage(const glm::vec2& localPoint) const;

  void PopulateMesh(engine::ui::UiMesh& mesh) const override;

  static void Describe(engine::TypeInfo<ShadowOverlay>& t) {
    t.Base<engine::ui::Graphic>();
    t.Field("_shadowing", &ShadowOverlay::_shadowing);
    t.Field("softEdge", &ShadowOverlay::softEdge);
  }

 private:
  struct Hole {
    glm::vec2 min;
    glm::vec2 max;
    bool round;
  };
  std::vector<Hole> Holes() const;
  float Coverage(const std::vector<Hole>& holes, const glm::vec2& p) const;
};

}  // namespace ToolsAndMechanics::Tutorial
