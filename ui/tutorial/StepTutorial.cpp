/*
 * Carries the parts that tutorials made of steps have in common. Activate finds the tornado and
 * its pointer, then hands over to the derived class's FirstStep. From there a step can set a
 * caption, aim the pointer, name an object to watch and store an undo for its listeners. Update
 * polls the watched object, and Deactivate releases whatever the current step left behind.
 */
#include "ui/tutorial/StepTutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::StepTutorial);

namespace ToolsAndMechanics::Tutorial {

std::string StepTutorial::Caption() const {
  const engine::ui::Text* text = _text.Get();
  return text != nullptr ? text->GetText() : std::string();
}

bool StepTutorial::Activate() {
  if (!TutorialScript::Activate()) return false;
  if (IsNull(_hurricane)) _hurricane = engine::Engine::Get().FindFirstObjectByType<Hurricane>();
  if (IsNull(_pointer) && IsNotNull(_hurricane))
    _pointer = _hurricane->GetGameObject().GetComponentInChildren<ObjectivePointer>(true);
  if (IsNull(_hurricane)) {
    CompleteWithout("tornado");
    // True here does not mean the tutorial still runs: CompleteWithout has already stopped it.
    return true;
  }
  FirstStep();
  return true;
}

void StepTutorial::Deactivate() {
  StopPointer();
  ClearAction();
  watched_ = nullptr;
  watchedWhat_.clear();
  TutorialScript::Deactivate();
}

void StepTutorial::Update() {
  if (!IsRunning()) return;
  ShowCaptionPanel();
  // A null watched_ alone is ambiguous. With an empty name nothing is being watched; with a name
  // left over, the watched object has disappeared.
  if (watchedWhat_.empty() || IsNotNull(watched_)) return;
  CompleteWithout(watchedWhat_);
}

void StepTutorial::SetCaption(const std::string& caption) {
  if (engine::ui::Text* text = _text.Get()) text->SetText(caption);
  captioned_ = !caption.empty();
  ShowCaptionPanel();
}

void StepTutorial::ShowCaptionPanel() {
  // An empty caption leaves no empty panel behind, and the settings or win window in front
  // is not written over.
  if (engine::GameObject* panel = _innerThings.Get()) panel->SetActive(captioned_ && FrontWindow() != Front::Other);
}

void StepTutorial::PointAt(engine::Component* target) {
  if (ObjectivePointer* pointer = _pointer.Get(); pointer != nullptr && target != nullptr)
    pointer->PointAt(&target->GetTransform());
}

void StepTutorial::StopPointer() {
  if (ObjectivePointer* pointer = _pointer.Get()) pointer->Stop();
}

void StepTutorial::ClearAction() {
  // The undo is taken out and replaced before it runs, so a second call, such as the one from
  // Deactivate after a listener has cleared its own step, finds only the empty function.
  auto undo = std::move(_clearAction);
  _clearAction = [] {};
  undo();
}

void StepTutorial::Watch(engine::Component* target, std::string what) {
  watched_ = target;
  watchedWhat_ = target != nullptr ? std::move(what) : std::string();
}

void StepTutorial::CompleteWithout(const std::string& what) {
  engine::Log::Warning("{} '{}' finds no {} to lead to: it ends here and the next tutorial goes on", ID(),
                       GetGameObject().Name(), what);
  // When Update calls, what refers to watchedWhat_ itself, so clearing has to wait until the
  // warning is written.
  watchedWhat_.clear();
  Complete();
}

}  // namespace ToolsAndMechanics::Tutorial
