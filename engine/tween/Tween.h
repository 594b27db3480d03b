// Handle of one tween: a small value that names a pooled record by index and generation,
// so a handle of a finished or killed tween is detected and never followed (every call
// on it does nothing, queries read as inactive). Made by the Tweens facade; game code
// keeps it to chain settings, control playback and ask for state.
#pragma once

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The settings, controls and queries shared by Tween and Sequence; setters return the
// handle so that they chain. Set a tween up before adding it to a sequence: the sequence
// places it by its delay, duration and loops at that moment.
template <class Self>
class BasicTween {
 public:
  TweenId Id() const { return id_; }
  friend bool operator==(const BasicTween& a, const BasicTween& b) { return a.id_ == b.id_; }

  // Settings
  Self& SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return Me();
  }
  // Seconds before the tween moves; counted again by Restart and Rewind.
  Self& SetDelay(float seconds) {
    if (TweenRecord* r = Record()) r->delay = std::max(seconds, 0.0f);
    return Me();
  }
  // count: passes in all, −1 endless; 0 and 1 both mean one pass.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (TweenRecord* r = Record()) {
      r->loops = count < 0 ? -1 : std::max(count, 1);
      r->loopType = type;
    }
    return Me();
  }
  // Runs on unscaled time: it keeps moving while the time scale is 0.
  Self& SetUnscaledTime(bool unscaled = true) {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
    return Me();
  }
  Self& SetId(int id) {
    if (TweenRecord* r = Record()) {
      r->idKind = TweenIdKind::Int;
      r->intId = id;
    }
    return Me();
  }
  Self& SetId(std::string_view id) {
    if (TweenRecord* r = Record()) {
      r->idKind = TweenIdKind::String;
      r->stringId.assign(id);
    }
    return Me();
  }
  // Binds the tween to an object: it is dropped, without any callback, once that object
  // is destroyed, and Tweens::Kill(object) finds it. Transform tweens start bound to
  // their transform.
  Self& SetTarget(const Object& target) {
    if (TweenRecord* r = Record()) r->target = target.Id();
    return Me();
  }
  // The destination is an offset from the value the tween starts at.
  Self& SetRelative(bool relative = true) {
    if (TweenRecord* r = Record()) r->relative = relative;
    return Me();
  }
  // Off keeps a completed tween for Rewind and Restart until it is killed.
  Self& SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Record()) r->autoKill = autoKill;
    return Me();
  }
  // Rounds written positions and values to whole units.
  Self& SetSnapping(bool snapping = true) {
    if (TweenRecord* r = Record()) r->snapping = snapping;
    return Me();
  }
  Self& OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return Me();
  }
  // After every update that moved the value.
  Self& OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return Me();
  }
  // When the tween is killed (also by auto-kill); not when its target died.
  Self& OnKill(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onKill = std::move(callback);
    return Me();
  }

  // Controls (children of a sequence are controlled through their sequence)
  void Play() const { if (TweenManager* m = Manager()) m->PlayForHandle(id_); }
  void Pause() const { if (TweenManager* m = Manager()) m->PauseForHandle(id_); }
  // Back to the start (delay included when asked) and playing.
  void Restart(bool includeDelay = true) const { if (TweenManager* m = Manager()) m->RestartForHandle(id_, includeDelay); }
  // Back to the start values (delay included when asked), paused; no callback.
  void Rewind(bool includeDelay = true) const { if (TweenManager* m = Manager()) m->RewindForHandle(id_, includeDelay); }
  // Ends the tween where it is, or at its end with its completion when complete is set.
  void Kill(bool complete = false) const { if (TweenManager* m = Manager()) m->KillForHandle(id_, complete); }
  // Jumps to the end and completes; endless tweens ignore it.
  void Complete() const { if (TweenManager* m = Manager()) m->CompleteForHandle(id_); }
  // Moves to seconds after the delay (loops included) without firing callbacks on the way.
  void Goto(float seconds, bool andPlay = false) const { if (TweenManager* m = Manager()) m->GotoForHandle(id_, seconds, andPlay); }

  // Queries
  bool IsActive() const { return Record() != nullptr; }
  bool IsPlaying() const {
    const TweenManager* m = Manager();
    return m != nullptr && m->IsPlayingForHandle(id_);
  }
  bool IsComplete() const {
    const TweenRecord* r = Record();
    return r != nullptr && r->complete;
  }
  // 0..1 of all passes (endless: of the current one); 0 for inactive handles.
  float ElapsedPercentage(bool includeLoops = true) const {
    const TweenManager* m = Manager();
    return m == nullptr ? 0.0f : m->ElapsedPercentageForHandle(id_, includeLoops);
  }
  float Duration() const {
    const TweenRecord* r = Record();
    return r == nullptr ? 0.0f : r->duration;
  }
  int CompletedLoops() const {
    const TweenRecord* r = Record();
    if (r == nullptr) return 0;
    return r->complete ? std::max(r->loops, 1) : r->loop;
  }

 protected:
  BasicTween() = default;
  explicit BasicTween(TweenId id) : id_(id) {}
  static TweenManager* Manager() { return TweenManager::Instance(); }
  TweenRecord* Record() const {
    TweenManager* m = Manager();
    return m == nullptr ? nullptr : m->FindForHandle(id_);
  }
  Self& Me() { return static_cast<Self&>(*this); }

  TweenId id_;
};

class Tween final : public BasicTween<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : BasicTween(id) {}
};

}  // namespace engine
