/*
 * Handles the life of a tutorial from activation to completion. Completion is looked up by id in
 * the save record, so tutorials sharing an id share their state. Activate either starts the
 * tutorial or, if already complete, hides it and passes the chain on through onComplete.
 */
#include "ui/tutorial/TutorialScript.h"

#include <algorithm>

#include "save/GameSaver.h"
#include "ui/windows/GameWindow.h"
#include "ui/windows/WindowsController.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::TutorialScript);

namespace ToolsAndMechanics::Tutorial {

bool TutorialScript::IsComplete() const {
  const auto& done = GameSaver::Save().completedTutorials;
  return std::find(done.begin(), done.end(), id) != done.end();
}

void TutorialScript::SetIsComplete(bool complete) {
  auto& done = GameSaver::Save().completedTutorials;
  const auto it = std::find(done.begin(), done.end(), id);
  // Leaves early when nothing would change, so an id is not added twice and the save is not
  // notified needlessly.
  if (complete == (it != done.end())) return;
  if (complete)
    done.push_back(id);
  else
    done.erase(it);
  GameSaver::SaveChanged();
}

TutorialScript::Front TutorialScript::FrontWindow() {
  const auto* controller = UserInterfaceManager::WindowsController::Instance();
  const UserInterfaceManager::Window* window = controller != nullptr ? controller->CurrentWindow() : nullptr;
  if (window == nullptr) return Front::None;
  return dynamic_cast<const UserInterfaceManager::GameWindow*>(window) != nullptr ? Front::Game : Front::Other;
}

void TutorialScript::Start() {
  if (isSelfActivating) Activate();
}

bool TutorialScript::Activate() {
  if (IsComplete()) {
    Deactivate();
    onComplete.Invoke();
    return false;
  }
  if (engine::GameObject* inner = _innerThings.Get()) inner->SetActive(true);
  running_ = true;
  return true;
}

void TutorialScript::Deactivate() {
  running_ = false;
  GetGameObject().SetActive(false);
}

void TutorialScript::Complete() {
  SetIsComplete(true);
  // The order matters to the chain: by the time onComplete starts the next tutorial, this one is
  // recorded as done and hidden.
  Deactivate();
  onComplete.Invoke();
}

}  // namespace ToolsAndMechanics::Tutorial
