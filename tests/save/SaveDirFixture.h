// Test fixture for the save package: a fresh temporary data directory per test, the live
// record and cached settings dropped before and after, the log captured.
#pragma once

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "save/GameSaver.h"
#include "save/JsonSaver.h"

namespace save_test {

class SaveDirTest : public ::testing::Test {
 protected:
  SaveDirTest() {
    engine::Log::SetConsole(false);
    dataDir_ = std::filesystem::temp_directory_path() /
               ("gale-save-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::DataDirectory::SetOverride(dataDir_);
    Reset();
  }
  ~SaveDirTest() override {
    Reset();
    engine::DataDirectory::SetOverride({});
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    engine::Log::SetConsole(true);
  }

  // Tests run as a development build (plain files) whatever the build type; those about
  // scrambling ask for a release build.
  static void Reset() {
    GameSaver::Unload();
    GameSaver::SetDevelopmentBuildOverride(true);
    GameSaver::SetEditor(false);
    GameSaver::ForgetSettings();
  }

  std::filesystem::path SaveDir() const { return dataDir_ / "Prog"; }
  std::filesystem::path SavePath() const { return SaveDir() / "SData.json"; }

  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Names of the files directly in dir, sorted.
  static std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dataDir_;
  engine::LogCapture log;

 private:
  static inline int counter_ = 0;
};

// The file form of a record with nothing in it.
inline const char* kFreshRecord =
    R"({"resources":{"reorderableList":{},"reqReferences":null,"isExpanded":false,"_keyValues":[],"_keys":[],)"
    R"("_values":[]},"completedTutorials":[],"settings":{"isSoundOn":true,"isVibrationOn":true},)"
    R"("LevelData":{"LevelIndex":0,"completedObjects":[]}})";

}  // namespace save_test
