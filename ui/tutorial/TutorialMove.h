// The first tutorial: done as soon as the joystick has moved the tornado once.
// Authored in level scenes, usually self-activating at the head of the chain.
// With a hand, it shows a drag where the thumb steers, but only while the game window is
// up: over the start window the hand would point at a joystick that cannot steer yet.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "ui/tutorial/HandPointer.h"
#include "ui/tutorial/TutorialScript.h"

namespace ToolsAndMechanics::Tutorial {

class TutorialMove : public TutorialScript {
 public:
  TutorialMove() { id = "TutorialMove"; }

  engine::Ref<HandPointer> _hand;  // optional

  bool Activate() override;
  void Deactivate() override;
  void Update() override;

  bool ShowsDrag() const { return dragShown_; }

  static void Describe(engine::TypeInfo<TutorialMove>& t) {
    t.Base<TutorialScript>();
    t.Field("_hand", &TutorialMove::_hand);
  }

 private:
  void ShowDrag(HandPointer& hand);
  void HideDrag();

  engine::Delegate<> moved_;
  bool dragShown_ = false;
  engine::Sequence drag_;
};

}  // namespace ToolsAndMechanics::Tutorial
