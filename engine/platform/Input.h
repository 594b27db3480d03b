// The player's input as the engine sees it: pointers (the mouse and touch fingers alike),
// the keys the game reads, and (through Screen) the screen size. The platform's window loop,
// a test or a headless driver queues events here; they are delivered in the frame's input
// phase, so every component sees the same state for the whole frame. Read by the on-screen
// joystick, the UI event system and anything that needs the arrow keys.
//
// Conventions shared with Camera::WorldToScreenPoint and the UI:
//   - positions are in pixels of Screen::Size(), origin at the BOTTOM-LEFT corner, y up;
//   - the mouse (left button) is pointer 0; touch fingers get ids from 1 up, an id stays
//     the same from the finger's Down to its Up and may be reused afterwards;
//   - a pointer exists between its Down and its Up; Move events come only while it is down;
//   - a Down is always followed by exactly one Up (focus loss and window close lift every
//     pointer), so listeners never see a pointer stuck down.
//
// Usage:
//   auto& input = engine::Engine::Get().Service<engine::Input>();
//   input.pointerEvent.Add(...);                 // or read FramePointerEvents() each Update
//   glm::vec2 move = input.MoveAxis();           // arrows/WASD, length <= 1
//   if (input.GetKeyDown(engine::Key::Escape)) ...
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  int pointerId = 0;
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.0f};  // px, bottom-left origin
};

// A pointer that is down now.
struct Pointer {
  int id = 0;
  glm::vec2 position{0.0f};       // px, where it is now
  glm::vec2 pressPosition{0.0f};  // px, where it went down
};

enum class Key { Left, Right, Up, Down, W, A, S, D, Escape, Space, Enter, Q, E, Tab, Count };

class Input final : public EngineService {
 public:
  static constexpr int kMousePointerId = 0;
  static constexpr int kFirstTouchPointerId = 1;

  // Raised in the input phase for each pointer event, in arrival order.
  Event<const PointerEvent&> pointerEvent;

  // Pointers
  // This frame's pointer events, in arrival order.
  const std::vector<PointerEvent>& FramePointerEvents() const { return frameEvents_; }
  // Pointers down now, in the order they went down.
  const std::vector<Pointer>& Pointers() const { return pointers_; }
  const Pointer* FindPointer(int id) const;

  // Keys
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }  // went down this frame
  bool GetKeyUp(Key key) const { return released_[Index(key)]; }   // went up this frame
  // Arrows and WASD as one vector: x to the right, y up/forward; length 0–1.
  glm::vec2 MoveAxis() const;

  // Feeding: the platform, tests and headless drivers. Delivered in the next input phase.
  // A Move or Up of a pointer that is not down, or a second Down of one that is, is dropped.
  void QueuePointer(const PointerEvent& event) { queuedPointers_.push_back(event); }
  void QueueKey(Key key, bool down) { queuedKeys_.push_back({key, down}); }
  // Queues an Up for every pointer that is down (or about to be), and releases every key.
  void QueueReleaseAll();

  // Engine only
  void OnInput() override;

 private:
  struct KeyChange {
    Key key;
    bool down;
  };
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  void Deliver(const PointerEvent& event);
  bool IsDownAfterQueue(int id) const;

  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> pressed_{};
  std::array<bool, kKeyCount> released_{};
  std::vector<Pointer> pointers_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<PointerEvent> queuedPointers_;
  std::vector<KeyChange> queuedKeys_;
};

}  // namespace engine
