// Test fixture for UI tests: a fresh engine, a screen of a chosen size (put back to the
// default afterwards) and a canvas scaled from the portrait reference resolution, plus
// helpers that build rect-transform elements in code.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui_test {

struct Layout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};
};

class UiTest : public testing_support::EngineTest {
 protected:
  // 540 × 960 is half the reference resolution: one canvas unit is half a pixel.
  explicit UiTest(glm::ivec2 screen = {540, 960}) {
    engine::Screen::SetSizeForPlatform(screen);
    engine::GameObject& go = engine::GameObject::Create("Canvas");
    go.AddComponent<engine::ui::CanvasScaler>();
    canvas = &go.AddComponent<engine::ui::Canvas>();
    canvas->FitToScreen();
  }
  ~UiTest() override { engine::Screen::SetSizeForPlatform({engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight}); }

  engine::ui::RectTransform& Element(const std::string& name, const Layout& l, engine::GameObject* parent = nullptr) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetParent(&(parent != nullptr ? *parent : canvas->GetGameObject()).GetTransform(), false);
    auto& rt = engine::ui::RectTransform::Ensure(go);
    rt.SetAnchors(l.anchorMin, l.anchorMax);
    rt.SetPivot(l.pivot);
    rt.SetSizeDelta(l.sizeDelta);
    rt.SetAnchoredPosition(l.anchoredPosition);
    return rt;
  }
  // A plain image: the usual raycast target.
  engine::ui::Image& ImageElement(const std::string& name, const Layout& l, engine::GameObject* parent = nullptr) {
    return Element(name, l, parent).GetGameObject().AddComponent<engine::ui::Image>();
  }
  engine::ui::EventSystem& Events() { return engine::ui::EventSystem::Current(); }
  static engine::GameObject& Go(engine::Component& c) { return c.GetGameObject(); }

  engine::ui::Canvas* canvas = nullptr;
};

}  // namespace ui_test
