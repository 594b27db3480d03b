// libFuzzer target: any bytes as the save file Prog/SData.json, read as the game reads it on
// first use (GameSaver::Save()), once as a development build (plain files) and once as a
// release build (scrambled files). Either the record loads, and then it writes and reads
// back unchanged, or the file is kept aside byte for byte as SData.json.corrupt-* and a
// fresh record takes its place. Anything else (a crash, a sanitizer report, an exception,
// a lost file) is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "save/GameSaver.h"

namespace {

namespace fs = std::filesystem;

fs::path g_data;

[[noreturn]] void Finding(const char* what, bool development) {
  std::fprintf(stderr, "save loader (%s build): %s\n", development ? "development" : "release", what);
  std::abort();
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file kept aside by the last read, if any.
std::optional<fs::path> KeptAside(const fs::path& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().rfind("SData.json.corrupt-", 0) == 0) return e.path();
  return std::nullopt;
}

void LoadAs(bool development, const std::string& bytes) {
  const fs::path dir = g_data / "Prog";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::ofstream(dir / "SData.json", std::ios::binary) << bytes;

  GameSaver::Unload();
  GameSaver::ForgetSettings();
  GameSaver::SetDevelopmentBuildOverride(development);
  try {
    const SaveGame loaded = GameSaver::Save();
    if (const auto aside = KeptAside(dir)) {
      if (ReadFile(*aside) != bytes) Finding("the file kept aside differs from the unreadable file", development);
      return;
    }
    // Accepted: what was read must survive a write and a fresh read.
    if (!GameSaver::SaveChanged()) Finding("the loaded record could not be written back", development);
    GameSaver::Unload();
    if (!(GameSaver::Save() == loaded)) Finding("the record read back differs from the one loaded", development);
    if (KeptAside(dir)) Finding("the record it wrote back is unreadable", development);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "exception: %s\n", e.what());
    Finding("an exception escaped the first read of the save", development);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_data = fs::temp_directory_path() / ("gale-fuzz-save-" + std::to_string(::getpid()));
  fs::create_directories(g_data);
  engine::DataDirectory::SetOverride(g_data);
  engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The game's engine: the save settings come from the real GameSaverSettings asset.
  engine::Engine engine;
  for (const bool development : {true, false}) LoadAs(development, bytes);
  GameSaver::Unload();
  GameSaver::ForgetSettings();
  return 0;
}
