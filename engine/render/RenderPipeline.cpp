#include "engine/render/RenderPipeline.h"

#include "engine/render/Gl.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlName.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

RenderPipeline::RenderPipeline() = default;

RenderPipeline::~RenderPipeline() {
  // A target whose context is gone went with it.
  if (targetContext_ != CurrentGlContext()) (void)target_.release();
}

void RenderPipeline::OnRender() {
  if (!drawEachFrame_ || !RenderService::HasGlContext()) return;
  DrawFrame(Screen::Size());
}

bool RenderPipeline::EnsureTarget(glm::ivec2 size) {
  void* context = CurrentGlContext();
  if (target_ != nullptr && targetContext_ == context && target_->Size() == size) return true;
  if (targetContext_ != context) (void)target_.release();
  target_.reset();
  hasFrame_ = false;
  target_ = OffscreenTarget::Create(size, kSamples);
  targetContext_ = context;
  if (target_ == nullptr && !targetFailed_) {
    Log::Error("Nothing can be drawn: the GL implementation refuses a {}x{} framebuffer", size.x, size.y);
    targetFailed_ = true;
  }
  return target_ != nullptr;
}

bool RenderPipeline::DrawFrame(glm::ivec2 size) {
  if (!RenderService::HasGlContext()) return false;
  size = glm::max(size, glm::ivec2(1));
  if (!EnsureTarget(size)) return false;
  target_->Bind();
  Engine& engine = Engine::Get();
  if (!engine.Service<RenderService>().RenderFrame(size)) return false;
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
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
