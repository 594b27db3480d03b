// What renderers hand the frame renderer each frame: one DrawItem per mesh to draw, with
// its pose, colour and how to shade it. Renderers fill it through
// Renderer::CollectDrawItems, knowing nothing of GL; the frame renderer sorts and draws it.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {

class Mesh;

enum class Shading {
  Lit,     // flat-shaded by the sun and the ambient light, shadowed, takes decals; the mesh
           // must be faceted (each face's vertices carry its normal, see Faceted)
  Unlit,   // its colour as it is (emissive parts, markers)
  Funnel,  // translucent spinning swirl; params: (phase 0–1, stripe count, twist turns, top fade)
  Sprite,  // unlit, textured when a texture is named, soft round dot otherwise
};

struct DrawItem {
  const Mesh* mesh = nullptr;  // must live until the frame is drawn
  // What the sun's depth pass draws instead, when set: a stand-in of the same shape that
  // many items share (a sphere's shadow does not show its segment count), so casters of
  // many meshes go out in few draws.
  const Mesh* shadowMesh = nullptr;
  glm::mat4 model{1.0f};
  Color color;
  Shading shading = Shading::Lit;
  int layer = 0;
  bool castsShadow = true;
  bool receivesShadow = true;  // lit items: darkened where the sun's shadow falls
  bool twoSided = false;  // open surfaces and camera-facing quads; closed meshes show their outside only
  const std::string* texture = nullptr;  // asset path of a PNG, or null
  glm::vec4 params{0.0f};
  // See-through by its renderer's fade rather than by its colour: drawn with the
  // translucent items, yet its shadow is the one it casts when opaque.
  bool faded = false;
  bool cutFromMerged = false;  // a faded part of a merged static mesh, whose box still holds it
  bool Transparent() const { return color.a < 0.999f || shading == Shading::Funnel || shading == Shading::Sprite; }
};

// Where the frame is seen from, for renderers that face the camera (lines, sprites).
struct RenderView {
  glm::vec3 eye{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float time = 0.0f;  // s, scaled game time
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine
