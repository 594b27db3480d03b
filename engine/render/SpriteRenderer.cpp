/*
 * Submits one shared unit quad per sprite, shaped by a matrix built for the current view.
 * QuadMatrix either takes the object's full transform or, for a billboard, only its position and
 * scale with the camera's axes. WorldBounds has no view to work with, so it must cover a billboard
 * at any angle.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

GALE_REGISTER_TYPE(engine::SpriteRenderer);

namespace engine {

const Mesh& SpriteRenderer::Quad() {
  static const Mesh quad = [] {
    Mesh m;
    const glm::vec3 n(0, 0, 1);
    m.AddVertex({-0.5f, -0.5f, 0}, n, {0, 0});
    m.AddVertex({0.5f, -0.5f, 0}, n, {1, 0});
    m.AddVertex({0.5f, 0.5f, 0}, n, {1, 1});
    m.AddVertex({-0.5f, 0.5f, 0}, n, {0, 1});
    m.AddTriangle(0, 1, 2);
    m.AddTriangle(0, 2, 3);
    return m;
  }();
  return quad;
}

glm::mat4 SpriteRenderer::QuadMatrix(const RenderView& view) const {
  const Transform& t = GetTransform();
  const glm::vec3 scale = t.LossyScale() * glm::vec3(size, 1.0f);
  // The size is applied first, in local space, so the object's own scale and rotation act on the
  // sized quad.
  if (!billboard) return t.LocalToWorld() * glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f));
  glm::mat4 m(1.0f);
  // Facing the viewer: the quad's +z points back at the camera.
  m[0] = glm::vec4(view.right * scale.x, 0.0f);
  m[1] = glm::vec4(view.up * scale.y, 0.0f);
  m[2] = glm::vec4(-view.forward * scale.z, 0.0f);
  m[3] = glm::vec4(t.Position(), 1.0f);
  return m;
}

Bounds SpriteRenderer::WorldBounds() const {
  const Transform& t = GetTransform();
  // A flat quad never reads the view, so a default one serves.
  if (!billboard) return Quad().LocalBounds().Transformed(QuadMatrix(RenderView{}));
  // A billboard may turn any way: the sphere around its quad, boxed.
  const glm::vec3 scale = t.LossyScale();
  // Half the quad's diagonal: 3 by 4 at scale 1 gives r = 2.5 and a box 5 wide.
  const float r = 0.5f * glm::length(glm::vec2(size.x * scale.x, size.y * scale.y));
  return Bounds(t.Position(), glm::vec3(2.0f * r));
}

void SpriteRenderer::CollectDrawItems(const RenderView& view, DrawList& out) {
  DrawItem item;
  item.mesh = &Quad();
  item.model = QuadMatrix(view);
  item.color = color;
  item.shading = Shading::Sprite;
  item.layer = Layer();
  item.castsShadow = false;
  item.twoSided = true;
  // The item points at this component's own string, so it must be used while the component lives.
  item.texture = texture.empty() ? nullptr : &texture;
  out.push_back(item);
}

}  // namespace engine
