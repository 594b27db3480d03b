// Steady frames of the first level in play, drawn through the offscreen target that the
// window and `gale shot` share, at a phone's portrait size and at 720p: the whole frame
// (simulation, world, UI, the copy to the window's framebuffer) after a warm-up, with the
// draw calls and triangles it sent. Beside them the floor: a clear, one full-screen
// textured quad and the same copy, on the same kind of target, so the level reads as a
// multiple of what the GL implementation needs for any picture at all. Each frame ends in
// glFinish, so what software GL defers is counted in the frame that asked for it.
// Needs a GL context (SDL's offscreen driver without a display); skipped without one.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include "support/Buttons.h"
#include "engine/render/Gl.h"
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlTexture.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

std::unique_ptr<engine::Window> OpenWindow(glm::ivec2 size, benchmark::State& state) {
  engine::Log::SetConsole(getenv("GALE_BENCH_LOG") != nullptr);
  engine::Window::UseOffscreenDriverWithoutDisplay();
  engine::WindowOptions options;
  options.size = size;
  options.visible = false;
  options.vsync = false;
  std::string error;
  auto window = engine::Window::Open(options, &error);
  if (window == nullptr) state.SkipWithError(("no GL context: " + error).c_str());
  return window;
}

const char* const kQuadVertex = R"(
layout(location = 0) in vec2 a_position;
out vec2 v_uv;
void main() {
  v_uv = a_position * 0.5 + 0.5;
  gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* const kQuadFragment = R"(
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D u_texture;
void main() { fragColor = texture(u_texture, v_uv); }
)";

void BM_FloorFullScreenQuad(benchmark::State& state) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto window = OpenWindow(size, state);
  if (window == nullptr) return;
  {
    const auto target = engine::OffscreenTarget::Create(size, 1);
    std::string error;
    const auto shader = engine::GlShader::Build(kQuadVertex, kQuadFragment, &error);
    if (target == nullptr || shader == nullptr) {
      state.SkipWithError(("no floor: " + error).c_str());
      return;
    }
    // A 256² picture with detail in every texel, so sampling is not a constant.
    std::vector<std::uint8_t> pixels(256 * 256 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    const auto texture = engine::GlTexture::FromPixels({256, 256}, pixels);
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (auto _ : state) {
      target->Bind();
      glViewport(0, 0, size.x, size.y);
      glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      shader->Use();
      shader->Set("u_texture", 0);
      texture->Bind(0);
      glBindVertexArray(vao);
      glDrawArrays(GL_TRIANGLES, 0, 6);
      target->BlitResolvedTo(0, size);
      glFinish();
    }
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    state.counters["draw_calls"] = 1;
  }
}

void BM_LevelFrameDrawn(benchmark::State& state) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto window = OpenWindow(size, state);
  if (window == nullptr) return;
  engine::Screen::SetSizeForPlatform(size);
  const auto dataDir = std::filesystem::temp_directory_path() / ("gale-bench-render-" + std::to_string(::getpid()));
  engine::DataDirectory::SetOverride(dataDir);
  {
    engine::Engine engine;
    engine.Service<engine::PhysicsWorld>();
    auto& pipeline = engine.Service<engine::RenderPipeline>();
    auto& scenes = engine.Service<engine::SceneManager>();
    if (!scenes.LoadScene(scenes.BuildList().front())) {
      state.SkipWithError("the start scene did not load");
      return;
    }
    // The start window opens on real time: the frame is measured in play, not behind it.
    if (!bench::PressStart(engine, kStep)) {
      state.SkipWithError("the first level's start window did not close on its button");
      return;
    }
    // Warm-up: programs compiled, meshes uploaded, the game window open, labels laid out.
    for (int i = 0; i < 120; ++i) engine.Step(kStep);
    for (auto _ : state) {
      engine.Step(kStep);
      pipeline.PresentToWindowFramebuffer(size);
      glFinish();
    }
    const auto& stats = engine.Service<engine::RenderService>().LastFrame();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["shadow_triangles"] = static_cast<double>(stats.shadowTriangles);
    state.counters["items"] = stats.drawn;
    state.counters["culled"] = stats.culledByView;
    state.counters["static_meshes"] = stats.staticMeshes;
    state.counters["drawn"] = pipeline.HasFrame() ? 1 : 0;
    state.counters["peak_rss_mib"] = engine::ProcessMemory::PeakResidentMiB();
  }
  std::filesystem::remove_all(dataDir);
  engine::Screen::SetSizeForPlatform({engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight});
}

}  // namespace

BENCHMARK(BM_FloorFullScreenQuad)->Args({540, 960})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelFrameDrawn)->Args({540, 960})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
