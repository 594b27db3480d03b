/*
 * Creates windows from their assets, keeps them by id in windowsDic and switches between them. The
 * SetWindow overloads resolve an asset or id to a Window, record it in nextWindow with needClose,
 * and end in the parameterless SetWindow, either directly or from the old window's closing
 * callback. That last step moves lastWindow to previousWindow, which is what SetPreviousWindow
 * returns to.
 */
#include "ui/windows/WindowsController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContexts.h"
#include "util/Exceptions.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::WindowsController);

namespace ToolsAndMechanics::UserInterfaceManager {

WindowsController* WindowsController::Instance() { return s_instance.Get(); }

std::string WindowsController::CurrentWindowId() const {
  // nextWindow is already the target while the old window is still closing, so the id reported
  // then is that of the incoming window.
  const Window* current = nextWindow.Get();
  if (current == nullptr) return "";
  for (const auto& [id, window] : windowsDic)
    if (window.Get() == current) return id;
  return "";
}

void WindowsController::Awake() {
  // A second controller destroys its own object and leaves before touching s_instance or creating
  // windows.
  if (WindowsController* live = Instance(); live != nullptr && live != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  s_instance = this;
  if (const WindowData* first = firstWindowData.Get()) {
    CreateWindow(*first);
    SetWindow(*first, false);
    // Adds the first window's asset to the known ones, so FindData can find it by id later.
    if (!Knows(*first)) windowsData.push_back(firstWindowData);
  }
  // Loops over a copy, so a change to windowsData while a window is being created cannot
  // invalidate the iteration.
  for (const engine::Ref<WindowData>& entry : std::vector(windowsData)) {
    const WindowData* data = entry.Get();
    // Skipping ids that already have a window keeps the first window from being reported as a
    // repeat.
    if (data == nullptr || !data->IsCreateAtStart() || windowsDic.count(data->Id()) != 0) continue;
    CreateWindow(*data);
  }
}

void WindowsController::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the live controller.
  if (s_instance.Get() == this) s_instance = nullptr;
}

void WindowsController::CreateWindow(const WindowData& data) {
  if (windowsDic.count(data.Id()) != 0) {
    engine::Log::Error("Повторяющийся Id '" + data.Id() + "' в объекте '" + data.Name() + "'");
    return;
  }
  const Window* original = data.WindowTemplate().Get();
  if (original == nullptr) {
    engine::Log::Error("WindowData '{}' (id '{}') has no _windowTemplate: point it at a window prefab", data.Name(),
                       data.Id());
    return;
  }
  // Picks, inside the new instance, the component that matches the template's Window.
  Window& window = engine::CorrespondingComponent(
      *original, engine::InstantiateWithInjection(original->GetGameObject(), &GetTransform(), Container()));
  window.GetGameObject().SetName(data.Id());
  window.GetGameObject().SetActive(false);
  windowsDic.emplace(data.Id(), &window);
}

void WindowsController::SetWindow(const WindowData& data, bool closeLastWindow) {
  // The lookup is by id and comes before the Knows check, so an asset outside windowsData still
  // works when its id already has a window.
  if (auto found = windowsDic.find(data.Id()); found != windowsDic.end()) {
    Window* window = found->second.Get();
    if (window != nullptr && window == nextWindow.Get()) return;
    SetWindow(window, closeLastWindow);
    return;
  }
  if (!Knows(data)) {
    engine::Log::Error("Не найдено окно с Id '" + data.Id() + "'");
    return;
  }
  CreateWindow(data);
  // This check also ends the recursion: the call below finds the id in windowsDic and takes the
  // first branch.
  if (windowsDic.count(data.Id()) == 0) return;  // no template: already reported
  SetWindow(data, closeLastWindow);
}

void WindowsController::SetWindow(const std::string& id, bool closeLastWindow) {
  if (windowsDic.count(id) == 0)
    if (const WindowData* data = FindData(id)) CreateWindow(*data);
  SetWindow(&GetWindow(id), closeLastWindow);
}

void WindowsController::SetWindow(Window* window, bool closeLastWindow) {
  if (window == nullptr) throw ArgumentNullException("window");
  // Both fields are set before closing starts because the callback reads them later; a newer
  // request made during the animation replaces them and its target is shown.
  nextWindow = window;
  needClose = closeLastWindow;
  Window* last = lastWindow.Get();
  // Nothing shown yet: there is nothing to close first.
  if (!closeLastWindow || last == nullptr) {
    SetWindow();
    return;
  }
  // The callback may run on a later frame, so it holds a Ref and does nothing if the controller is
  // gone by then.
  const engine::Ref<WindowsController> self(this);
  last->CloseWindow([self] {
    if (WindowsController* controller = self.Get()) controller->SetWindow();
  });
}

void WindowsController::SetPreviousWindow(bool closeCurrent) {
  if (IsNull(previousWindow)) {
    engine::Log::Warning("WindowsController on '{}': no previous window to go back to; open a window first",
                         GetGameObject().Name());
    return;
  }
  needClose = closeCurrent;
  // After A then B, previousWindow is A and lastWindow is B; going back shows A and leaves B as
  // the previous one.
  nextWindow = previousWindow;
  SetWindow();
}

void WindowsController::SetWindow() {
  Window* next = nextWindow.Get();
  if (next == nullptr) return;  // destroyed while the old window was closing
  if (Window* last = lastWindow.Get()) {
    previousWindow = last;
    // Without closing, the old window stays active underneath but still loses focus.
    last->GetGameObject().SetActive(!needClose);
    last->IsFocus = false;
  }
  // Focus is set before activation because WinReward::OnEnable checks IsFocus and skips its count
  // without it. It also follows the clearing above, so switching to the same window leaves it
  // focused.
  next->IsFocus = true;
  lastWindow = next;
  next->GetGameObject().SetActive(true);
  onWindowOpened.Raise(*next);
}

Window& WindowsController::GetWindow(const std::string& id) {
  if (windowsDic.count(id) == 0) {
    const WindowData* data = FindData(id);
    if (data == nullptr) throw WindowNotFoundException(id);
    CreateWindow(*data);
  }
  const auto found = windowsDic.find(id);
  // Reached with no usable window when creation failed or the stored window has been destroyed;
  // both throw.
  if (found == windowsDic.end() || IsNull(found->second)) throw WindowNotFoundException(id);
  return *found->second;
}

const WindowData* WindowsController::FindData(const std::string& id) const {
  for (const engine::Ref<WindowData>& entry : windowsData)
    if (const WindowData* data = entry.Get(); data != nullptr && data->Id() == id) return data;
  return nullptr;
}

bool WindowsController::Knows(const WindowData& data) const {
  // Compares the asset object itself, not its id: another asset with an equal id is not known.
  return std::any_of(windowsData.begin(), windowsData.end(),
                     [&](const engine::Ref<WindowData>& entry) { return entry.Get() == &data; });
}

const engine::Container& WindowsController::Container() {
  // Looked up on first use and kept; a container set beforehand wins over the scene's, and the
  // project's serves when there is no scene.
  if (container != nullptr) return *container;
  auto& contexts = engine::Engine::Get().Service<engine::SceneContexts>();
  const engine::Scene* scene = GetGameObject().GetScene();
  container = scene != nullptr ? &contexts.For(*scene) : &contexts.Project();
  return *container;
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
