// Test fixture for drawing: a hidden window through SDL's offscreen driver for its GL
// context (the test is skipped without one), an offscreen target of the picture's size, and
// a fresh engine with a temporary assets root, made after the window and gone before it.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderService.h"
#include "engine/scene/AssetDatabase.h"

namespace testing_support {

struct Rgb {
  int r, g, b;
};

class GlTest : public ::testing::Test {
 protected:
  explicit GlTest(glm::ivec2 size) : size_(size) {}

  void SetUp() override {
    engine::Log::SetConsole(false);
    engine::Window::UseOffscreenDriverWithoutDisplay();
    engine::WindowOptions options;
    options.size = size_;
    options.visible = false;
    options.vsync = false;
    std::string error;
    window_ = engine::Window::Open(options, &error);
    if (window_ == nullptr) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << error;
    target_ = engine::OffscreenTarget::Create(size_);
    if (target_ == nullptr) GTEST_SKIP() << "the GL implementation refuses an offscreen framebuffer";
    engine::Screen::SetSizeForPlatform(size_);
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("gale-gl-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_);
    engine_ = std::make_unique<engine::Engine>();
    engine_->Service<engine::AssetDatabase>().SetRoot(root_);
  }
  void TearDown() override {
    engine_.reset();
    target_.reset();
    window_.reset();
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    engine::Screen::SetSizeForPlatform({engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight});
    engine::Log::SetConsole(true);
  }

  engine::Engine& Engine() { return *engine_; }
  engine::RenderService& Renderer() { return engine_->Service<engine::RenderService>(); }
  glm::ivec2 Size() const { return size_; }
  const std::filesystem::path& Root() const { return root_; }
  // Writes a file under the temporary assets root.
  void WriteAsset(const std::string& path, const std::string& text) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << text;
  }

  // The world alone, drawn now into the target.
  engine::Image Draw() {
    target_->Bind();
    EXPECT_TRUE(Renderer().RenderFrame(size_));
    return target_->Read();
  }
  static Rgb At(const engine::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.size.x) + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
  }
  Rgb Centre(const engine::Image& image) const { return At(image, size_.x / 2, size_.y / 2); }
  // Drops the window and its GL context while the engine lives on.
  void CloseWindow() {
    target_.reset();
    window_.reset();
  }

 private:
  glm::ivec2 size_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::OffscreenTarget> target_;
  std::unique_ptr<engine::Engine> engine_;
  std::filesystem::path root_;
};

}  // namespace testing_support
