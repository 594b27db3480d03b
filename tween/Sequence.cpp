/*
 * Walks a list by index while listening to one step at a time. Execute picks the first index and
 * StartTween runs that step; its completion returns through OnExecutionCompelted, which advances
 * until the index leaves the list and Finish ends the run.
 */
#include "tween/Sequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(TweenComponents::Sequence);

namespace TweenComponents {

void Sequence::Execute(bool straight) {
  if (isPlaying_ && !CanBeInterrupted) return;
  if (SequenceList.empty()) return;
  // Detaches from the old step, whose late finish would otherwise advance the new run.
  Stop();
  Executable::Execute(straight);
  // Listeners of OnStarted may have turned the direction round: read it again.
  _currentIndex = IsStraight() ? 0 : static_cast<int>(SequenceList.size()) - 1;
  isPlaying_ = true;
  SetIsCompleted(false);
  StartTween();
}

void Sequence::StartTween() {
  // A missing step cannot report its end, so it is skipped rather than stalling the run.
  while (IndexInside() && engine::IsNull(SequenceList[static_cast<std::size_t>(_currentIndex)])) {
    engine::Log::Warning("Sequence on object ({}) skips step {}: its executable is missing; set it or remove the step",
                         GetGameObject().Name(), _currentIndex);
    Advance();
  }
  if (!IndexInside()) {
    Finish();
    return;
  }
  currentExecutable_ = SequenceList[static_cast<std::size_t>(_currentIndex)];
  Executable& step = *currentExecutable_;
  if (&step == this) {
    engine::Log::Error("Infinite loop! Sequence on object (" + GetGameObject().Name() +
                       ") is trying to execute itself!");
    return;
  }
  // Subscribed first because a step can finish inside Execute, as a nested sequence with only
  // missing steps does.
  step.OnCompleted.runtime.AddListener(this, &Sequence::OnExecutionCompelted);
  step.Execute(true);
}

void Sequence::OnExecutionCompelted() {
  if (Executable* step = currentExecutable_.Get())
    step->OnCompleted.runtime.RemoveListener(this, &Sequence::OnExecutionCompelted);
  Advance();
  if (IndexInside()) {
    StartTween();
    return;
  }
  Finish();
}

void Sequence::Finish() {
  // Clears isPlaying_ before completion is raised, so a listener may start the sequence again even
  // when CanBeInterrupted is false.
  Stop();
  Executable::OnExecutionCompelted();
}

void Sequence::Stop() {
  if (Executable* step = currentExecutable_.Get())
    step->OnCompleted.runtime.RemoveListener(this, &Sequence::OnExecutionCompelted);
  currentExecutable_.Reset();
  isPlaying_ = false;
}

void Sequence::OnEnable() {
  if (ExecuteOnEnable) Execute(StraightOnEnable);
}

}  // namespace TweenComponents
