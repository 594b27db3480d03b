// A framebuffer of an exact pixel size that is not on any screen: 4× multisampled colour
// and depth, resolved when read. `gale shot` and the renderer's tests draw into it so the
// picture never depends on a window being visible. Needs a current GL context for its life.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/Screenshot.h"

namespace engine {

class OffscreenTarget {
 public:
  // nullptr when the GL implementation refuses the framebuffer.
  static std::unique_ptr<OffscreenTarget> Create(glm::ivec2 size);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Makes it the framebuffer that drawing goes to.
  void Bind() const;
  // The drawn picture, top row first; leaves the target bound.
  Image Read() const;
  glm::ivec2 Size() const { return size_; }

 private:
  OffscreenTarget() = default;
  glm::ivec2 size_{0};
  unsigned msaaFbo_ = 0;
  unsigned resolveFbo_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
  unsigned resolveColor_ = 0;
};

}  // namespace engine
