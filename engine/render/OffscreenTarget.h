// A framebuffer of an exact pixel size that is not on any screen: colour and depth,
// multisampled when asked (resolved when read or copied). `gale shot` and the renderer's tests draw into it so the
// picture never depends on a window being visible. Needs a current GL context for its life.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/Screenshot.h"

namespace engine {

class OffscreenTarget {
 public:
  static constexpr int kDefaultSamples = 4;
  // nullptr when the GL implementation refuses the framebuffer. `samples` is capped by
  // what the implementation offers; 1 or less draws without multisampling.
  static std::unique_ptr<OffscreenTarget> Create(glm::ivec2 size, int samples = kDefaultSamples);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Makes it the framebuffer that drawing goes to.
  void Bind() const;
  // The drawn picture, top row first; leaves the target bound.
  Image Read() const;
  // Copies the picture into framebuffer `fbo` of `size` pixels (scaled when the sizes differ).
  void BlitResolvedTo(unsigned fbo, glm::ivec2 size) const;
  glm::ivec2 Size() const { return size_; }
  int Samples() const { return samples_; }
  // The framebuffer Bind() draws into, for copying another target's picture into it.
  unsigned DrawFramebuffer() const { return msaaFbo_; }

 private:
  OffscreenTarget() = default;
  glm::ivec2 size_{0};
  int samples_ = 0;
  unsigned msaaFbo_ = 0;
  unsigned resolveFbo_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
  unsigned resolveColor_ = 0;
};

}  // namespace engine
