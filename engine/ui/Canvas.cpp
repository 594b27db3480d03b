/*
 * Keeps a list of enabled canvases and derives from it which are roots, in what order they draw
 * and which graphics they hold. Enabling a canvas adds it to the list and fits it at once;
 * FitAllToScreen later refits the roots and restores authored positions below them. Root status is
 * looked up through the parents on each query, so moving or disabling a canvas needs no
 * bookkeeping.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

GALE_REGISTER_TYPE(engine::ui::Canvas);

namespace engine::ui {
namespace {

void CollectIn(const GameObject& go, std::vector<Graphic*>& out) {
  // An inactive object ends the walk for its whole branch. A disabled graphic is only skipped
  // itself, and its children are still visited.
  if (!go.ActiveInHierarchy()) return;
  for (const auto& c : go.Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->IsActiveAndEnabled()) out.push_back(g);
  for (Transform* child : go.GetTransform().Children()) CollectIn(child->GetGameObject(), out);
}

// Pre-order, so every parent has its authored position back before its children.
void FlushSubtree(const GameObject& go) {
  // Unlike CollectIn, this walk does not test for active objects, so it reaches hidden windows
  // too.
  if (const auto* rt = go.GetComponent<RectTransform>()) rt->ApplyOwnAuthoredPosition();
  for (Transform* child : go.GetTransform().Children()) FlushSubtree(child->GetGameObject());
}

}  // namespace

std::vector<Canvas*>& Canvas::Enabled() {
  static std::vector<Canvas*> enabled;
  return enabled;
}

void Canvas::Awake() {
  Engine::Get().Service<EventSystem>();
  Engine::Get().Service<UiRenderer>();
}

void Canvas::OnEnable() {
  Enabled().push_back(this);
  FitToScreen();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

float Canvas::ScaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->Enabled()) return 1.0f;
  return scaler->ScaleFactor(glm::vec2(Screen::Size()));
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
    if (const auto* c = t->GetGameObject().GetComponent<Canvas>(); c != nullptr && c->IsActiveAndEnabled())
      return false;
  return true;
}

void Canvas::FitToScreen() {
  if (!IsRootCanvas()) return;
  const glm::vec2 screen(Screen::Size());
  const float scale = ScaleFactor();
  RectTransform& rt = RectTransform::Ensure(GetGameObject());
  rt.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt.SetPivot(glm::vec2(0.5f));
  // With both anchors at one point the size delta is the full size. A 1080 x 1920 screen at scale
  // 2 gives 540 x 960 units, and the centred pivot goes to pixel (540, 960).
  rt.SetSizeDelta(screen / scale);
  // Screen-space overlay: one canvas unit is `scale` pixels and the centre is the screen's.
  Transform& t = GetTransform();
  const glm::vec3 scale3(scale, scale, 1.0f);
  // Written only on a difference, here and below, so an unchanged screen does not touch the
  // transform.
  if (t.LocalScale() != scale3) t.SetLocalScale(scale3);
  if (t.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const glm::vec3 centre(screen * 0.5f, 0.0f);
  if (t.Position() != centre) t.SetPosition(centre);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { CollectIn(GetGameObject(), out); }

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Enabled())
    if (c->IsRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (const Canvas* c : RootCanvasesInDrawOrder()) c->CollectGraphics(out);
  return out;
}

void Canvas::FitAllToScreen() {
  // Runs every frame: the list keeps its storage from one frame to the next.
  static std::vector<Canvas*> roots;
  roots.clear();
  for (Canvas* c : Enabled()) {
    if (!c->IsRootCanvas()) continue;
    // A stable insertion: canvases are few, and a library stable sort may allocate.
    auto at = roots.end();
    while (at != roots.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
    // Only a strictly higher order is stepped over, so ties keep the order of enabling: adding a
    // second 0 to orders 0, 5 gives 0, 0, 5.
    roots.insert(at, c);
  }
  for (Canvas* c : roots) {
    c->FitToScreen();
    FlushSubtree(c->GetGameObject());
  }
}

}  // namespace engine::ui
