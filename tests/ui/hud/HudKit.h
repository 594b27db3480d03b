// A tiny world-linked HUD built in code for the HUD, tornado and zone tests: a camera that
// looks down at the origin, a screen-space canvas with the controller (made the one in use)
// and the three indicator templates (bar, lock badge, capacity counter) in the templates
// scene. Built inside a running engine.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tween/ChangeScaleTween.h"
#include "ui/hud/GamescreenUIController.h"
#include "ui/hud/Lock.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/UICapacity.h"
#include "ui/hud/UITweenComponentActivateable.h"

namespace hudtest {

using ToolsAndMechanics::UI::GamescreenUIController;
using ToolsAndMechanics::UI::Lock;
using ToolsAndMechanics::UI::ProgressBar;
using ToolsAndMechanics::UI::ScreenToWorldLinkable;
using ToolsAndMechanics::UI::UICapacity;
using ToolsAndMechanics::UI::UITweenComponentActivateable;

constexpr float kCapacityShowSeconds = 0.25f;  // the counter's scale tween, each way

struct HudKit {
  engine::Camera* camera = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  GamescreenUIController* controller = nullptr;
  engine::GameObject* barTemplate = nullptr;
  engine::GameObject* lockTemplate = nullptr;
  engine::GameObject* capacityTemplate = nullptr;

  HudKit() {
    BuildCamera();
    BuildCanvas();
    barTemplate = &BarTemplate();
    lockTemplate = &LockTemplate();
    capacityTemplate = &CapacityTemplate();
    controller->templateProgressBar = barTemplate;
    controller->templateLock = lockTemplate;
    controller->Init();
  }

  // 20 m up and 20 m back, looking at the origin.
  void BuildCamera() {
    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.SetTag(engine::Camera::kMainCameraTag);
    go.GetTransform().SetPosition({0.0f, 20.0f, -20.0f});
    go.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    camera = &go.AddComponent<engine::Camera>();
  }

  void BuildCanvas() {
    engine::GameObject& go = engine::GameObject::Create("HUD");
    go.AddComponent<engine::ui::CanvasScaler>();
    canvas = &go.AddComponent<engine::ui::Canvas>();
    canvas->FitToScreen();
    engine::GameObject& holder = engine::GameObject::Create("Indicators");
    holder.GetTransform().SetParent(&go.GetTransform(), false);
    engine::ui::RectTransform::Ensure(holder);
    controller = &holder.AddComponent<GamescreenUIController>();
  }

  static engine::GameObject& Template(const std::string& name) {
    engine::GameObject& go = engine::GameObject::CreateIn(engine::Engine::Get().TemplatesScene(), name);
    engine::ui::RectTransform::Ensure(go).SetSizeDelta({200.0f, 40.0f});
    return go;
  }
  static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& go = engine::GameObject::CreateIn(*parent.GetScene(), name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    engine::ui::RectTransform::Ensure(go);
    return go;
  }

  // A bar whose slider sits on a child, found by the bar itself.
  static engine::GameObject& BarTemplate() {
    engine::GameObject& go = Template("Bar");
    go.AddComponent<ProgressBar>();
    Child(go, "Slider").AddComponent<engine::ui::Slider>();
    return go;
  }
  static engine::GameObject& LockTemplate() {
    engine::GameObject& go = Template("Lock");
    go.AddComponent<Lock>();
    Child(go, "Label").AddComponent<engine::ui::Text>();
    return go;
  }
  // Shown by a scale pop when enabled and hidden by the same tween backwards; its root
  // follows its own show/hide, not the tornado's visibility.
  static engine::GameObject& CapacityTemplate() {
    engine::GameObject& go = Template("Capacity");
    auto& counter = go.AddComponent<UICapacity>();
    counter.isStateLinked = false;
    auto& pop = go.AddComponent<TweenComponents::ChangeScaleTween>();
    pop.StartScale = glm::vec3(0.0f);
    pop.FinishScale = glm::vec3(1.0f);
    pop.OverrideValueOnAwake = true;
    pop.SetDuration(kCapacityShowSeconds);
    pop.SetEaseType(engine::Ease::Linear);
    pop.SetExecuteOnEnable(true);
    counter._activateable = &go.AddComponent<UITweenComponentActivateable>();
    counter.textField = &Child(go, "Label").AddComponent<engine::ui::Text>();
    return go;
  }

  // Where the camera shows a world point, in screen pixels.
  glm::vec3 ScreenOf(const glm::vec3& world) const { return camera->WorldToScreenPoint(world); }
};

}  // namespace hudtest
