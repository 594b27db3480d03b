/*
 * Runs the game in a hidden window and saves its last frame as a PNG. RunShot handles the command
 * line; RunOffscreenShot does the work and also serves `gale play` when it has no window. It
 * steers RunHeadless through three hooks: drawing is turned off once the scene is loaded, turned
 * on again for the last step, and the finished frame is read back while the engine is still there.
 */
#include "ShotCommand.h"

#include <filesystem>
#include <iostream>

#include "CommandLine.h"
#include "HeadlessRun.h"
#include "RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"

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

// One second of play at 1/60 s a step.
constexpr long long kDefaultFrames = 60;

}  // namespace

// The options are a copy, whose onSceneLoaded, beforeFrame and onFinished are overwritten here;
// hooks a caller set in them do not run.
bool RunOffscreenShot(HeadlessOptions options, glm::ivec2 size, const std::string& out, nlohmann::json& report,
                      std::string& error) {
  // The video driver has to be chosen before the window is opened.
  engine::Window::UseOffscreenDriverWithoutDisplay();
  engine::WindowOptions windowOptions;
  windowOptions.title = "Gale Island (shot)";
  windowOptions.size = size;
  windowOptions.visible = false;
  windowOptions.resizable = false;
  windowOptions.vsync = false;
  const auto window = engine::Window::Open(windowOptions, &error);
  if (window == nullptr) {
    error = "no OpenGL context: " + error;
    return false;
  }
  // Set before the scene loads, so the game is laid out at the size of the picture.
  engine::Screen::SetSizeForPlatform(size);

  // Stays false unless WritePng succeeds, and becomes the return value.
  bool written = false;
  options.onSceneLoaded = [](engine::Engine& engine) {
    // Only the last frame is looked at: the steps before it need not draw.
    engine.Service<engine::RenderPipeline>().SetDrawEachFrame(false);
  };
  // Frames count from 0, so with 60 frames the one that draws is 59.
  const long long last = options.frames - 1;
  options.beforeFrame = [last](engine::Engine& engine, long long frame) {
    // The last step draws in its render phase, as every step of the window does.
    if (frame == last) engine.Service<engine::RenderPipeline>().SetDrawEachFrame(true);
  };
  // Captures by reference, which holds because RunHeadless returns before these locals end.
  // Without a drawn frame it sets error and leaves written false; the report is still made.
  options.onFinished = [&](engine::Engine& engine, nlohmann::json& finished) {
    const auto& pipeline = engine.Service<engine::RenderPipeline>();
    if (!pipeline.HasFrame()) {
      error = "the renderer could not draw (see the log)";
      return;
    }
    written = engine::Screenshot::WritePng(pipeline.ReadFrame(), out, &error);
    finished["shot"] = {{"file", out}, {"width", size.x}, {"height", size.y}};
  };
  report = RunHeadless(options);
  return written;
}

int RunShot(const std::vector<std::string>& args) {
  const CommandLine cl(args, RunOptionSpecs({{"out"}, {"frames"}, {"size"}, {"autopilot", false}}));
  if (cl.Has("help")) {
    std::cout << kShotHelp;
    return 0;
  }
  // Checked after help, so `gale shot --help` works without --out.
  if (!cl.Has("out")) throw UsageException("--out FILE.png is required");
  const std::string out = CheckedPngPath(*cl.Get("out"));
  const glm::ivec2 size = cl.Has("size") ? ParseWindowSize(*cl.Get("size")) : glm::ivec2(540, 960);
  HeadlessOptions options = ReadRunOptions(cl);
  options.frames = cl.Has("frames") ? *cl.GetInt("frames", 1, 1'000'000) : kDefaultFrames;
  options.autopilot = cl.Has("autopilot");

  nlohmann::json report;
  std::string error;
  // A failed picture ends with exit code 1 and a message, while a bad command line throws
  // UsageException.
  if (!RunOffscreenShot(options, size, out, report, error)) {
    std::cerr << "gale shot: " << error << "\n";
    return 1;
  }
  std::cout << "gale shot: wrote " << out << " (" << size.x << "x" << size.y << ", after " << options.frames
            << " frames)\n";
  return 0;
}

}  // namespace app
