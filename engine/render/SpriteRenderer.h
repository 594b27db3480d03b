// Draws a flat picture: a quad with a PNG texture tinted by a colour, or without a texture
// a soft round dot of that colour. Faces the camera (a billboard) unless told to lie in its
// object's local x–y plane. Authored on markers, icons and particles; drawn unlit and
// blended, after the opaque world.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  std::string texture;              // PNG under assets/, empty for a round dot
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec2 size{1.0f};             // m, width and height before the object's scale
  bool billboard = true;            // true: always faces the camera

  // The shared unit quad (x, y in -0.5 … 0.5, facing +z).
  static const Mesh& Quad();
  // The quad's pose for a viewer; billboards take the view's axes.
  glm::mat4 QuadMatrix(const RenderView& view) const;

  Bounds WorldBounds() const override;
  void CollectDrawItems(const RenderView& view, DrawList& out) override;

  static void Describe(TypeInfo<SpriteRenderer>& t) {
    t.Base<Renderer>();
    t.Field("texture", &SpriteRenderer::texture);
    t.Field("color", &SpriteRenderer::color);
    t.Field("size", &SpriteRenderer::size, engine::NotNegative());
    t.Field("billboard", &SpriteRenderer::billboard);
  }
};

}  // namespace engine
