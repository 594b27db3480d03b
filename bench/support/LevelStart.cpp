/*
 * Gives a benchmark its own save directory and brings the first level into play. A ScratchData
 * should exist before the engine loads anything, since it redirects the data directory for the
 * whole process. Each start-up step reports failure by skipping the benchmark and returning false.
 */
#include "support/LevelStart.h"

#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "save/GameSaver.h"
#include "support/Buttons.h"

namespace bench {

namespace {
constexpr float kStep = 1.0f / 60.0f;
}

ScratchData::ScratchData(const std::string& name)
    : dir_(std::filesystem::temp_directory_path() / ("gale-bench-" + name + "-" + std::to_string(::getpid()))) {
  // The process id in the path keeps simultaneous runs apart; whatever an earlier process left
  // under the same name is cleared before use.
  engine::Log::SetConsole(false);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  engine::DataDirectory::SetOverride(dir_);
  GameSaver::Unload();
}

ScratchData::~ScratchData() {
  GameSaver::Unload();
  engine::DataDirectory::SetOverride({});
  // With an error code a failed removal is ignored; an exception leaving a destructor would end
  // the program.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

bool LoadStartScene(engine::Engine& engine, benchmark::State& state) {
  auto& scenes = engine.Service<engine::SceneManager>();
  if (scenes.LoadScene(scenes.BuildList().front())) return true;
  state.SkipWithError("the start scene did not load");
  return false;
}

bool PressStart(benchmark::State& state, const std::function<void()>& frame, int before, int after) {
  for (int i = 0; i < before; ++i) frame();
  engine::GameObject* start = FindButtonObject("StartGameButton");
  if (start == nullptr) {
    state.SkipWithError("no start button in the first level");
    return false;
  }
  engine::ui::EventSystem::Current().Click(*start);
  for (int i = 0; i < after; ++i) frame();
  return true;
}

bool StartFirstLevel(engine::Engine& engine, benchmark::State& state, int settleFrames) {
  // A failed load stops here, before any frame runs. The 120 frames give the start window two
  // simulated seconds to open.
  return LoadStartScene(engine, state) && PressStart(state, [&engine] { engine.Step(kStep); }, 120, settleFrames);
}

}  // namespace bench
