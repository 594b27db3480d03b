/*
 * Draws a frame into an offscreen target and hands it on, to the window or as an image. DrawFrame
 * makes sure of the target, has the world drawn either straight into it or into a smaller one that
 * is then scaled up, and adds the UI last. hasFrame_ links drawing to reading: it is set at the
 * end of DrawFrame and cleared when the full-size target is replaced or the GL context changes.
 */
#include "engine/render/RenderPipeline.h"

#include <cmath>

#include "engine/render/Gl.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlName.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

// Defined here, where OffscreenTarget is a complete type, as the unique_ptr members need; the
// header only declares it.
RenderPipeline::RenderPipeline() = default;

RenderPipeline::~RenderPipeline() {
  // Targets whose context is gone went with it.
  if (targetContext_ != CurrentGlContext()) {
    (void)target_.release();
    (void)sceneTarget_.release();
  }
}

void RenderPipeline::OnRender() {
  if (!drawEachFrame_ || !RenderService::HasGlContext()) return;
  DrawFrame(Screen::Size());
}

glm::ivec2 RenderPipeline::SceneSize(glm::ivec2 size) const {
  size = glm::max(size, glm::ivec2(1));
  const double pixels = static_cast<double>(size.x) * static_cast<double>(size.y);
  if (scenePixelCap_ <= 0 || pixels <= static_cast<double>(scenePixelCap_)) return size;
  // The root spreads the reduction over both sides: 2000x2000 under a cap of 1,000,000 gives 0.5,
  // so 1000x1000.
  const double scale = std::sqrt(static_cast<double>(scenePixelCap_) / pixels);
  return glm::max(glm::ivec2(static_cast<int>(size.x * scale), static_cast<int>(size.y * scale)), glm::ivec2(1));
}

bool RenderPipeline::EnsureTarget(std::unique_ptr<OffscreenTarget>& target, glm::ivec2 size) {
  void* context = CurrentGlContext();
  // Both targets are let go without running their destructors, since they belong to the former
  // context.
  if (targetContext_ != context) {
    (void)target_.release();
    (void)sceneTarget_.release();
    hasFrame_ = false;
    targetContext_ = context;
  }
  if (target != nullptr && target->Size() == size) return true;
  // Freed before its successor is made, so the two never take up memory together.
  target.reset();
  if (&target == &target_) hasFrame_ = false;
  target = OffscreenTarget::Create(size, kSamples);
  // Only the message is limited to once; later calls try to create the target again.
  if (target == nullptr && !targetFailed_) {
    Log::Error("Nothing can be drawn: the GL implementation refuses a {}x{} framebuffer", size.x, size.y);
    targetFailed_ = true;
  }
  return target != nullptr;
}

bool RenderPipeline::DrawFrame(glm::ivec2 size) {
  if (!RenderService::HasGlContext()) return false;
  size = glm::max(size, glm::ivec2(1));
  if (!EnsureTarget(target_, size)) return false;
  Engine& engine = Engine::Get();
  const glm::ivec2 scene = SceneSize(size);
  if (scene == size) {
    sceneTarget_.reset();
    // RenderService draws into whichever framebuffer is bound, so binding comes first.
    target_->Bind();
    if (!engine.Service<RenderService>().RenderFrame(size)) return false;
  } else {
    if (!EnsureTarget(sceneTarget_, scene)) return false;
    sceneTarget_->Bind();
    if (!engine.Service<RenderService>().RenderFrame(scene)) return false;
    sceneTarget_->BlitResolvedTo(target_->DrawFramebuffer(), size);
    target_->Bind();
  }
  // The UI goes over the world; a missing UI program is logged and leaves the world drawn.
  engine.Service<ui::UiRenderer>().RenderFrame(size);
  hasFrame_ = true;
  return true;
}

Image RenderPipeline::ReadFrame() const {
  if (!hasFrame_ || target_ == nullptr) return {};
  return target_->Read();
}

void RenderPipeline::PresentToWindowFramebuffer(glm::ivec2 drawable) const {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  if (!hasFrame_ || target_ == nullptr) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  target_->BlitResolvedTo(0, drawable);
  // Rebinds both the read and the draw side, so a read-back takes the window's pixels.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
