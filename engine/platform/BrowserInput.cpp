/*
 * Queues pointer and key events on an Input, scaling positions by the sizes last given to
 * SetSizes. A map ties a browser touch to its pointer id from Down to Up, and a flag lets mouse
 * moves and releases through only after a press. Listeners hear nothing from here, since the Input
 * delivers its queue later.
 */
#include "engine/platform/BrowserInput.h"

#include <array>
#include <utility>

#include <glm/common.hpp>

namespace engine {

void BrowserInput::SetSizes(glm::vec2 cssSize, glm::ivec2 drawableSize) {
  drawableSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
  // The CSS size is raised to at least one, so an unsized canvas cannot divide by zero.
  scale_ = drawableSize_ / glm::max(cssSize, glm::vec2(1.0f));
}

// For a 400x800 canvas backed by 800x1600 pixels, css (10, 20) becomes (20, 1560).
glm::vec2 BrowserInput::ToPixels(glm::vec2 css) const { return {css.x * scale_.x, drawableSize_.y - css.y * scale_.y}; }

int BrowserInput::TouchPointer(long identifier, bool allocate) {
  if (auto it = touches_.find(identifier); it != touches_.end()) return it->second;
  if (!allocate) return -1;
  auto taken = [&](int id) {
    for (const auto& [browserId, pointerId] : touches_)
      if (pointerId == id) return true;
    return false;
  };
  // The lowest free id is taken: with 1 and 2 held and 1 lifted, the next touch gets 1.
  int id = Input::kFirstTouchPointerId;
  while (taken(id)) ++id;
  touches_[identifier] = id;
  return id;
}

void BrowserInput::Touch(long identifier, PointerPhase phase, glm::vec2 css, Input& input) {
  const int id = TouchPointer(identifier, phase == PointerPhase::Down);
  if (id < 0) return;
  input.QueuePointer({id, phase, ToPixels(css)});
  if (phase == PointerPhase::Up) touches_.erase(identifier);
}

void BrowserInput::Mouse(PointerPhase phase, glm::vec2 css, Input& input) {
  if (phase == PointerPhase::Move && !mouseDown_) return;
  if (phase == PointerPhase::Down && mouseDown_) return;
  if (phase == PointerPhase::Up && !mouseDown_) return;
  mouseDown_ = phase != PointerPhase::Up;
  input.QueuePointer({Input::kMousePointerId, phase, ToPixels(css)});
}

bool BrowserInput::KeyEvent(std::string_view code, bool down, bool repeat, Input& input) {
  static constexpr std::array<std::pair<std::string_view, Key>, 14> kKeys{{
      {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
      {"KeyW", Key::W}, {"KeyA", Key::A}, {"KeyS", Key::S}, {"KeyD", Key::D},
      {"Escape", Key::Escape}, {"Space", Key::Space}, {"Enter", Key::Enter}, {"KeyQ", Key::Q},
      {"KeyE", Key::E}, {"Tab", Key::Tab},
  }};
  for (const auto& [name, key] : kKeys) {
    if (name != code) continue;
    // An auto-repeat queues nothing but still counts as handled, so the answer stays the same
    // while a key is held.
    if (!repeat) input.QueueKey(key, down);
    return true;
  }
  return false;
}

void BrowserInput::Forget() {
  touches_.clear();
  mouseDown_ = false;
}

}  // namespace engine
