#include "tween/TweenGroupExecute.h"

#include <algorithm>

#include "engine/core/GameObject.h"

GALE_REGISTER_TYPE(TweenComponents::TweenGroupExecute);

namespace TweenComponents {

void TweenGroupExecute::Awake() {
  if (_tweensToExecute.empty() || _getTweensOnAwake) GetTweensFromChilds();
  GetMaxDurationTween();
}

void TweenGroupExecute::GetTweensFromChilds() {
  std::erase_if(_tweensToExecute, [](const engine::Ref<TweenBase>& t) { return engine::IsNull(t); });
  for (TweenBase* tween : GetGameObject().GetComponentsInChildren<TweenBase>()) {
    const engine::Ref<TweenBase> ref(tween);
    if (std::find(_tweensToExecute.begin(), _tweensToExecute.end(), ref) == _tweensToExecute.end())
      _tweensToExecute.push_back(ref);
  }
}

void TweenGroupExecute::GetMaxDurationTween() {
  TweenBase* longest = nullptr;
  for (const engine::Ref<TweenBase>& ref : _tweensToExecute) {
    TweenBase* tween = ref.Get();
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
  Unsubscribe();
  Executable::OnExecutionCompelted();
}

void TweenGroupExecute::Stop() {
  for (const engine::Ref<TweenBase>& ref : _tweensToExecute)
    if (TweenBase* tween = ref.Get()) tween->Stop();
}

void TweenGroupExecute::Subscribe(TweenBase& tween) {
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
