// One headless run of the game: sets up the data directory, the log and the random seed,
// loads the start scene of the build list (or a given scene) and steps fixed frames.
// Used by `gale sim`, by `gale shot` (through the hooks) and by `gale play` (its window loop
// replaces the fixed steps; without a display it runs headless as it is).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimActions.h"

#include "GameReport.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameProfiler.h"

namespace app {

struct HeadlessOptions {
  long long frames = 600;
  std::optional<std::string> scene;
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  unsigned seed = 1;
  bool autopilot = false;  // steer the joystick towards what the tornado can take
  bool profile = false;    // time every frame phase and add `profile` to the report
  // The platform's own audio and haptic devices (a window); else the dummy audio driver, unless
  // SDL_AUDIODRIVER names another, and no rumble.
  bool realDevices = false;
  std::vector<SimAction> actions;  // scripted taps, purchases and level changes at given frames

  // Hooks for the commands built on this run; unset ones do nothing.
  std::function<void(engine::Engine&)> onSceneLoaded;  // after the scene loaded, before the first step
  std::function<void(engine::Engine&, long long frame)> beforeFrame;  // before each fixed step (from 0)
  // Runs the frames instead of the fixed steps and returns how many it ran.
  std::function<long long(engine::Engine&)> runFrames;
  // After the last step, before the report is made; may add to the report.
  std::function<void(engine::Engine&, nlohmann::json& report)> onFinished;
};

// The run's state between its setup and its report, for a driver that steps frames itself
// (the browser's frames). The options' frames, runFrames and beforeFrame are not used here.
class GameRun {
 public:
  // Sets up the directories, the log and the seed, and loads the scene; UsageException for a
  // bad scene or a missing file.
  explicit GameRun(const HeadlessOptions& options);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::Engine& Engine() { return engine_; }
  // Before the frame counted `frame` from 0: the scripted actions due then.
  void BeforeFrame(long long frame);
  // The run report after `frames` frames.
  nlohmann::json Report(long long frames);

 private:
  // The directories, the log and the seed are set up before the engine exists.
  struct Prelude {
    explicit Prelude(const HeadlessOptions& options);
  };

  // Held in place, not allocated: a run lays out its memory as the plain fixed-step loop did,
  // which the seeded runs' outcomes depend on.
  HeadlessOptions options_;
  Prelude prelude_;
  engine::Engine engine_;
  std::optional<GameReport> game_;
  std::optional<ActionRunner> actions_;
  std::optional<engine::FrameProfiler> profiler_;
};

// Throws UsageException for a bad scene or a missing file; returns the run report.
nlohmann::json RunHeadless(const HeadlessOptions& options);

}  // namespace app
