#include "ShotCommand.h"

#include <filesystem>
#include <iostream>

#include "CommandLine.h"
#include "HeadlessRun.h"
#include "PlayWindow.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiRenderer.h"

namespace app {

const char* const kShotHelp =
    "usage: gale shot --out FILE.png [--scene PATH] [--frames N] [--size WxH] [--autopilot]\n"
    "                 [--data-dir DIR] [--seed S] [--assets DIR]\n"
    "\n"
    "Runs N fixed steps of 1/60 s like 'gale sim', draws the last frame offscreen and writes\n"
    "it as a PNG. Needs no display (SDL's offscreen driver is used when none is set).\n"
    "  --out FILE.png  where to write the picture (required)\n"
    "  --frames N      number of frames to run before the picture (default 60)\n"
    "  --size WxH      picture size in pixels (default 540x960)\n"
    "  --scene PATH    scene file to start with (default: the first scene of assets/build.json)\n"
    "  --autopilot     play as 'gale sim --autopilot' does, so the picture shows a game in progress\n"
    "  --data-dir DIR  where the save and the log live (default: the per-user data directory)\n"
    "  --seed S        random seed (default 1)\n"
    "  --assets DIR    assets directory (default: the one the game was built with)\n";

namespace {

constexpr long long kDefaultFrames = 60;

std::string CheckedOutPath(const std::string& out) {
  const std::filesystem::path path(out);
  if (path.extension() != ".png") throw UsageError("option '--out' needs a file name ending in .png, got '" + out + "'");
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  if (!std::filesystem::is_directory(dir))
    throw UsageError("the directory of '--out " + out + "' does not exist");
  return out;
}

}  // namespace

int RunShot(const std::vector<std::string>& args) {
  auto specs = RunOptionSpecs();
  specs.push_back({"out"});
  specs.push_back({"frames"});
  specs.push_back({"size"});
  specs.push_back({"autopilot", false});
  const CommandLine cl(args, specs);
  if (cl.Has("help")) {
    std::cout << kShotHelp;
    return 0;
  }
  if (!cl.Has("out")) throw UsageError("--out FILE.png is required");
  const std::string out = CheckedOutPath(*cl.Get("out"));
  const glm::ivec2 size = cl.Has("size") ? ParseWindowSize(*cl.Get("size")) : glm::ivec2(540, 960);
  HeadlessOptions options = ReadRunOptions(cl);
  options.frames = cl.Has("frames") ? *cl.GetInt("frames", 1, 1'000'000) : kDefaultFrames;
  options.autopilot = cl.Has("autopilot");

  engine::Window::UseOffscreenDriverWithoutDisplay();
  engine::WindowOptions windowOptions;
  windowOptions.title = "Gale Island (shot)";
  windowOptions.size = size;
  windowOptions.visible = false;
  windowOptions.resizable = false;
  windowOptions.vsync = false;
  std::string error;
  const auto window = engine::Window::Open(windowOptions, &error);
  if (window == nullptr) {
    std::cerr << "gale shot: no OpenGL context: " << error << "\n";
    return 1;
  }
  const auto target = engine::OffscreenTarget::Create(size);
  if (target == nullptr) {
    std::cerr << "gale shot: the GL implementation refuses an offscreen framebuffer\n";
    return 1;
  }
  engine::Screen::SetSizeForPlatform(size);

  bool written = false;
  options.onSceneLoaded = [](engine::Engine& engine) {
    // Only the last frame is looked at: the steps before it need not draw.
    engine.Service<engine::RenderService>().SetDrawEachFrame(false);
  };
  options.onFinished = [&](engine::Engine& engine, nlohmann::json& report) {
    target->Bind();
    if (!engine.Service<engine::RenderService>().RenderFrame(size)) {
      error = "the renderer could not draw (see the log)";
      return;
    }
    // The HUD goes over the world, as in the window.
    engine.Service<engine::ui::UiRenderer>().RenderFrame(size);
    written = engine::Screenshot::WritePng(target->Read(), out, &error);
    report["shot"] = {{"file", out}, {"width", size.x}, {"height", size.y}};
  };
  RunHeadless(options);
  if (!written) {
    std::cerr << "gale shot: " << error << "\n";
    return 1;
  }
  std::cout << "gale shot: wrote " << out << " (" << size.x << "x" << size.y << ", after " << options.frames
            << " frames)\n";
  return 0;
}

}  // namespace app
