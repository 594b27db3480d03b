/*
 * Turns the frame's UiBatch into GL draws. RenderFrame fits the canvases and builds the batch on
 * the CPU, then fetches the Gpu bundle, uploads both arrays and issues one indexed draw per batch
 * entry. The bundle keeps the shader, buffers and textures between frames, and an atlas is
 * uploaded when a draw first asks for it. SavedState brackets the GL work, so the switches it
 * records regain their earlier values when RenderFrame returns.
 */
#include "engine/ui/UiRenderer.h"

#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"

namespace engine::ui {
namespace {

const char* const kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_screen * vec4(a_position, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D u_texture;
void main() {
  fragColor = texture(u_texture, v_uv) * v_color;
}
)";

// GL state the UI changes, put back afterwards so the scene renderer finds what it left.
// Depth writes go back on, as every pass of the scene leaves them, instead of being read:
// in a browser that read is a round trip that waits for the GPU to finish the frame so
// far, which held the page's thread for most of each frame. The switches are answered
// from the browser's own copy of the state.
class SavedState {
 public:
  SavedState()
      : depth_(glIsEnabled(GL_DEPTH_TEST)), cull_(glIsEnabled(GL_CULL_FACE)), blend_(glIsEnabled(GL_BLEND)),
        scissor_(glIsEnabled(GL_SCISSOR_TEST)) {}
  ~SavedState() {
    Set(GL_DEPTH_TEST, depth_);
    Set(GL_CULL_FACE, cull_);
    Set(GL_BLEND, blend_);
    Set(GL_SCISSOR_TEST, scissor_);
    glDepthMask(GL_TRUE);
  }
  // A copy would run the destructor a second time and set the switches again at the wrong moment.
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
  GLboolean depth_, cull_, blend_, scissor_;
};

}  // namespace

struct UiRenderer::Gpu {
  std::unique_ptr<GlShader> shader;
  GlName vao, vbo, ibo;
  std::unique_ptr<GlTexture> white;
  TextureCache sprites{"UI sprite", "is drawn plain"};
  // Keyed by the atlas's address and filled once per atlas, so pixels changed after the first
  // upload do not reach the texture.
  std::unordered_map<const FontAtlas*, std::unique_ptr<GlTexture>> atlases;

  static std::unique_ptr<Gpu> Create(std::string* error) {
    auto gpu = std::make_unique<Gpu>();
    gpu->shader = GlShader::Build(kVertex, kFragment, error);
    if (gpu->shader == nullptr) return nullptr;
    gpu->vao = GlName::Make(GlName::Kind::VertexArray);
    gpu->vbo = GlName::Make(GlName::Kind::Buffer);
    gpu->ibo = GlName::Make(GlName::Kind::Buffer);
    // The vertex array object records the attribute layout and the index buffer binding, so it has
    // to be bound before the calls below.
    glBindVertexArray(gpu->vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo.Get());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // Locations 0, 2 and 3 must match the layout qualifiers in kVertex, and the offsets follow
    // UiVertex.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    // One opaque white texel: multiplying by it leaves the vertex colour unchanged, so untextured
    // graphics need no second shader.
    gpu->white = GlTexture::FromPixels({1, 1}, {255, 255, 255, 255});
    return gpu;
  }

  const GlTexture& Atlas(const FontAtlas& atlas) {
    auto it = atlases.find(&atlas);
    if (it != atlases.end()) return *it->second;
    // White glyphs whose alpha is the coverage, so the vertex colour tints them.
    return *atlases.emplace(&atlas, GlTexture::FromCoverage(atlas.Size(), atlas.Alpha())).first->second;
  }

  // An atlas wins over a path; no path, or a sprite that cannot be found, falls back to white, so
  // a draw gets a texture in every case.
  const GlTexture& For(const UiTexture& texture) {
    if (texture.atlas != nullptr) return Atlas(*texture.atlas);
    if (!texture.path.empty())
      if (const GlTexture* sprite = sprites.Find(texture.path)) return *sprite;
    return *white;
  }
};

UiRenderer::UiRenderer() : gpu_("The UI cannot be drawn") {}

UiRenderer::~UiRenderer() = default;

bool UiRenderer::RenderFrame(glm::ivec2 size) {
  if (!RenderService::HasGlContext()) return false;
  Canvas::FitAllToScreen();
  batch_.Build(Canvas::GraphicsInDrawOrder());
  // Nothing to draw counts as success, and returns before the GL objects are requested.
  if (batch_.Empty()) return true;
  Gpu* gpu = gpu_.Get();
  if (gpu == nullptr) return false;
  Gpu& g = *gpu;

  // Declared before the first state change, because its constructor reads the switches and its
  // destructor restores them at the end of the function.
  const SavedState saved;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Colour is weighted by source alpha, but alpha itself is added at full weight so that coverage
  // builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where weighting it too would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  g.shader->Use();
  // Maps pixels to clip space with the origin at the lower left and y up; at a width of 800, x =
  // 400 lands on 0.
  g.shader->Set("u_screen", glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y)));
  g.shader->Set("u_texture", 0);
  glBindVertexArray(g.vao.Get());
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.Vertices().size() * sizeof(UiVertex)),
               batch_.Vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.Indices().size() * sizeof(std::uint32_t)),
               batch_.Indices().data(), GL_STREAM_DRAW);
  for (const UiBatch::Draw& d : batch_.Draws()) {
    g.For(d.texture).Bind(0);
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 starts at byte
    // 24. Build has already shifted the indices, so no base vertex is needed.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(d.firstIndex) * sizeof(std::uint32_t)));
  }
  glBindVertexArray(0);
  return true;
}

}  // namespace engine::ui
