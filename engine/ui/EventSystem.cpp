/*
 * Routes pointer events to handlers on UI objects. A press raycasts the graphics from front to
 * back, looks upwards from the hit for a handler of each kind and stores those targets for the
 * pointer. Later moves and the release go to the stored targets, wherever the pointer is by then.
 * Handlers can feed pointers or destroy objects while they run, so targets are held as Refs and
 * the pointer's state is copied or looked up again around calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

template <class H>
bool HasHandler(const GameObject& go) {
  for (const auto& c : go.Components())
    if (dynamic_cast<H*>(c.get()) != nullptr && c->IsActiveAndEnabled()) return true;
  return false;
}

// The nearest object at or above `start` with an enabled handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start == nullptr ? nullptr : &start->GetTransform(); t != nullptr; t = t->Parent())
    if (HasHandler<H>(t->GetGameObject())) return &t->GetGameObject();
  return nullptr;
}

// Calls every enabled handler of kind H on the object. Handlers may destroy or disable
// things, so each is looked up again through its handle before it is called.
template <class H, class Call>
void Execute(const Ref<GameObject>& target, PointerEventData& data, Call call) {
  GameObject* go = target.Get();
  if (go == nullptr || !go->ActiveInHierarchy()) return;
  // The list is gathered before the first call, because a handler may add or remove components and
  // upset a loop over Components().
  std::vector<Ref<Component>> handlers;
  for (const auto& c : go->Components())
    if (dynamic_cast<H*>(c.get()) != nullptr) handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    call(*dynamic_cast<H*>(c), data);
  }
}

// Filters on parents count as well, and a single one that rejects the point is enough to hide the
// graphic from the pointer.
bool PassesFilters(const Graphic& g, const glm::vec2& point) {
  if (!CanvasGroup::Effective(g.GetGameObject()).blocksRaycasts) return false;
  for (const Transform* t = &g.GetTransform(); t != nullptr; t = t->Parent()) {
    for (const auto& c : t->GetGameObject().Components()) {
      const auto* filter = dynamic_cast<const IRaycastFilter*>(c.get());
      if (filter != nullptr && c->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(point)) return false;
    }
  }
  return true;
}

}  // namespace

EventSystem::EventSystem() = default;

EventSystem& EventSystem::Current() { return Engine::Get().Service<EventSystem>(); }

// ---- Raycasts ----

std::vector<Graphic*> EventSystem::RaycastAll(const glm::vec2& screenPoint) const {
  std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
  std::vector<Graphic*> hits;
  // Draw order is back to front, so walking it in reverse puts the front graphic first: A, B, C
  // all under the point give C, B, A, and Raycast picks C. The walk up the parents comes last,
  // after the simpler tests.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    const Graphic& g = **it;
    if (!g.raycastTarget) continue;
    if (!g.GetRectTransform().ContainsScreenPoint(screenPoint)) continue;
    if (!PassesFilters(g, screenPoint)) continue;
    hits.push_back(*it);
  }
  return hits;
}

GameObject* EventSystem::Raycast(const glm::vec2& screenPoint) const {
  const std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : &hits.front()->GetGameObject();
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
  const PointerEventData* p = FindPointer(pointerId);
  return p != nullptr && Raycast(p->position) != nullptr;
}

// ---- Pointers ----

EventSystem::PointerState* EventSystem::FindState(int pointerId) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const PointerState& s) { return s.data.pointerId == pointerId; });
  return it == pointers_.end() ? nullptr : &*it;
}

const PointerEventData* EventSystem::FindPointer(int pointerId) const {
  for (const PointerState& s : pointers_)
    if (s.data.pointerId == pointerId) return &s.data;
  return nullptr;
}

void EventSystem::Process(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down: Down(event); break;
    case PointerPhase::Move: Move(event); break;
    case PointerPhase::Up: Up(event); break;
  }
}

void EventSystem::Down(const PointerEvent& event) {
  // A second press with an id that is still down is ignored, so the first press keeps its targets.
  if (FindState(event.pointerId) != nullptr) return;
  PointerState s;
  s.data.pointerId = event.pointerId;
  s.data.position = event.position;
  s.data.pressPosition = event.position;
  GameObject* hit = Raycast(event.position);
  s.data.pointerCurrentRaycast = hit;
  // Each kind is searched on its own, so a press on a button inside a draggable panel can click
  // the button and drag the panel.
  s.downTarget = FindHandler<IPointerDownHandler>(hit);
  s.upTarget = FindHandler<IPointerUpHandler>(hit);
  s.clickTarget = FindHandler<IPointerClickHandler>(hit);
  s.dragTarget = FindHandler<IDragHandler>(hit);
  // Without a down handler the object that would take the click counts as pressed.
  s.data.pointerPress = IsNotNull(s.downTarget) ? s.downTarget : s.clickTarget;
  // Handlers may feed further pointers; work on a copy and store what they leave.
  PointerEventData data = s.data;
  // Stored before the handlers run, so a release fed from inside OnPointerDown finds its pointer.
  pointers_.push_back(s);
  Execute<IPointerDownHandler>(s.downTarget, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
  // The lookup fails when a handler has already released this pointer; there is then nothing to
  // update.
  if (PointerState* stored = FindState(event.pointerId)) stored->data = data;
}

void EventSystem::Move(const PointerEvent& event) {
  PointerState* s = FindState(event.pointerId);
  if (s == nullptr) return;
  s->data.delta = event.position - s->data.position;
  s->data.position = event.position;
  s->data.pointerCurrentRaycast = Raycast(event.position);
  if (IsNull(s->dragTarget)) return;
  // Copied because a handler that feeds another pointer can make pointers_ reallocate, which would
  // leave s dangling.
  const Ref<GameObject> dragTarget = s->dragTarget;
  PointerEventData data = s->data;
  if (!data.dragging) {
    // The distance is measured from the press, not from the last move. With a threshold of 10,
    // moves to 6 and then 12 start the drag on the second one, which sends OnBeginDrag and OnDrag
    // with a delta of 6.
    if (glm::distance(data.position, data.pressPosition) < dragThreshold) return;
    data.dragging = true;
    if (PointerState* stored = FindState(event.pointerId)) stored->data.dragging = true;
    Execute<IBeginDragHandler>(dragTarget, data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
  }
  Execute<IDragHandler>(dragTarget, data, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::Up(const PointerEvent& event) {
  PointerState* found = FindState(event.pointerId);
  if (found == nullptr) return;
  PointerState s = *found;
  // Removed before any handler runs, so a handler can press again with the same id. The copy above
  // keeps the data and targets alive for the calls below.
  pointers_.erase(pointers_.begin() + (found - pointers_.data()));
  s.data.delta = event.position - s.data.position;
  s.data.position = event.position;
  GameObject* hit = Raycast(event.position);
  s.data.pointerCurrentRaycast = hit;
  PointerEventData& data = s.data;
  Execute<IPointerUpHandler>(s.upTarget, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
  // A click needs the release over the same click handler that the press found.
  const GameObject* clickNow = FindHandler<IPointerClickHandler>(hit);
  if (clickNow != nullptr && s.clickTarget.Get() == clickNow)
    Execute<IPointerClickHandler>(s.clickTarget, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
  // Sent after the up and click calls, and only if the drag passed the threshold. A drag does not
  // cancel the click.
  if (data.dragging)
    Execute<IEndDragHandler>(s.dragTarget, data, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
}

bool EventSystem::Click(GameObject& target) {
  const auto* rt = target.GetComponent<RectTransform>();
  if (rt == nullptr) return false;
  const auto corners = rt->GetWorldCorners();
  const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  const GameObject* hit = Raycast(centre);
  // Decided before the press, since handlers may destroy either object. The press and release are
  // sent even when this is false, so whatever covers the target's centre receives them.
  const bool reached = hit != nullptr && hit->GetTransform().IsChildOf(target.GetTransform());
  PointerDown(kClickPointerId, centre);
  PointerUp(kClickPointerId, centre);
  return reached;
}

// ---- Engine ----

void EventSystem::OnInput() {
  // Comes first so that raycasts in this frame use rectangles that fit the current screen, and
  // runs even when readInput is off.
  Canvas::FitAllToScreen();
  if (!readInput) return;
  Input* input = Engine::Get().FindService<Input>();
  if (input == nullptr) return;
  // Copied: handlers may queue input, which Input keeps for the next frame anyway.
  const std::vector<PointerEvent> events = input->FramePointerEvents();
  for (const PointerEvent& e : events) Process(e);
}

}  // namespace engine::ui
