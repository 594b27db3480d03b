// Runs a list of executables one after another, first to last or last to first; every
// step itself runs forwards. Authored on UI and world objects that chain animations; the
// activatable UI element, other sequences and scene callbacks start it with Execute.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "tween/Executable.h"

namespace TweenComponents {

class Sequence final : public Executable {
 public:
  bool ExecuteOnEnable = false;                       // start a run whenever the component is enabled
  bool StraightOnEnable = true;                       // direction of that run
  bool CanBeInterrupted = true;                       // whether Execute may restart a run that still plays
  std::vector<engine::Ref<Executable>> SequenceList;  // the steps, in forward order

  // The step that is running; unset between runs.
  engine::Ref<Executable> CurrentExecutable() const { return currentExecutable_; }
  void SetCurrentExecutable(engine::Ref<Executable> step) { currentExecutable_ = step; }
  bool IsPlaying() const { return isPlaying_; }

  // Restarts from the first step of the direction unless a run plays that may not be
  // interrupted; an empty list ignores it.
  void Execute(bool straight) override;
  // The running step finished: on to the next one, or the run is over.
  void OnExecutionCompelted() override;
  // Detaches from the running step, which plays on without advancing the sequence.
  void Stop();
  // Starts the step at the current index.
  void StartTween();

  void OnEnable() override;
  void OnDestroy() override { Stop(); }

  static void Describe(engine::TypeInfo<Sequence>& t) {
    t.Base<Executable>();
    t.Field("ExecuteOnEnable", &Sequence::ExecuteOnEnable);
    t.Field("StraightOnEnable", &Sequence::StraightOnEnable);
    t.Field("CanBeInterrupted", &Sequence::CanBeInterrupted);
    t.Field("SequenceList", &Sequence::SequenceList);
    t.Method<&Sequence::Stop>("Stop");
  }

 private:
  bool IndexInside() const { return _currentIndex >= 0 && _currentIndex < static_cast<int>(SequenceList.size()); }
  void Advance() { _currentIndex += IsStraight() ? 1 : -1; }
  void Finish();

  int _currentIndex = 0;
  engine::Ref<Executable> currentExecutable_;
  bool isPlaying_ = false;
};

}  // namespace TweenComponents
