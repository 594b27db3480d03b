/*
 * Collects queued key and pointer changes and applies them in OnInput, once per frame. Keys are
 * settled first, so pointer listeners already see the frame's key state. Each pointer event then
 * goes through Deliver, which updates the list of held pointers, records the event and raises it,
 * or drops it if it does not fit the pointer's state.
 */
#include "engine/platform/Input.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

const Pointer* Input::FindPointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

glm::vec2 Input::MoveAxis() const {
  glm::vec2 axis{0.0f};
  if (GetKey(Key::Left) || GetKey(Key::A)) axis.x -= 1.0f;
  if (GetKey(Key::Right) || GetKey(Key::D)) axis.x += 1.0f;
  if (GetKey(Key::Down) || GetKey(Key::S)) axis.y -= 1.0f;
  if (GetKey(Key::Up) || GetKey(Key::W)) axis.y += 1.0f;
  const float length = glm::length(axis);
  // Left and up together give (-1, 1), scaled to about (-0.71, 0.71); the test also keeps a zero
  // axis from being divided.
  return length > 1.0f ? axis / length : axis;
}

// Replays the queue over the delivered state, so a pointer whose Up is already waiting does not
// get a second one.
bool Input::IsDownAfterQueue(int id) const {
  bool down = FindPointer(id) != nullptr;
  for (const PointerEvent& e : queuedPointers_) {
    if (e.pointerId != id) continue;
    if (e.phase == PointerPhase::Down) down = true;
    if (e.phase == PointerPhase::Up) down = false;
  }
  return down;
}

void Input::QueueReleaseAll() {
  std::vector<int> ids;
  for (const Pointer& p : pointers_) ids.push_back(p.id);
  for (const PointerEvent& e : queuedPointers_)
    if (std::find(ids.begin(), ids.end(), e.pointerId) == ids.end()) ids.push_back(e.pointerId);
  for (int id : ids) {
    if (!IsDownAfterQueue(id)) continue;
    glm::vec2 last{0.0f};
    if (const Pointer* p = FindPointer(id)) last = p->position;
    // The newest queued position wins over the delivered one, so the Up happens where the pointer
    // was last seen.
    for (const PointerEvent& e : queuedPointers_)
      if (e.pointerId == id) last = e.position;
    queuedPointers_.push_back({id, PointerPhase::Up, last});
  }
  // Queued behind any waiting presses, so those end released too; keys that are not held ignore
  // it.
  for (std::size_t k = 0; k < kKeyCount; ++k) queuedKeys_.push_back({static_cast<Key>(k), false});
}

void Input::OnInput() {
  pressed_.fill(false);
  released_.fill(false);
  for (const KeyChange& change : queuedKeys_) {
    const std::size_t k = Index(change.key);
    // A change that matches the held state is no edge. Down and up within one frame set both
    // pressed and released, and leave the key not held.
    if (held_[k] == change.down) continue;
    held_[k] = change.down;
    (change.down ? pressed_ : released_)[k] = true;
  }
  queuedKeys_.clear();

  frameEvents_.clear();
  // Listeners may queue more input while they run: that belongs to the next frame.
  std::vector<PointerEvent> arrived;
  arrived.swap(queuedPointers_);
  for (const PointerEvent& e : arrived) Deliver(e);
}

void Input::Deliver(const PointerEvent& event) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == event.pointerId; });
  switch (event.phase) {
    case PointerPhase::Down:
      if (it != pointers_.end()) return;
      pointers_.push_back({event.pointerId, event.position, event.position});
      break;
    case PointerPhase::Move:
      if (it == pointers_.end()) return;
      it->position = event.position;
      break;
    case PointerPhase::Up:
      if (it == pointers_.end()) return;
      pointers_.erase(it);
      break;
  }
  // Reached only by accepted events. The pointer list is already updated, so during an Up
  // listeners no longer find that pointer.
  frameEvents_.push_back(event);
  pointerEvent.Raise(event);
}

}  // namespace engine
