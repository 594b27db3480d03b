// libFuzzer target: any bytes as a scene file, run as `gale sim --scene FILE --frames 3` runs
// it (the app's own headless run, with the real assets for the prefabs and configuration
// the scene names). The run either refuses the file the way gale reports a bad scene, or
// loads it and steps its frames (a component failing on the scene's data is reported the
// same way); a crash, a hang, a sanitizer report or any other exception (which gale would
// report as an internal error) is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "CommandLine.h"
#include "HeadlessRun.h"
#include "engine/core/ComponentException.h"
#include "engine/core/Log.h"
#include "engine/scene/LoadContext.h"
#include "save/GameSaver.h"

namespace {

namespace fs = std::filesystem;

fs::path g_dir;

void ForgetTheRun() {
  // gale starts each run in a fresh process: drop what the save package keeps between runs.
  GameSaver::Unload();
  GameSaver::ForgetSettings();
  std::error_code ec;
  fs::remove_all(g_dir / "data", ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = fs::temp_directory_path() / ("gale-fuzz-scene-" + std::to_string(::getpid()));
  fs::create_directories(g_dir);
  engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path scene = g_dir / "input.scene.json";
  std::ofstream(scene, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  app::HeadlessOptions options;
  options.frames = 3;
  options.scene = scene.string();
  options.dataDir = (g_dir / "data").string();
  try {
    app::RunHeadless(options);
  } catch (const app::UsageException&) {
    // Refused: gale prints the line and exits with 2.
  } catch (const engine::LoadException&) {
    // Refused as well (gale's main treats it as it treats a usage error).
  } catch (const engine::ComponentException&) {
    // Loaded, but a component failed on the scene's data: gale names it and exits with 2.
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gale sim would end in an internal error: %s\n", e.what());
    std::abort();
  }
  ForgetTheRun();
  return 0;
}
