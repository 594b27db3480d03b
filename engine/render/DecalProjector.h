// Projects a picture onto whatever lit surface lies inside its box: a PNG texture, or
// without one a ring (a radius marked on the ground). The box is `size` around
// the transform's position plus `pivot`, projecting along the transform's +z (turn the
// object 90° about x to project straight down). Authored in scenes; the game sets size,
// pivot and position. The frame renderer applies the first few enabled projectors.
#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class DecalProjector final : public Component {
 public:
  static constexpr int kMaxPerFrame = 4;

  glm::vec3 size{2.0f, 2.0f, 2.0f};   // m: width (x), height (y), projection depth (z)
  glm::vec3 pivot{0.0f, 0.0f, 1.0f};  // m, the box centre in the object's local space
  Color color{1.0f, 1.0f, 1.0f, 0.8f};
  std::string texture;                // PNG under assets/, empty for the ring
  float ringWidth = 0.12f;            // 0–1 of the radius; 1 fills the disc

  // Maps world points into the box: inside is -0.5 … 0.5 on every axis.
  glm::mat4 WorldToDecal() const;
  bool Covers(const glm::vec3& world) const;

  static void Describe(TypeInfo<DecalProjector>& t) {
    t.Base<Component>();
    t.Field("size", &DecalProjector::size, engine::NotNegative());
    t.Field("pivot", &DecalProjector::pivot);
    t.Field("color", &DecalProjector::color);
    t.Field("texture", &DecalProjector::texture);
    t.Field("ringWidth", &DecalProjector::ringWidth, engine::NotNegative());
  }

 private:
  InstanceList<DecalProjector>::Member listed_{this};  // for the frame renderer's walk
};

}  // namespace engine
