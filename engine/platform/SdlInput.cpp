/*
 * Translates one SDL event at a time: input is queued on the given Input, while window changes
 * come back as a signal for the caller to act on. Mouse positions are scaled from window units and
 * finger positions from SDL's 0 to 1 range, using the sizes last given to SetSizes. The finger map
 * holds a finger from its down to its up and decides which later finger events are passed on.
 */
#include "engine/platform/SdlInput.h"

#include <SDL2/SDL_touch.h>

namespace engine {

void SdlInput::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // At least one in each direction, since FromWindow divides by it.
  windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
  drawableSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

glm::vec2 SdlInput::FromWindow(float x, float y) const {
  const glm::vec2 scale = drawableSize_ / windowSize_;
  // With a 400x800 window of 800x1600 pixels, the point (10, 20) gives (20, 1560).
  return {x * scale.x, drawableSize_.y - y * scale.y};
}

glm::vec2 SdlInput::FromNormalized(float x, float y) const {
  // The flip comes before the scaling: (0.25, 0.25) on 800x1600 pixels gives (200, 1200).
  return {x * drawableSize_.x, (1.0f - y) * drawableSize_.y};
}

int SdlInput::FingerPointer(std::int64_t finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  auto taken = [&](int id) {
    for (const auto& [sdlId, pointerId] : fingers_)
      if (pointerId == id) return true;
    return false;
  };
  // Ids are reused from the bottom, so they stay small whatever SDL's finger ids are.
  int id = Input::kFirstTouchPointerId;
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

// Leaves key untouched when it returns false, so the result must be checked before key is read.
// Keycodes follow the keyboard layout, so Key::W is the key that types w, wherever it sits.
bool SdlInput::MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_w: key = Key::W; return true;
    case SDLK_a: key = Key::A; return true;
    case SDLK_s: key = Key::S; return true;
    case SDLK_d: key = Key::D; return true;
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_RETURN: key = Key::Enter; return true;
    case SDLK_q: key = Key::Q; return true;
    case SDLK_e: key = Key::E; return true;
    case SDLK_TAB: key = Key::Tab; return true;
    default: return false;
  }
}

WindowSignal SdlInput::Translate(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowSignal::Quit;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return WindowSignal::Quit;
        case SDL_WINDOWEVENT_FOCUS_LOST: return WindowSignal::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowSignal::FocusGained;
        // Only a signal: positions are still converted with the old sizes until SetSizes is
        // called.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowSignal::Resized;
        default: return WindowSignal::None;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as synthetic mouse events: the finger events carry them already.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return WindowSignal::None;
      input.QueuePointer({Input::kMousePointerId,
                          event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                          FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      return WindowSignal::None;
    case SDL_MOUSEMOTION:
      // Motion without the left button is hovering, and no pointer exists then to be moved.
      if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0)
        return WindowSignal::None;
      input.QueuePointer({Input::kMousePointerId, PointerPhase::Move,
                          FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      return WindowSignal::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = event.type == SDL_FINGERDOWN;
      const int id = FingerPointer(event.tfinger.fingerId, down);
      // A motion or up of a finger not in the map, as after ForgetFingers, is dropped.
      if (id < 0) return WindowSignal::None;
      const PointerPhase phase =
          down ? PointerPhase::Down : (event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
      input.QueuePointer({id, phase, FromNormalized(event.tfinger.x, event.tfinger.y)});
      // Erased once the Up is queued, so a later finger may take the id with its Down behind this
      // Up.
      if (phase == PointerPhase::Up) fingers_.erase(event.tfinger.fingerId);
      return WindowSignal::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key;
      // Repeats are dropped first, and key is read only after MapKey has set it.
      if (event.key.repeat != 0 || !MapKey(event.key.keysym.sym, key)) return WindowSignal::None;
      input.QueueKey(key, event.type == SDL_KEYDOWN);
      return WindowSignal::None;
    }
    default:
      return WindowSignal::None;
  }
}

}  // namespace engine
