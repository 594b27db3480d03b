/*
 * Parses the `gale play` line and runs the game in a window, or headless when there is no display
 * or the window fails to open. The window's loop is handed to RunHeadless as its runFrames hook,
 * so both ways share one setup and one report. The hook leaves its render figures in a local,
 * which is merged into the report after the run together with frame times, peak memory and the
 * picture. Option values and output paths are checked before a window is tried, so a bad command
 * line costs no frames.
 */
#include "PlayWindow.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "CommandLine.h"
#include "HeadlessRun.h"
#include "ReportFile.h"
#include "RunOptions.h"
#include "ShotCommand.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screenshot.h"

namespace app {

const char* const kPlayHelp =
    "usage: gale play [--data-dir DIR] [--size WxH] [--scene PATH] [--seed S] [--assets DIR]\n"
    "                 [--frames N] [--report FILE] [--out FILE.png]\n"
    "\n"
    "Opens the game window on the start scene of the build list (assets/build.json).\n"
    "Close the window or press Escape to quit; the game pauses while the window has no focus.\n"
    "Without a display it runs the start scene headless instead (for N frames, else 10 seconds),\n"
    "writes the report (to FILE, else standard output) and draws the last frame offscreen for --out.\n"
    "  --size WxH      window size in pixels (default 540x960, portrait like a phone)\n"
    "  --scene PATH    scene file to start with instead of the start scene\n"
    "  --data-dir DIR  where the save and the log live (default: the per-user data directory)\n"
    "  --seed S        random seed (default 1)\n"
    "  --assets DIR    assets directory (default: the one the game was built with)\n"
    "  --frames N      close the window by itself after N frames\n"
    "  --report FILE   write the run report there when the window closes (as 'gale sim', plus\n"
    "                  frame_ms: median, p95 and max of each frame's work, the same as settled for\n"
    "                  the frames after the first second, render: the last frame's draw calls,\n"
    "                  and peak_rss_mib)\n"
    "  --out FILE.png  write the window's last frame, read back from its framebuffer\n";

namespace {

// At the fixed step of 1/60 s, 600 frames are the 10 seconds the help text promises.
constexpr long long kHeadlessFallbackFrames = 600;

// Percentiles are asked for as fractions, so 0.95 is p95. The settled record leaves out the first
// second, which keeps start-up work from hiding the steady pace.
nlohmann::json FrameMs(const engine::Application& application) {
  const engine::FrameWorkRecord& all = application.FrameWork();
  const engine::FrameWorkRecord& settled = application.SettledFrameWork();
  return {{"median", all.Percentile(0.5)},
          {"p95", all.Percentile(0.95)},
          {"max", all.Max()},
          {"settled", {{"median", settled.Percentile(0.5)}, {"p95", settled.Percentile(0.95)}, {"max", settled.Max()}}}};
}

// What the window would have given, as far as a run without one can: the frames asked for,
// the report where it was asked for, and the last frame drawn offscreen.
struct PlayRequest {
  long long frames = 0;  // 0: until closed
  std::optional<std::string> out;
  std::optional<std::string> reportFile;
  glm::ivec2 size{0};
};

// Takes the options by value because it sets their frame count. A picture that cannot be written
// throws before WriteReport, so no report appears then.
int RunHeadlessInstead(HeadlessOptions options, const PlayRequest& request, const std::string& why) {
  // With --frames 120 this gives 120; without the option request.frames is 0 and the run takes
  // 600.
  options.frames = request.frames > 0 ? request.frames : kHeadlessFallbackFrames;
  std::cout << "gale play: " << why << ": running the start scene headless for " << options.frames
            << " frames instead (use 'gale shot --out FILE.png' to see a frame without a display).\n";
  nlohmann::json report;
  if (request.out) {
    std::string error;
    if (!RunOffscreenShot(options, request.size, *request.out, report, error))
      throw UsageException("cannot write '" + *request.out + "': " + error);
  } else {
    report = RunHeadless(options);
  }
  // Without --report the report goes to standard output here, while the windowed run prints just a
  // summary line.
  WriteReport(report, request.reportFile);
  return 0;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
  const CommandLine cl(args, RunOptionSpecs({{"size"}, {"frames"}, {"report"}, {"out"}}));
  if (cl.Has("help")) {
    std::cout << kPlayHelp;
    return 0;
  }
  engine::WindowOptions windowOptions;
  if (auto size = cl.Get("size")) windowOptions.size = ParseWindowSize(*size);
  HeadlessOptions options = ReadRunOptions(cl);
  // The accepted range starts at 1, which leaves 0 free to mean that no limit was given.
  const long long frameLimit = cl.Has("frames") ? *cl.GetInt("frames", 1, 100'000'000) : 0;
  const std::optional<std::string> out = cl.Has("out") ? std::optional(CheckedPngPath(*cl.Get("out"))) : std::nullopt;
  const std::optional<std::string> reportFile =
      cl.Has("report") ? std::optional(CheckedReportPath(*cl.Get("report"))) : std::nullopt;
  const PlayRequest request{frameLimit, out, reportFile, windowOptions.size};
  // Nothing of the window or engine exists yet, so the fallback starts from the plain options.
  if (!engine::Window::HasDisplay())
    return RunHeadlessInstead(options, request, "no display (DISPLAY and WAYLAND_DISPLAY are unset)");

  std::string error;
  const auto window = engine::Window::Open(windowOptions, &error);
  if (window == nullptr) return RunHeadlessInstead(options, request, "the window cannot be opened (" + error + ")");
  // The screen takes the size of the drawable, not the size asked for, and has it before
  // RunHeadless loads the scene.
  engine::Screen::SetSizeForPlatform(window->DrawableSize());
  engine::Application application(*window);
  application.SetFrameLimit(frameLimit);
  // The last frame is kept for reading back just when --out will use it below.
  application.SetCaptureLastFrame(out.has_value());
  // Set after both fallbacks have returned, so a run without a window keeps the dummy audio and no
  // rumble.
  options.realDevices = true;
  nlohmann::json render;
  // RunHeadless calls this in place of its fixed steps. The render figures are copied here because
  // the engine is at hand inside the hook and not after RunHeadless returns. The captures are
  // references, so window, application and render must outlive that call. The returned count
  // stands for the frames run.
  options.runFrames = [&](engine::Engine& engine) {
    const long long steps = application.Run(engine);
    const auto& service = engine.Service<engine::RenderService>();
    const auto& last = service.LastFrame();
    render = {{"draw_calls", last.drawCalls},         {"items", last.drawn},
              {"triangles", last.triangles},          {"shadow_triangles", last.shadowTriangles},
              {"culled_by_view", last.culledByView},  {"static_meshes", last.staticMeshes},
              {"programs_built", service.ProgramsBuilt()}, {"programs_from_cache", service.ProgramsFromCache()},
              {"programs_built_in_play", service.ProgramsBuiltInPlay()}};
    return steps;
  };
  nlohmann::json report = RunHeadless(options);
  report["render"] = render;
  report["frame_ms"] = FrameMs(application);
  report["peak_rss_mib"] = engine::ProcessMemory::PeakResidentMiB();
  // The picture comes before the report file so that its `shot` entry is part of what is written.
  // If it fails, the exception leaves the report file unwritten.
  if (out) {
    if (!engine::Screenshot::WritePng(application.LastFrame(), *out, &error))
      throw UsageException("cannot write '" + *out + "': " + error);
    report["shot"] = {{"file", *out}, {"width", application.LastFrame().size.x},
                      {"height", application.LastFrame().size.y}};
  }
  if (reportFile) WriteReportFile(report, *reportFile);
  std::cout << "gale play: " << report["frames"].get<long long>() << " frames, " << report["log"]["error"]
            << " errors in the log\n";
  return 0;
}

}  // namespace app
