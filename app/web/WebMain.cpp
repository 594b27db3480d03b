// The game's page: the start scene of the build list, run by the browser's frames on the
// page's canvas, with the save in the page's IndexedDB (mounted at /data before main runs).
// `?autopilot` lets the autopilot play; `?seed=N` sets the random seed. The page reads the
// run report, the same JSON as `gale sim` writes plus the frame times, from
// window.galeReport().
#include <cstdlib>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "app/HeadlessRun.h"
#include "app/SimActions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/web/WebApplication.h"
#include "engine/render/RenderService.h"

namespace {

EM_JS(int, GaleQueryHas, (const char* name), {
  return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(int, GaleQueryInt, (const char* name, int fallback), {
  var v = new URLSearchParams(location.search).get(UTF8ToString(name));
  var n = v === null ? NaN : parseInt(v, 10);
  return isFinite(n) ? n : fallback;
});
EM_JS(void, GalePageReady, (), {
  if (Module.galeReady) Module.galeReady();
});
EM_JS(void, GalePageFailed, (const char* why), {
  var text = UTF8ToString(why);
  console.error('gale: ' + text);
  if (Module.galeFailed) Module.galeFailed(text);
});

struct Page {
  engine::WebApplication application;
  std::unique_ptr<app::GameRun> run;
};
Page* page = nullptr;

nlohmann::json FrameMs() {
  const engine::FrameWorkRecord& all = page->application.FrameWork();
  const engine::FrameWorkRecord& settled = page->application.SettledFrameWork();
  return {{"median", all.Percentile(0.5)},
          {"p95", all.Percentile(0.95)},
          {"max", all.Max()},
          {"settled", {{"median", settled.Percentile(0.5)}, {"p95", settled.Percentile(0.95)}, {"max", settled.Max()}}}};
}

}  // namespace

// The run report as JSON text; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* GaleReport() {
  static std::string text;
  if (page == nullptr || page->run == nullptr) return "null";
  nlohmann::json report = page->run->Report(page->application.Steps());
  report["frame_ms"] = FrameMs();
  const engine::FrameWorkRecord& interval = page->application.SettledFrameInterval();
  report["frame_interval_ms"] = {
      {"median", interval.Percentile(0.5)}, {"p95", interval.Percentile(0.95)}, {"max", interval.Max()}};
  const auto& service = page->run->Engine().Service<engine::RenderService>();
  const auto& last = service.LastFrame();
  report["render"] = {{"draw_calls", last.drawCalls}, {"items", last.drawn}, {"triangles", last.triangles},
                      {"width", page->application.DrawableSize().x}, {"height", page->application.DrawableSize().y}};
  text = report.dump();
  return text.c_str();
}

// The centre of the active button of that name in canvas pixels from the bottom-left corner,
// written to out[0], out[1]; false when there is none. For the page's tests, which tap it as
// a finger would.
extern "C" EMSCRIPTEN_KEEPALIVE int GaleButtonCentre(const char* name, float* out) {
  if (page == nullptr || page->run == nullptr) return 0;
  engine::ui::Button* button = app::FindButton(name);
  if (button == nullptr) return 0;
  const auto* rt = button->GetGameObject().GetComponent<engine::ui::RectTransform>();
  if (rt == nullptr) return 0;
  const auto corners = rt->GetWorldCorners();
  out[0] = (corners[0].x + corners[2].x) * 0.5f;
  out[1] = (corners[0].y + corners[2].y) * 0.5f;
  return 1;
}

int main() {
  page = new Page();
  std::string error;
  if (!page->application.Open("#canvas", &error)) {
    GalePageFailed(error.c_str());
    return 1;
  }
  app::HeadlessOptions options;
  options.dataDir = "/data";
  options.autopilot = GaleQueryHas("autopilot") != 0;
  options.seed = static_cast<unsigned>(GaleQueryInt("seed", 1));
  options.realDevices = true;
  try {
    page->run = std::make_unique<app::GameRun>(options);
  } catch (const std::exception& e) {
    GalePageFailed(e.what());
    return 1;
  }
  page->application.Run(page->run->Engine(), [](long long frame) { page->run->BeforeFrame(frame); });
  GalePageReady();
  return 0;
}
