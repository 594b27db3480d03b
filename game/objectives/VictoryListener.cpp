/*
 * Runs the win sequence of a level. Listen subscribes to the conditions in the list and starts
 * them; one that completes calls ObjectiveComplete, which moves it from conditions to _completed,
 * and an emptied list leads through Win and its delay to OpenWinWindow. _listeners pairs the
 * conditions still being watched with their callbacks, so that Unlisten can take these off again.
 * Init and OnEnable both call Listen, which does nothing while already listening.
 */
#include "game/objectives/VictoryListener.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameAudio.h"
#include "util/Exceptions.h"

GALE_REGISTER_TYPE(VictoryListener);

void VictoryListener::Listen() {
  if (_isListening) return;
  DropEmpty();
  // An empty list does not win by itself, and _isListening stays false so that a later call can
  // still start.
  if (conditions.empty()) return;
  _isListening = true;
  // Backwards, so a condition that completes inside StartListen and leaves the list does
  // not shift the ones still to visit.
  for (std::size_t i = conditions.size(); i-- > 0;) {
    if (i >= conditions.size()) continue;
    // The copy stays valid when StartListen completes the condition and ObjectiveComplete erases
    // its slot in the list.
    const std::shared_ptr<VictoryConditionBase> condition = conditions[i];
    VictoryConditionBase* key = condition.get();
    const bool known = std::any_of(_listeners.begin(), _listeners.end(),
                                   [&](const auto& entry) { return entry.first == key; });
    if (known) throw DuplicateKeyException("condition " + std::to_string(i));
    const Callback listener = Callback::Owned(this, [this, key] { ObjectiveComplete(key); });
    _listeners.emplace_back(key, listener);
    // Subscribed before StartListen, or a condition that completes inside that call would not be
    // heard.
    condition->SetOnComplete(condition->OnComplete() + listener);
    condition->SetHolder(this);
    condition->StartListen();
  }
}

void VictoryListener::Unlisten() {
  DropEmpty();
  for (const auto& [condition, listener] : _listeners) condition->SetOnComplete(condition->OnComplete() - listener);
  _listeners.clear();
  // Walks a copy, so a StopListen that changes conditions cannot invalidate the loop.
  for (const auto& condition : std::vector(conditions)) condition->StopListen();
  _isListening = false;
}

void VictoryListener::ObjectiveComplete(VictoryConditionBase* objective) {
  std::erase_if(_listeners, [&](const auto& entry) { return entry.first == objective; });
  const auto listed = std::find_if(conditions.begin(), conditions.end(),
                                   [&](const auto& c) { return c.get() == objective; });
  // With A and B listed, A completing leaves B and no win; B empties the list and wins. If A
  // completes again it is no longer listed, but the list is still empty, so Win runs again.
  if (listed != conditions.end()) {
    _completed.push_back(*listed);
    conditions.erase(listed);
  }
  DropEmpty();
  if (conditions.empty()) Win();
}

void VictoryListener::Win() {
  const engine::Ref<VictoryListener> self(this);
  engine::Tweens::DelayedCall(_winDelay, [self] {
    if (VictoryListener* listener = self.Get()) listener->OpenWinWindow();
  });
}

void VictoryListener::OpenWinWindow() {
  // Counted before the checks: without a controller or data the opening still counts, and the
  // sound and onVictory still follow.
  ++_winWindowOpenings;
  auto* controller = _windowsController.Get();
  const auto* data = _winWindowData.Get();
  if (controller == nullptr || data == nullptr) {
    engine::Log::Warning("VictoryListener on '{}' opens no win window: {}", GetGameObject().Name(),
                         controller == nullptr ? "add a WindowsController to the scene's UI"
                                               : "set _winWindowData to the win window's asset");
  } else {
    controller->SetWindow(*data, true);
  }
  GameAudio::Play(GameSound::LevelComplete);
  onVictory.Raise();
}

void VictoryListener::DropEmpty() {
  std::erase_if(conditions, [](const auto& c) { return c == nullptr; });
}
