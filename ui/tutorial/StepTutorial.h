// What the step-by-step tutorials share: the caption label, the tornado and its objective
// pointer (found at run time), the undo of the current step's listeners, and the watch on
// the step's target, so that a tutorial whose target disappears ends with one warning
// instead of waiting forever. The concrete tutorials derive from it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/tornado/Hurricane.h"
#include "game/tornado/ObjectivePointer.h"
#include "ui/tutorial/TutorialScript.h"

namespace ToolsAndMechanics::Tutorial {

class StepTutorial : public TutorialScript {
 public:
  engine::Ref<engine::ui::Text> _text;      // the caption
  engine::Ref<Hurricane> _hurricane;        // the first active tornado when unset
  engine::Ref<ObjectivePointer> _pointer;   // the tornado's, inactive ones included, when unset

  std::string Caption() const override;

  bool Activate() override;
  void Deactivate() override;
  void Update() override;

  static void Describe(engine::TypeInfo<StepTutorial>& t) {
    t.Base<TutorialScript>();
    t.Field("_text", &StepTutorial::_text);
  }

 protected:
  virtual void FirstStep() = 0;

  void SetCaption(const std::string& caption);
  void PointAt(engine::Component* target);
  void StopPointer();
  // Runs and forgets the current step's undo.
  void ClearAction();
  void SetClearAction(std::function<void()> undo) { _clearAction = std::move(undo); }
  // The step waits on this object; once it is gone the tutorial ends (see Update).
  void Watch(engine::Component* target, std::string what);
  // Ends the tutorial because what a step needs is not in the level.
  void CompleteWithout(const std::string& what);

 private:
  void ShowCaptionPanel();

  std::function<void()> _clearAction = [] {};
  bool captioned_ = false;
  engine::Ref<engine::Component> watched_;
  std::string watchedWhat_;
};

}  // namespace ToolsAndMechanics::Tutorial
