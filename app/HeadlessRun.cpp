/*
 * Runs the game without a player and returns a JSON report. RunHeadless prepares the data
 * directory, log and random seed, builds an engine, loads one scene, creates the services and then
 * steps frames, either in its own loop or through the caller's runFrames. The order of the setup
 * matters, since later steps use what earlier ones made.
 */
#include "HeadlessRun.h"

#include <filesystem>

#include "CommandLine.h"
#include "GameReport.h"
#include "ProfileReport.h"
#include "StandaloneScene.h"
#include "engine/audio/Mixer.h"
#include "engine/render/ParticleCounts.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Haptics.h"
#include "engine/render/RenderService.h"
#include "engine/platform/RunReport.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/GameAudio.h"
#include "game/effects/GameEffects.h"
#include "tools/autopilot/Autopilot.h"

namespace app {
namespace fs = std::filesystem;

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

std::string ScenePathFor(const std::string& given, const engine::AssetDatabase& assets) {
  // A path that exists from the working directory wins; otherwise it is under the assets.
  std::error_code ec;
  if (fs::exists(given, ec)) return fs::absolute(given, ec).lexically_normal().string();
  // exists() clears ec for a path that is merely missing, so an error here means the path could
  // not be examined.
  if (ec) throw UsageException("scene file '" + given + "' cannot be reached: " + ec.message());
  if (fs::exists(assets.Root() / given, ec) || fs::exists(assets.Resolve(given), ec)) return given;
  throw UsageException("scene file '" + given + "' does not exist");
}

}  // namespace

nlohmann::json RunHeadless(const HeadlessOptions& options) {
  if (options.dataDir) engine::DataDirectory::SetOverride(*options.dataDir);
  std::error_code ec;
  // The directory has to exist before the log file is opened in it; one that already exists is no
  // error.
  fs::create_directories(engine::DataDirectory::Path(), ec);
  if (ec) throw UsageException("cannot create the data directory '" + engine::DataDirectory::Path().string() + "'");
  // The counts are shared by the whole process, so messages from an engine used earlier must not
  // show up in this report.
  engine::Log::ResetCounts();
  engine::Log::SetFile((engine::DataDirectory::Path() / "gale.log").string());
  // Seeded before the scene loads, so numbers drawn from this generator while loading are
  // repeatable too.
  engine::Random::Global().Seed(options.seed);

  engine::Engine engine;
  auto& assets = engine.Service<engine::AssetDatabase>();
  if (options.assetsDir) {
    RequireDirectory(*options.assetsDir, "assets directory");
    assets.SetRoot(*options.assetsDir);
  }
  // Where a window or a shot draws, programs linked by an earlier run are taken again.
  if (engine::RenderService::HasGlContext())
    engine.Service<engine::RenderService>().SetProgramCacheDir(engine::DataDirectory::Path() / "shader-cache");
  auto& scenes = engine.Service<engine::SceneManager>();
  std::string scenePath;
  if (options.scene) {
    scenePath = ScenePathFor(*options.scene, assets);
    StandaloneScene::Prepare(scenePath);
  } else {
    if (scenes.BuildList().empty()) throw UsageException("the build list (assets/build.json) names no scene");
    scenePath = scenes.BuildList().front();
  }
  std::string error;
  if (!scenes.LoadScene(scenePath, &error)) throw UsageException(error);
  std::string audioError;
  // A missing audio device only logs a warning; the run goes on.
  if (!engine.Service<engine::audio::Mixer>().OpenDevice(!options.realDevices, &audioError))
    engine::Log::Warning("no sound: the audio device does not open ({})", audioError);
  if (options.realDevices) engine.Service<engine::Haptics>().Enable();
  engine.Service<GameAudio>();
  engine.Service<engine::ParticleCounts>();
  engine.Service<GameEffects>();
  // Created after the scene is loaded, so its constructor finds the first objectives, and declared
  // after the engine, so it is destroyed first: its destructor still uses the engine.
  GameReport game(engine);
  // Has to precede onSceneLoaded, where a caller may configure the autopilot.
  if (options.autopilot) engine.Service<Autopilot>();

  if (options.onSceneLoaded) options.onSceneLoaded(engine);
  ActionRunner actions(options.actions);
  std::optional<engine::FrameProfiler> profiler;
  if (options.profile) profiler.emplace().Start();
  long long frames = options.frames;
  // runFrames replaces the loop below entirely, so neither the actions nor beforeFrame run with
  // it, and the number it returns goes into the report.
  if (options.runFrames) {
    frames = options.runFrames(engine);
  } else {
    for (long long i = 0; i < options.frames; ++i) {
      if (!actions.Empty()) {
        // An action may replace the scene, and a win in it would go unseen if it were not noted
        // first.
        game.Sample();
        actions.BeforeFrame(i);
      }
      if (options.beforeFrame) options.beforeFrame(engine, i);
      engine.Step(kFixedStep);
    }
  }

  nlohmann::json report;
  if (profiler) {
    // Stopped before the report is built, so that work is not measured.
    profiler->Stop();
    report["profile"] = ProfileReport(*profiler);
  }
  game.Fill(report);
  if (!actions.Empty()) report["actions"] = actions.Report();
  // Runs before the keys below are written, so they replace values the callback stores under the
  // same names, and messages it logs are still counted.
  if (options.onFinished) options.onFinished(engine, report);
  report["frames"] = frames;
  // Follows from the fixed step: 600 frames are 10 seconds, however long the run really took.
  report["sim_seconds"] = static_cast<double>(frames) / 60.0;
  report["scene"] = engine.ActiveScene() != nullptr ? engine.ActiveScene()->Path() : "";
  report["log"] = {{"info", engine::Log::Count(engine::LogLevel::Info)},
                   {"warning", engine::Log::Count(engine::LogLevel::Warning)},
                   {"error", engine::Log::Count(engine::LogLevel::Error)}};
  report["errors"] = engine::Log::FirstErrors();
  engine::RunReport::Fill(report);
  return report;
}

}  // namespace app
