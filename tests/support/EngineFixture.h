// Test fixture: a fresh engine per test, a log capture, fixed-step frames and a temporary
// assets directory for files the test writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine::Log::SetConsole(false);
    root_ = std::filesystem::temp_directory_path() /
            ("gale-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(root_);
    engine_ = std::make_unique<engine::Engine>();
    engine_->Service<engine::AssetDatabase>().SetRoot(root_);
  }
  ~EngineTest() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    engine::Log::SetConsole(true);
  }

  engine::Engine& Engine() { return *engine_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step(1.0f / 60.0f);
  }
  // Writes a file under the temporary assets root and returns its relative path.
  std::string Write(const std::string& relative, const std::string& text) {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return relative;
  }
  const std::filesystem::path& Root() const { return root_; }

  engine::LogCapture log;

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
