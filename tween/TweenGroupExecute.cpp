/*
 * Starts a list of tweens together and takes the completion of one of them, the longest, as the
 * end of the whole run. Awake fills the list when it is empty or when asked to, then picks that
 * tween. Execute subscribes to it before starting the list, and its completion leads back into
 * OnExecutionCompelted, which ends the group's run.
 */
#include "tween/TweenGroupExecute.h"

#include <algorithm>

#include "engine/core/GameObject.h"

GALE_REGISTER_TYPE(TweenComponents::TweenGroupExecute);

namespace TweenComponents {

namespace {
// Whether `go` is active as far as the branch below `root` goes. Read from the own flags:
// while `root` is being activated its descendants do not yet read active in the hierarchy.
bool ActiveBelow(const engine::GameObject& go, const engine::GameObject& root) {
  for (const engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent()) {
    const engine::GameObject& on = t->GetGameObject();
    // Tested before the flag, so the root's own state never counts. With root > A (inactive) > B,
    // the walk from B stops at A and B is left out.
    if (&on == &root) return true;
    if (!on.ActiveSelf()) return false;
  }
  return false;
}
}  // namespace

void TweenGroupExecute::Awake() {
  if (_tweensToExecute.empty() || _getTweensOnAwake) GetTweensFromChilds();
  GetMaxDurationTween();
}

void TweenGroupExecute::GetTweensFromChilds() {
  std::erase_if(_tweensToExecute, [](const engine::Ref<TweenBase>& t) { return engine::IsNull(t); });
  const engine::GameObject& root = GetGameObject();
  for (TweenBase* tween : root.GetComponentsInChildren<TweenBase>(true)) {
    if (!ActiveBelow(tween->GetGameObject(), root)) continue;
    const engine::Ref<TweenBase> ref(tween);
    if (std::find(_tweensToExecute.begin(), _tweensToExecute.end(), ref) == _tweensToExecute.end())
      _tweensToExecute.push_back(ref);
  }
}

void TweenGroupExecute::GetMaxDurationTween() {
  TweenBase* longest = nullptr;
  for (const engine::Ref<TweenBase>& ref : _tweensToExecute) {
    TweenBase* tween = ref.Get();
    // Strictly greater keeps the first of equals: durations 0.5, 1, 1 pick the second entry. Only
    // Duration is compared, not delay or loops.
    if (tween != nullptr && (longest == nullptr || tween->Duration() > longest->Duration())) longest = tween;
  }
  if (longest != nullptr) _maxDurationTween = longest;
}

void TweenGroupExecute::Execute(bool isStraight) {
  if (_findMaxDurationTweenOnExecute) GetMaxDurationTween();
  TweenBase* longest = _maxDurationTween.Get();
  if (longest == nullptr) return;
  Subscribe(*longest);
  for (const engine::Ref<TweenBase>& ref : _tweensToExecute)
    if (TweenBase* tween = ref.Get()) tween->Execute(isStraight);
  Executable::Execute(isStraight);
}

void TweenGroupExecute::OnExecutionCompelted() {
  // Must come before the base call: a completion listener may execute the group again, and
  // unsubscribing afterwards would remove the new run's subscription.
  Unsubscribe();
  Executable::OnExecutionCompelted();
}

void TweenGroupExecute::Stop() {
  for (const engine::Ref<TweenBase>& ref : _tweensToExecute)
    if (TweenBase* tween = ref.Get()) tween->Stop();
}

void TweenGroupExecute::Subscribe(TweenBase& tween) {
  // Executing again during a run keeps the one listener already added.
  if (subscribedTo_.Get() == &tween) return;
  Unsubscribe();
  tween.OnCompleted.runtime.AddListener(this, &TweenGroupExecute::OnExecutionCompelted);
  subscribedTo_ = &tween;
}

void TweenGroupExecute::Unsubscribe() {
  if (TweenBase* tween = subscribedTo_.Get())
    tween->OnCompleted.runtime.RemoveListener(this, &TweenGroupExecute::OnExecutionCompelted);
  subscribedTo_.Reset();
}

}  // namespace TweenComponents
