// What the level benchmarks share: a scratch data directory for the save (made fresh, and
// removed with the save unloaded when the run ends), and the first level started as a
// player starts it, from the start scene by the start window's button.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace bench {

class ScratchData {
 public:
  explicit ScratchData(const std::string& name);
  ~ScratchData();
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;

 private:
  std::filesystem::path dir_;
};

// Loads the build list's start scene; false, with the benchmark skipped, when it does not.
bool LoadStartScene(engine::Engine& engine, benchmark::State& state);

// Runs `before` frames, clicks the start window's button and runs `after` frames, each
// through `frame`; false, with the benchmark skipped, when there is no button.
bool PressStart(benchmark::State& state, const std::function<void()>& frame, int before, int after);

// Both of the above with plain fixed steps: the level in play with its game window open.
bool StartFirstLevel(engine::Engine& engine, benchmark::State& state, int settleFrames = 120);

}  // namespace bench
