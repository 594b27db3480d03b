/*
 * Draws into a framebuffer that may be multisampled and gets plain pixels out through a second,
 * colour-only one. Create builds both, and Bind directs drawing to the first. Read copies through
 * the second every time, BlitResolvedTo only when there are samples to merge. These calls change
 * the context's framebuffer bindings and do not restore what the caller had bound.
 */
#include "engine/render/OffscreenTarget.h"

#include <algorithm>

#include "engine/render/Gl.h"
#include <glm/common.hpp>

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(glm::ivec2 size, int samples) {
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->size_ = glm::max(size, glm::ivec2(1));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Zero asks for single-sampled storage: a request for 1 becomes 0, and one for 8 where the limit
  // is 4 becomes 4.
  t->samples_ = std::max(0, std::min<GLint>(samples <= 1 ? 0 : samples, maxSamples));

  glGenRenderbuffers(1, &t->colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->colorBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, t->samples_, GL_RGBA8, t->size_.x, t->size_.y);
  glGenRenderbuffers(1, &t->depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->depthBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, t->samples_, GL_DEPTH_COMPONENT24, t->size_.x, t->size_.y);
  glGenFramebuffers(1, &t->msaaFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depthBuffer_);
  const bool drawComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  glGenRenderbuffers(1, &t->resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, t->size_.x, t->size_.y);
  glGenFramebuffers(1, &t->resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->resolveColor_);
  const bool resolveComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Framebuffer 0 is left bound, not the new target, so Bind must come before drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  // Returning here destroys t, and its destructor deletes the names made above.
  if (!drawComplete || !resolveComplete) return nullptr;
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  glDeleteRenderbuffers(1, &resolveColor_);
}

void OffscreenTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void OffscreenTarget::BlitResolvedTo(unsigned fbo, glm::ivec2 size) const {
  // A multisampled picture is resolved at its own size first: GLES refuses a multisampled
  // copy into a buffer of another format, and a window's buffer may lack alpha.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  if (samples_ > 0) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Merging samples needs equal rectangles, so scaling waits for the second copy.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  // The source has one sample per pixel by now, so this copy may scale; equal sizes use nearest
  // filtering and keep the pixels exact.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                    size == size_ ? GL_NEAREST : GL_LINEAR);
}

Image OffscreenTarget::Read() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Without multisampling this is a plain copy, so the pixels can be read from resolveFbo_ in both
  // cases.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  Image image = Screenshot::ReadFramebuffer(size_);
  // Puts back the drawing framebuffer and its viewport, so drawing can go on after a read.
  Bind();
  return image;
}

}  // namespace engine
