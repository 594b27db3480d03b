// Test helpers for the window manager: window templates built in code (inactive objects
// carrying a Window, optionally animated through an Animator's "IsOpen"), their WindowData
// assets, and a controller on a UI object that wakes once the test has set it up. WindowKit
// mixes into any engine fixture; WindowsTest is the plain one.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/windows/AnimationWindow.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowData.h"
#include "ui/windows/WindowsController.h"

namespace windows_test {

namespace uim = ToolsAndMechanics::UserInterfaceManager;

class WindowKit {
 public:
  // A template whose root carries T (a Window or a subtype), and its asset.
  template <class T = uim::Window>
  uim::WindowData& Data(const std::string& id, bool createAtStart = false, float closeAnimTime = -1.0f) {
    engine::GameObject& root = engine::GameObject::Create(id + "Template");
    root.SetActive(false);
    T& window = root.AddComponent<T>();
    if (closeAnimTime >= 0.0f) {
      root.AddComponent<engine::Animator>().AddParameter("IsOpen");
      root.AddComponent<uim::AnimationWindow>().closeAnimTime = closeAnimTime;
    }
    uim::WindowData& data = assets_.emplace_back();
    data.SetName(id + ".window");
    data._id = id;
    data._windowTemplate = &window;
    data._isCreateAtStart = createAtStart;
    return data;
  }

  // The controller, awake with the given first window and list.
  uim::WindowsController& Controller(uim::WindowData* first, std::vector<uim::WindowData*> known) {
    engine::GameObject& go = engine::GameObject::Create("UI");
    go.SetActive(false);
    auto& controller = go.AddComponent<uim::WindowsController>();
    controller.firstWindowData = first;
    for (uim::WindowData* data : known) controller.windowsData.emplace_back(data);
    go.SetActive(true);
    return controller;
  }

  static bool Shown(const uim::Window* w) { return w != nullptr && w->GetGameObject().ActiveSelf(); }
  static std::string NameOf(const uim::Window* w) { return w != nullptr ? w->GetGameObject().Name() : "none"; }
  // A templated window's root as the controller made it.
  static uim::Window* Made(uim::WindowsController& c, const std::string& id) {
    const auto found = c.Windows().find(id);
    return found != c.Windows().end() ? found->second.Get() : nullptr;
  }

 private:
  std::deque<uim::WindowData> assets_;  // stable addresses for the refs
};

class WindowsTest : public testing_support::EngineTest, public WindowKit {};

}  // namespace windows_test
