// Shows the game's full-screen windows one at a time, by id. Creates window objects from
// their WindowData templates (with injection) on demand or at start, switches between
// them with an optional closing animation and remembers one previous window for "back".
// One per UI canvas in each scene; buttons reach it through Instance(), other components
// get it injected (the level start-up, the victory listener, the upgrade zone).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowData.h"
#include "ui/windows/WindowNotFoundException.h"

namespace engine {
class Container;
}

namespace ToolsAndMechanics::UserInterfaceManager {

class WindowsController : public engine::Component {
 public:
  // Injection: the container windows are created with; the scene's own when not set.
  const engine::Container* container = nullptr;
  engine::Ref<WindowData> firstWindowData;       // shown at start; optional
  std::vector<engine::Ref<WindowData>> windowsData;  // the windows it knows

  // The one live controller; nullptr when there is none.
  static WindowsController* Instance();
  // After any controller has shown a window, with that window; what a window brings (the
  // game window's joystick) can be looked up then instead of being searched for each frame.
  static inline engine::Event<Window&> onWindowOpened;

  // Queries
  // The window being switched to, the current one once the switch is done.
  Window* CurrentWindow() const { return nextWindow.Get(); }
  // The current window's id; "" when none.
  std::string CurrentWindowId() const;
  Window* LastWindow() const { return lastWindow.Get(); }
  Window* PreviousWindow() const { return previousWindow.Get(); }
  // Created windows by id.
  const std::unordered_map<std::string, engine::Ref<Window>>& Windows() const { return windowsDic; }

  // Switching
  // By asset: the window already current is left alone; an asset the controller does not
  // know is logged and nothing changes.
  void SetWindow(const WindowData& data, bool closeLastWindow);
  // By id: switches even to the current window. Throws WindowNotFoundException for an id no
  // known window has.
  void SetWindow(const std::string& id, bool closeLastWindow);
  // ArgumentNullException("window") when the window is missing. With closing, the switch
  // happens once the old window's closing animation has ended.
  void SetWindow(Window* window, bool closeLastWindow);
  // Back to the previous window at once, without the closing animation; repeated, it
  // alternates between the last two windows. Logged and skipped when there is none.
  void SetPreviousWindow(bool closeCurrent);
  // The switch to nextWindow: the last step of every opening.
  void SetWindow();

  // Windows
  // Creates the window (hidden, named after its id) under this controller; a repeated id
  // is logged and the first window keeps it.
  void CreateWindow(const WindowData& data);
  // Created when needed; throws WindowNotFoundException for an id no known window has.
  Window& GetWindow(const std::string& id);
  // The same window as subtype T, or nullptr when it is not one.
  template <class T>
  T* GetWindow(const std::string& id) {
    return dynamic_cast<T*>(&GetWindow(id));
  }

  // Lifecycle
  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<WindowsController>& t) {
    t.Base<engine::Component>();
    t.Field("firstWindowData", &WindowsController::firstWindowData);
    t.Field("windowsData", &WindowsController::windowsData);
  }

 private:
  const WindowData* FindData(const std::string& id) const;
  bool Knows(const WindowData& data) const;
  const engine::Container& Container();

  std::unordered_map<std::string, engine::Ref<Window>> windowsDic;
  engine::Ref<Window> lastWindow;
  engine::Ref<Window> nextWindow;
  engine::Ref<Window> previousWindow;
  bool needClose = false;

  static inline engine::Ref<WindowsController> s_instance;
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
