/*
 * Checks a component that switches an object on or off when a tween or sequence completes. The
 * parameterised test runs a target in a given direction and looks at the object halfway and at the
 * end, with the expected state depending on the reported direction and the inversion flag. A
 * separate test destroys the component and makes sure that a later run no longer reaches the
 * object. Watchers are set up on inactive objects and activated once their target is assigned.
 */
#include <gtest/gtest.h>

#include "TweenComponentFixture.h"
#include "tween/ChangeObjectStateOnTweenComplete.h"
#include "tween/ChangeScaleTween.h"
#include "tween/Sequence.h"

namespace tweentest {
namespace {

using TweenComponents::ChangeObjectStateOnTweenComplete;

// One run and its result. Here straight is the direction passed to Execute, and shown is the state
// expected at the end; the object starts in the opposite state.
struct StateCase {
  const char* name;
  bool inversed;
  bool straight;
  bool tweenAsTarget;  // a tween component reports every run as forwards
  bool shown;
};

class ChangeObjectStateOnTweenCompleteTest : public TweenComponentTest,
                                             public ::testing::WithParamInterface<StateCase> {};

TEST_P(ChangeObjectStateOnTweenCompleteTest, SwitchesTheObjectByTheDirectionOfTheRun) {
  const StateCase& c = GetParam();
  auto& tween = AddTween<TweenComponents::ChangeScaleTween>(engine::GameObject::Create("Tween"), 0.5f);
  engine::GameObject& seqObject = Sleeping("Sequence");
  auto& sequence = seqObject.AddComponent<TweenComponents::Sequence>();
  // The half-second tween is the only step, so both kinds of target end at the same time and the
  // cases can share the timing below.
  sequence.SequenceList = {&tween};
  seqObject.SetActive(true);
  TweenComponents::Executable& target = c.tweenAsTarget ? static_cast<TweenComponents::Executable&>(tween) : sequence;

  engine::GameObject& shown = engine::GameObject::Create("Shown");
  // Starting from the opposite state means that the final check passes only if the component
  // really switched the object.
  shown.SetActive(!c.shown);
  engine::GameObject& watcher = Sleeping("Watcher");
  auto& w = watcher.AddComponent<ChangeObjectStateOnTweenComplete>();
  // The fields are filled while the watcher sleeps, so the target is known when the component
  // wakes.
  w._targetTween = &target;
  w._targetObject = &shown;
  w._isInversed = c.inversed;
  watcher.SetActive(true);

  target.Execute(c.straight);
  Seconds(0.25f);
  EXPECT_EQ(shown.ActiveSelf(), !c.shown) << "nothing changes before the run ends";
  Seconds(0.25f);
  EXPECT_EQ(shown.ActiveSelf(), c.shown);
}

// A backward run hides the object when the target is the sequence, but shows it when the target is
// the tween, since the tween still reports forwards. Inversion flips either result.
INSTANTIATE_TEST_SUITE_P(Runs, ChangeObjectStateOnTweenCompleteTest,
                         ::testing::Values(StateCase{"ForwardShows", false, true, false, true},
                                           StateCase{"BackwardHides", false, false, false, false},
                                           StateCase{"InversedForwardHides", true, true, false, false},
                                           StateCase{"InversedBackwardShows", true, false, false, true},
                                           StateCase{"TweenBackwardStillShows", false, false, true, true},
                                           StateCase{"InversedTweenBackwardHides", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenComponentTest, ChangeObjectStateStopsListeningWhenDestroyed) {
  auto& tween = AddTween<TweenComponents::ChangeScaleTween>(engine::GameObject::Create("Tween"), 0.5f);
  engine::GameObject& shown = engine::GameObject::Create("Shown");
  shown.SetActive(false);
  engine::GameObject& watcher = Sleeping("Watcher");
  auto& w = watcher.AddComponent<ChangeObjectStateOnTweenComplete>();
  w._targetTween = &tween;
  w._targetObject = &shown;
  watcher.SetActive(true);
  engine::DestroyImmediate(watcher);
  // Destroying the watcher must remove its listener from the tween, which lives on and would
  // otherwise call into a destroyed component.
  EXPECT_EQ(tween.OnCompleted.runtime.ListenerCount(), 0u);
  tween.Execute(true);
  Seconds(0.5f);
  EXPECT_FALSE(shown.ActiveSelf());
}

}  // namespace
}  // namespace tweentest
