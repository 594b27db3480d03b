#include "PlayWindow.h"

#include <charconv>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace app {

const char* const kPlayHelp =
    "usage: gale play [--data-dir DIR] [--size WxH] [--scene PATH] [--seed S] [--assets DIR]\n"
    "\n"
    "Opens the game window on the start scene of the build list (assets/build.json).\n"
    "Close the window or press Escape to quit; the game pauses while the window has no focus.\n"
    "Without a display it runs the start scene headless for 10 seconds and prints the report.\n"
    "  --size WxH      window size in pixels (default 540x960, portrait like a phone)\n"
    "  --scene PATH    scene file to start with instead of the start scene\n"
    "  --data-dir DIR  where the save and the log live (default: the per-user data directory)\n"
    "  --seed S        random seed (default 1)\n"
    "  --assets DIR    assets directory (default: the one the game was built with)\n";

namespace {

constexpr long long kHeadlessFallbackFrames = 600;

bool ParseDimension(const std::string& text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 16 && out <= 8192;
}

int RunHeadlessInstead(HeadlessOptions options, const std::string& why) {
  std::cout << "gale play: " << why << ": running the start scene headless for 10 seconds instead "
            << "(use 'gale shot --out FILE.png' to see a frame without a display).\n";
  options.frames = kHeadlessFallbackFrames;
  std::cout << RunHeadless(options).dump(2) << "\n";
  return 0;
}

}  // namespace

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
  const CommandLine cl(args, specs);
  if (cl.Has("help")) {
    std::cout << kPlayHelp;
    return 0;
  }
  engine::WindowOptions windowOptions;
  if (auto size = cl.Get("size")) windowOptions.size = ParseWindowSize(*size);
  HeadlessOptions options = ReadRunOptions(cl);
  if (!engine::Window::HasDisplay()) return RunHeadlessInstead(options, "no display (DISPLAY and WAYLAND_DISPLAY are unset)");

  std::string error;
  const auto window = engine::Window::Open(windowOptions, &error);
  if (window == nullptr) return RunHeadlessInstead(options, "the window cannot be opened (" + error + ")");
  engine::Screen::SetSizeForPlatform(window->DrawableSize());
  options.runFrames = [&](engine::Engine& engine) {
    engine::Application application(*window);
    return application.Run(engine);
  };
  const nlohmann::json report = RunHeadless(options);
  std::cout << "gale play: " << report["frames"].get<long long>() << " frames, " << report["log"]["error"]
            << " errors in the log\n";
  return 0;
}

}  // namespace app
