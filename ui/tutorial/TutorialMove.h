// The first tutorial: done as soon as the joystick has moved the tornado once.
// Authored in level scenes, usually self-activating at the head of the chain.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/tutorial/TutorialScript.h"

namespace ToolsAndMechanics::Tutorial {

class TutorialMove : public TutorialScript {
 public:
  TutorialMove() { id = "TutorialMove"; }

  bool Activate() override;
  void Deactivate() override;

  static void Describe(engine::TypeInfo<TutorialMove>& t) { t.Base<TutorialScript>(); }

 private:
  engine::Delegate<> moved_;
};

}  // namespace ToolsAndMechanics::Tutorial
