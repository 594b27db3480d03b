/*
 * Completes on the first onMove event and, meanwhile, loops a hand animation that demonstrates the
 * drag. Activate subscribes and Deactivate unsubscribes, while Update compares the front window
 * with dragShown_ and calls ShowDrag or HideDrag only when the two disagree.
 */
#include "ui/tutorial/TutorialMove.h"

#include <glm/vec3.hpp>

#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/tornado/MovingComponent.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::TutorialMove);

namespace ToolsAndMechanics::Tutorial {

bool TutorialMove::Activate() {
  if (!TutorialScript::Activate()) return false;
  // Kept in a member because Deactivate needs the same delegate to unsubscribe.
  moved_ = engine::Delegate<>::Bind(static_cast<TutorialScript*>(this), &TutorialScript::Complete);
  MovingComponent::onMove.Add(moved_);
  return true;
}

void TutorialMove::Deactivate() {
  MovingComponent::onMove.Remove(moved_);
  HideDrag();
  TutorialScript::Deactivate();
}

void TutorialMove::Update() {
  HandPointer* hand = _hand.Get();
  if (hand == nullptr || !IsRunning()) return;
  const bool wanted = FrontWindow() == Front::Game;
  if (wanted && !dragShown_) ShowDrag(*hand);
  if (!wanted && dragShown_) HideDrag();
}

void TutorialMove::ShowDrag(HandPointer& hand) {
  dragShown_ = true;
  hand.GetGameObject().SetActive(true);
  // A thumb's stroke upwards from the lower middle, where the floating joystick appears
  // under a finger and where the tornado is steered from for the rest of the game.
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  // On a 1000 by 2000 screen the stroke runs from (500, 440) to (500, 720).
  const glm::vec3 from{w * 0.5f, h * 0.22f, 0.0f};
  const glm::vec3 to{w * 0.5f, h * 0.36f, 0.0f};
  hand.PointOnScreen(from);
  const engine::Ref<HandPointer> self = &hand;
  drag_ = engine::Tweens::NewSequence();
  drag_.SetTarget(*this);
  drag_.AppendCallback([self, from] {
    if (HandPointer* p = self.Get()) {
      // The previous round left the hand at the end of the swipe, so each round first puts it back
      // at the start.
      p->PointOnScreen(from);
      p->SetState(HandPointer::State::Pressing);
    }
  });
  drag_.AppendInterval(0.3f);
  drag_.Append(hand.SwipeToScreenPos(to, 0.9f));
  drag_.AppendCallback([self] {
    if (HandPointer* p = self.Get()) p->SetState(HandPointer::State::Up);
  });
  drag_.AppendInterval(0.6f);
  // Unscaled time keeps the hand moving when game time is slowed or stopped; -1 repeats the
  // sequence until HideDrag kills it.
  drag_.SetUnscaledTime(true).SetLoops(-1, engine::LoopType::Restart);
}

void TutorialMove::HideDrag() {
  // Deactivate calls this even if no drag was ever shown, and drag_ must then be left alone.
  if (!dragShown_) return;
  dragShown_ = false;
  drag_.Kill(false);
  if (HandPointer* hand = _hand.Get()) hand->GetGameObject().SetActive(false);
}

}  // namespace ToolsAndMechanics::Tutorial
