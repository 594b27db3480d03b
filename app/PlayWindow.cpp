#include "PlayWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "engine/core/Engine.h"
#include "ReportFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"

namespace app {

const char* const kPlayHelp =
    "usage: gale play [--data-dir DIR] [--size WxH] [--scene PATH] [--seed S] [--assets DIR]\n"
    "                 [--frames N] [--report FILE] [--out FILE.png]\n"
    "\n"
    "Opens the game window on the start scene of the build list (assets/build.json).\n"
    "Close the window or press Escape to quit; the game pauses while the window has no focus.\n"
    "Without a display it runs the start scene headless for 10 seconds and prints the report.\n"
    "  --size WxH      window size in pixels (default 540x960, portrait like a phone)\n"
    "  --scene PATH    scene file to start with instead of the start scene\n"
    "  --data-dir DIR  where the save and the log live (default: the per-user data directory)\n"
    "  --seed S        random seed (default 1)\n"
    "  --assets DIR    assets directory (default: the one the game was built with)\n"
    "  --frames N      close the window by itself after N frames\n"
    "  --report FILE   write the run report there when the window closes (as 'gale sim', plus\n"
    "                  frame_ms: median, p95 and max of each frame's work, and peak_rss_mib)\n"
    "  --out FILE.png  write the window's last frame, read back from its framebuffer\n";

namespace {

constexpr long long kHeadlessFallbackFrames = 600;

bool ParseDimension(const std::string& text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 16 && out <= 8192;
}

double Percentile(std::vector<float> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[at];
}

nlohmann::json FrameMs(const std::vector<float>& work) {
  const double max = work.empty() ? 0.0 : *std::max_element(work.begin(), work.end());
  return {{"median", Percentile(work, 0.5)}, {"p95", Percentile(work, 0.95)}, {"max", max}};
}

int RunHeadlessInstead(HeadlessOptions options, const std::string& why) {
  std::cout << "gale play: " << why << ": running the start scene headless for 10 seconds instead "
            << "(use 'gale shot --out FILE.png' to see a frame without a display).\n";
  options.frames = kHeadlessFallbackFrames;
  std::cout << RunHeadless(options).dump(2) << "\n";
  return 0;
}

}  // namespace

std::string CheckedPngPath(const std::string& out) {
  const std::filesystem::path path(out);
  if (path.extension() != ".png") throw UsageError("option '--out' needs a file name ending in .png, got '" + out + "'");
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    throw UsageError("the directory of '--out " + out + "' does not exist");
  return out;
}

glm::ivec2 ParseWindowSize(const std::string& text) {
  const auto x = text.find('x');
  glm::ivec2 size{0};
  if (x == std::string::npos || !ParseDimension(text.substr(0, x), size.x) ||
      !ParseDimension(text.substr(x + 1), size.y))
    throw UsageError("option '--size' needs WxH with whole pixels from 16 to 8192, got '" + text + "'");
  return size;
}

std::vector<OptionSpec> RunOptionSpecs() { return {{"help", false}, {"data-dir"}, {"assets"}, {"seed"}, {"scene"}}; }

HeadlessOptions ReadRunOptions(const CommandLine& cl) {
  HeadlessOptions o;
  o.scene = cl.Get("scene");
  o.dataDir = cl.Get("data-dir");
  o.assetsDir = cl.Get("assets");
  if (auto seed = cl.GetInt("seed", 0, 4294967295LL)) o.seed = static_cast<unsigned>(*seed);
  return o;
}

int RunPlay(const std::vector<std::string>& args) {
  auto specs = RunOptionSpecs();
  specs.push_back({"size"});
  specs.push_back({"frames"});
  specs.push_back({"report"});
  specs.push_back({"out"});
  const CommandLine cl(args, specs);
  if (cl.Has("help")) {
    std::cout << kPlayHelp;
    return 0;
  }
  engine::WindowOptions windowOptions;
  if (auto size = cl.Get("size")) windowOptions.size = ParseWindowSize(*size);
  HeadlessOptions options = ReadRunOptions(cl);
  const long long frameLimit = cl.Has("frames") ? *cl.GetInt("frames", 1, 100'000'000) : 0;
  const std::optional<std::string> out = cl.Has("out") ? std::optional(CheckedPngPath(*cl.Get("out"))) : std::nullopt;
  const std::optional<std::string> reportFile = cl.Get("report");
  if (!engine::Window::HasDisplay()) return RunHeadlessInstead(options, "no display (DISPLAY and WAYLAND_DISPLAY are unset)");

  std::string error;
  const auto window = engine::Window::Open(windowOptions, &error);
  if (window == nullptr) return RunHeadlessInstead(options, "the window cannot be opened (" + error + ")");
  engine::Screen::SetSizeForPlatform(window->DrawableSize());
  engine::Application application(*window);
  application.SetFrameLimit(frameLimit);
  application.SetCaptureLastFrame(out.has_value());
  options.runFrames = [&](engine::Engine& engine) { return application.Run(engine); };
  nlohmann::json report = RunHeadless(options);
  report["frame_ms"] = FrameMs(application.FrameWorkMs());
  report["peak_rss_mib"] = engine::ProcessMemory::PeakResidentMiB();
  if (out) {
    if (!engine::Screenshot::WritePng(application.LastFrame(), *out, &error))
      throw UsageError("cannot write '" + *out + "': " + error);
    report["shot"] = {{"file", *out}, {"width", application.LastFrame().size.x},
                      {"height", application.LastFrame().size.y}};
  }
  if (reportFile) WriteReportFile(report, *reportFile);
  std::cout << "gale play: " << report["frames"].get<long long>() << " frames, " << report["log"]["error"]
            << " errors in the log\n";
  return 0;
}

}  // namespace app
