/*
 * Runs pooled tweens and sequences: OnTweens moves the top-level records that are playing, and a
 * sequence passes its time on to its children through GotoChild. A record is named by index and by
 * a generation renewed on reuse, which tells handles and callbacks when a tween is gone. Killing
 * only marks a record; Reclaim later returns it to its pool and tidies the active list. That
 * cleanup waits while busy_ is above zero, because callbacks may kill or create tweens in the
 * middle of a walk. A Run result travels up the calls: go on, stop after a kill, or drop for a
 * lost target.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/tween/TweenUsageException.h"

namespace engine {
namespace {

TweenManager* g_instance = nullptr;

// Generations come from one counter for the whole program, so a handle kept from an
// earlier engine never matches a record of a later one.
std::uint32_t g_lastGeneration = 0;

std::uint32_t NextGeneration() {
  ++g_lastGeneration;
  // Zero is skipped on wrap-around because it marks a dead record and an empty handle.
  if (g_lastGeneration == 0) ++g_lastGeneration;
  return g_lastGeneration;
}

constexpr std::size_t kMinGrowth = 16;
constexpr std::size_t kReservedItems = 8;

// Clears a record for reuse but keeps the memory its item list and string id already own.
void ResetRecord(TweenRecord& r) {
  std::vector<SequenceItem> items = std::move(r.items);
  items.clear();
  std::string stringId = std::move(r.stringId);
  stringId.clear();
  // The pool mark has to outlive the reset: Reclaim reads it straight afterwards to choose the
  // free list.
  const bool sequencePool = r.sequencePool;
  r = TweenRecord{};
  r.items = std::move(items);
  r.stringId = std::move(stringId);
  r.sequencePool = sequencePool;
}

// Stable by start time; insertion sort needs no scratch memory.
void SortItems(std::vector<SequenceItem>& items) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    // The strict comparison leaves equal starts in the order they were added, so a callback
    // appended right after a zero-length tween still runs after it.
    for (std::size_t j = i; j > 0 && items[j].start < items[j - 1].start; --j) std::swap(items[j], items[j - 1]);
  }
}

// Holds back cleanup while a walk over records or a callback is under way, so a sequence killed by
// one of its own callbacks keeps its items until the walk has returned. It counts rather than
// flags because a callback may call a control that opens a scope of its own.
class BusyScope {
 public:
  explicit BusyScope(int& busy) : busy_(busy) { ++busy_; }
  ~BusyScope() { --busy_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& busy_;
};

}  // namespace

TweenManager::TweenManager() { g_instance = this; }

TweenManager::~TweenManager() {
  // A manager made later has already taken the pointer over, and the end of the older one must not
  // clear it.
  if (g_instance == this) g_instance = nullptr;
}

TweenManager* TweenManager::Instance() { return g_instance; }

// ---- Capacity ----

void TweenManager::SetCapacity(std::size_t tweeners, std::size_t sequences) {
  if (tweeners > tweenerCount_) AddRecords(false, tweeners - tweenerCount_);
  if (sequences > sequenceCount_) AddRecords(true, sequences - sequenceCount_);
}

void TweenManager::AddRecords(bool sequence, std::size_t count) {
  std::vector<std::uint32_t>& free = sequence ? freeSequences_ : freeTweeners_;
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord& r = records_.emplace_back();
    r.sequencePool = sequence;
    if (sequence) r.items.reserve(kReservedItems);
    free.push_back(static_cast<std::uint32_t>(records_.size() - 1));
  }
  (sequence ? sequenceCount_ : tweenerCount_) += count;
  // Every list below can hold every record, so steady-state frames never grow them.
  free.reserve(sequence ? sequenceCount_ : tweenerCount_);
  active_.reserve(records_.size());
  killed_.reserve(records_.size());
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (std::uint32_t index : active_) {
    const TweenRecord& r = At(index);
    if (r.alive && r.parent == kNoTweenRecord) ++n;
  }
  return n;
}

std::uint32_t TweenManager::Allocate(bool sequence) {
  // Slots killed earlier are reused before the pool grows. Inside a busy scope they stay put,
  // since a loop further up may still be using those indices.
  if (busy_ == 0) Reclaim();
  std::vector<std::uint32_t>& free = sequence ? freeSequences_ : freeTweeners_;
  if (free.empty()) {
    const std::size_t have = sequence ? sequenceCount_ : tweenerCount_;
    AddRecords(sequence, std::max(kMinGrowth, have / 2));
  }
  const std::uint32_t index = free.back();
  free.pop_back();
  TweenRecord& r = At(index);
  r.generation = NextGeneration();
  r.alive = true;
  active_.push_back(index);
  return index;
}

// Emptying killed_ and compacting active_ belong together: a slot handed out again while its old
// entry was still listed would appear twice in active_ and be stepped twice a frame.
void TweenManager::Reclaim() {
  for (std::uint32_t index : killed_) {
    TweenRecord& r = At(index);
    ResetRecord(r);
    (r.sequencePool ? freeSequences_ : freeTweeners_).push_back(index);
  }
  killed_.clear();
  CompactActive();
}

void TweenManager::CompactActive() {
  if (!activeDirty_) return;
  std::size_t out = 0;
  for (std::uint32_t index : active_) {
    const TweenRecord& r = At(index);
    // Children leave the list here but stay alive; their sequence reaches them through its items.
    // Order is kept, so the remaining tweens update in the order they were made.
    if (r.alive && r.parent == kNoTweenRecord) active_[out++] = index;
  }
  active_.resize(out);
  activeDirty_ = false;
}

bool TweenManager::Alive(std::uint32_t index, std::uint32_t generation) const {
  const TweenRecord& r = At(index);
  return r.alive && r.generation == generation;
}

// ---- Killing ----

void TweenManager::Kill(std::uint32_t index, bool fireOnKill) {
  TweenRecord& r = At(index);
  if (!r.alive) return;
  // The record is marked dead before anything else runs, so a second Kill from inside onKill
  // returns at the test above, and the zeroed generation makes handles and Alive checks fail at
  // once. The items stay in place until Reclaim.
  r.alive = false;
  r.generation = 0;
  killed_.push_back(index);
  activeDirty_ = true;
  for (const SequenceItem& item : r.items)
    if (!item.IsCallback()) Kill(item.child, false);
  if (!fireOnKill || !r.onKill) return;
  std::function<void()> onKill = std::move(r.onKill);
  r.onKill = nullptr;
  onKill();
}

void TweenManager::Drop(std::uint32_t index) { Kill(index, false); }

template <class Match>
int TweenManager::KillWhere(const Match& match, bool complete) {
  BusyScope busy(busy_);
  int killed = 0;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = active_[i];
    const TweenRecord& r = At(index);
    if (!r.alive || r.parent != kNoTweenRecord || !match(r)) continue;
    ++killed;
    // May already auto-kill the tween, in which case the Kill below does nothing; an endless tween
    // is not completed and is just killed where it stands.
    if (complete) Complete(index);
    Kill(index, true);
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  const int n = KillWhere([](const TweenRecord&) { return true; }, complete);
  if (busy_ == 0) Reclaim();
  return n;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
  const ObjectId id = target.Id();
  const int n = KillWhere([id](const TweenRecord& r) { return r.target == id; }, complete);
  if (busy_ == 0) Reclaim();
  return n;
}

int TweenManager::KillById(int id, bool complete) {
  const int n = KillWhere([id](const TweenRecord& r) { return r.idKind == TweenIdKind::Int && r.intId == id; },
                          complete);
  if (busy_ == 0) Reclaim();
  return n;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  const int n = KillWhere(
      [id](const TweenRecord& r) { return r.idKind == TweenIdKind::String && r.stringId == id; }, complete);
  if (busy_ == 0) Reclaim();
  return n;
}

// ---- Frame phase ----

void TweenManager::OnTweens() {
  Reclaim();
  {
    BusyScope busy(busy_);
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens made by callbacks during this loop join on the next frame.
    const std::size_t n = active_.size();
    // Read by index rather than by iterator, as a callback that makes a tween appends to active_.
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t index = active_[i];
      const TweenRecord& r = At(index);
      if (!r.alive || r.parent != kNoTweenRecord || !r.playing || r.complete) continue;
      Step(index, r.unscaled ? unscaled : scaled);
    }
  }
  Reclaim();
}

void TweenManager::Step(std::uint32_t index, float dt) {
  TweenRecord& r = At(index);
  if (!TargetsAlive(r)) {
    Drop(index);
    return;
  }
  if (!r.delayDone) {
    r.delayElapsed += dt;
    if (r.delayElapsed < r.delay) return;
    // What is left over from the delay goes into the movement: with a delay of 0.5, 0.49 elapsed
    // and dt 0.02, the tween moves by 0.01 in this frame.
    dt = r.delayElapsed - r.delay;
    r.delayElapsed = r.delay;
    r.delayDone = true;
  }
  bool finished = false;
  const Run run = Advance(index, dt, true, finished);
  Conclude(index, run, finished);
}

// The tail of every top-level advance: drop on a lost target, report the update, and
// complete (and auto-kill) at the end.
void TweenManager::Conclude(std::uint32_t index, Run run, bool finished) {
  if (run == Run::TargetLost) {
    Drop(index);
    return;
  }
  if (run == Run::Stopped) return;
  // Each callback can kill the tween, so the work goes on only after Fire has returned Go. The
  // complete flag is set before onComplete runs, so the callback sees a finished tween.
  if (Fire(index, &TweenRecord::onUpdate) != Run::Go) return;
  if (!finished) return;
  TweenRecord& r = At(index);
  r.complete = true;
  r.playing = false;
  if (Fire(index, &TweenRecord::onComplete) != Run::Go) return;
  if (At(index).autoKill) Kill(index, true);
}

TweenManager::Run TweenManager::Fire(std::uint32_t index, std::function<void()> TweenRecord::*callback) {
  TweenRecord& r = At(index);
  if (!(r.*callback)) return Run::Go;
  const std::uint32_t generation = r.generation;
  // Moved out while it runs, so the callback may replace itself or kill its tween.
  std::function<void()> fn = std::move(r.*callback);
  r.*callback = nullptr;
  fn();
  if (!Alive(index, generation)) return Run::Stopped;
  if (!(r.*callback)) r.*callback = std::move(fn);
  return Run::Go;
}

TweenManager::Run TweenManager::Advance(std::uint32_t index, float dt, bool callbacks, bool& finished) {
  TweenRecord& r = At(index);
  if (!r.started) {
    if (r.plugin == TweenPlugin::Sequence) {
      // Sorting waits until the first advance, when building ends: once started is set the
      // building functions throw, so the items no longer move or grow during a walk.
      SortItems(r.items);
      r.started = true;
    } else if (!Startup(r)) {
      return Run::TargetLost;
    }
  }
  if (r.plugin == TweenPlugin::Sequence) return AdvanceSequence(index, dt, callbacks, finished);
  return AdvanceTweener(index, dt, finished);
}

TweenManager::Run TweenManager::AdvanceTweener(std::uint32_t index, float dt, bool& finished) {
  TweenRecord& r = At(index);
  r.pos += dt;
  // A zero duration finishes at once, whatever the loop count; with endless loops the while below
  // would never end on it.
  if (r.duration <= 0.0f) {
    finished = true;
  } else {
    // A long step can use up several passes: duration 1 and three loops with pos at 2.5 on loop 0
    // end on loop 2 at 0.5. On the last pass the surplus is thrown away.
    while (r.pos >= r.duration) {
      if (r.loops >= 0 && r.loop + 1 >= r.loops) {
        finished = true;
        break;
      }
      r.pos -= r.duration;
      ++r.loop;
    }
  }
  if (finished) {
    if (r.loops >= 0) r.loop = Passes(r) - 1;
    r.pos = r.duration;
  }
  return Apply(r, r.loop, r.pos) ? Run::Go : Run::TargetLost;
}

TweenManager::Run TweenManager::AdvanceSequence(std::uint32_t index, float dt, bool callbacks, bool& finished) {
  TweenRecord& s = At(index);
  if (s.duration <= 0.0f) {
    finished = true;
    return UpdatePass(index, 0.0f, callbacks);
  }
  float remaining = dt;
  // Each turn ends at most one pass. With duration 2, pos 1.5 and dt 1 the items are first taken
  // to 2, so nothing near the end is skipped, and the remaining 0.5 goes into the next pass.
  for (;;) {
    const float target = s.pos + remaining;
    if (target < s.duration) return UpdatePass(index, target, callbacks);
    const Run run = UpdatePass(index, s.duration, callbacks);
    if (run != Run::Go) return run;
    remaining = target - s.duration;
    if (s.loops >= 0 && s.loop + 1 >= s.loops) {
      finished = true;
      return Run::Go;
    }
    // Restart and incremental passes replay the items from their starts.
    if (s.loopType != LoopType::Yoyo) {
      const Run rewind = RewindItems(index);
      if (rewind != Run::Go) return rewind;
    }
    BeginPass(index, s.loop + 1);
    if (remaining <= 0.0f) return Run::Go;
  }
}

void TweenManager::BeginPass(std::uint32_t index, int loop) {
  TweenRecord& s = At(index);
  s.loop = loop;
  s.pos = 0.0f;
  s.passFresh = true;
}

TweenManager::Run TweenManager::UpdatePass(std::uint32_t index, float pos, bool callbacks) {
  TweenRecord& s = At(index);
  const float d = s.duration;
  const bool backward = s.loopType == LoopType::Yoyo && s.loop % 2 == 1;
  s.pos = pos;
  // The ease warps the timeline itself. On an odd Yoyo pass linear runs down: with d = 4 and pos =
  // 1 it is 3, so the ease is traced back along the same path.
  const float linear = backward ? d - pos : pos;
  const float time = d > 0.0f ? EaseValue(s.ease, linear / d) * d : 0.0f;
  // A fresh forward pass comes from −1 so that callbacks at time 0 count as crossed. A fresh
  // backward pass comes from d, so those at the very end, which belong to the pass before, do not
  // fire again.
  const float from = s.passFresh ? (backward ? d : -1.0f) : s.seqTime;
  s.seqTime = time;
  s.passFresh = false;
  return UpdateItems(index, from, time, callbacks);
}

// Moves the items of a sequence from sequence time `from` to `to`: forwards in time order,
// backwards in reverse order. Callbacks fire when their time is crossed or reached:
// from < time <= to forwards, to <= time < from backwards.
TweenManager::Run TweenManager::UpdateItems(std::uint32_t index, float from, float to, bool callbacks) {
  TweenRecord& s = At(index);
  const std::uint32_t generation = s.generation;
  // The direction follows eased time, so an ease that overshoots or bounces can turn the walk
  // round within one pass and cross a callback again.
  if (to >= from) {
    for (std::size_t i = 0; i < s.items.size(); ++i) {
      const SequenceItem& item = s.items[i];
      if (item.start > to) break;
      if (item.IsCallback()) {
        if (!callbacks || !(item.start > from)) continue;
        item.callback();
        if (!Alive(index, generation)) return Run::Stopped;
        continue;
      }
      const float end = item.start + item.span;
      // Children that ended before the old time are left alone, while one ending exactly there is
      // still visited if it has not reached its full span. A child jumped over whole is visited
      // too and put at its end: going from 0 to 5 takes one at 1 with span 2 to local time 2.
      if (end < from || (end <= from && At(item.child).childTime >= item.span)) continue;
      const Run run = GotoChild(item.child, std::clamp(to - item.start, 0.0f, item.span), callbacks);
      if (run == Run::TargetLost) return run;
      if (!Alive(index, generation)) return Run::Stopped;
    }
    return Run::Go;
  }
  for (std::size_t i = s.items.size(); i-- > 0;) {
    const SequenceItem& item = s.items[i];
    if (item.start >= from) continue;
    if (item.IsCallback()) {
      if (!callbacks || item.start < to) continue;
      item.callback();
      if (!Alive(index, generation)) return Run::Stopped;
      continue;
    }
    // Going back, a child that was never reached has nothing to undo, and one that ends before the
    // new time keeps its end state. From 5 to 1.5, a child at 1 with span 2 goes to local time
    // 0.5.
    if (item.start + item.span < to || At(item.child).childTime < 0.0f) continue;
    const Run run = GotoChild(item.child, std::clamp(to - item.start, 0.0f, item.span), callbacks);
    if (run == Run::TargetLost) return run;
    if (!Alive(index, generation)) return Run::Stopped;
  }
  return Run::Go;
}

// Puts every child that has been reached back to its start, last first.
TweenManager::Run TweenManager::RewindItems(std::uint32_t index) {
  TweenRecord& s = At(index);
  // Where two children move the same object, the start value of the earlier one has to be written
  // last to win.
  for (std::size_t i = s.items.size(); i-- > 0;) {
    const SequenceItem& item = s.items[i];
    if (item.IsCallback() || At(item.child).childTime < 0.0f) continue;
    const Run run = GotoChild(item.child, 0.0f, false);
    if (run != Run::Go) return run;
  }
  return Run::Go;
}

TweenManager::Run TweenManager::GotoChild(std::uint32_t index, float localTime, bool callbacks) {
  TweenRecord& c = At(index);
  // A negative childTime means that the child has not been reached; afterwards it holds the last
  // local time, delay included. The old value tells below whether this step crossed the end.
  const float previous = c.childTime;
  c.childTime = localTime;
  if (localTime < c.delay) {
    if (!c.started) return Run::Go;
    if (c.plugin == TweenPlugin::Sequence) return GotoSequence(index, 0.0f, false);
    c.loop = 0;
    c.pos = 0.0f;
    return Apply(c, 0, 0.0f) ? Run::Go : Run::TargetLost;
  }
  const float elapsed = localTime - c.delay;
  if (c.plugin == TweenPlugin::Sequence) {
    if (!TargetsAlive(c)) return Run::TargetLost;
    const Run run = GotoSequence(index, elapsed, callbacks);
    if (run != Run::Go) return run;
  } else {
    if (!c.started && !Startup(c)) return Run::TargetLost;
    Locate(c, elapsed, c.loop, c.pos);
    if (!Apply(c, c.loop, c.pos)) return Run::TargetLost;
  }
  if (!callbacks) return Run::Go;
  const Run run = Fire(index, &TweenRecord::onUpdate);
  if (run != Run::Go) return run;
  const float span = Span(c);
  // Completion is the step across the end, not the state of being there. With delay 0.5, duration
  // 1 and two loops the span is 2.5: moving from 2.4 to 2.5 fires, staying at 2.5 does not.
  if (previous < span && localTime >= span) return Fire(index, &TweenRecord::onComplete);
  return Run::Go;
}

// Brings a sequence to `elapsed` seconds after its delay: forwards by advancing (with
// callbacks when asked), backwards by rewinding and replaying silently.
TweenManager::Run TweenManager::GotoSequence(std::uint32_t index, float elapsed, bool callbacks) {
  TweenRecord& s = At(index);
  if (!s.started) {
    SortItems(s.items);
    s.started = true;
  }
  if (s.loops >= 0) elapsed = std::min(elapsed, static_cast<float>(Passes(s)) * s.duration);
  bool finished = false;
  const float current = Elapsed(s);
  // At 3 seconds with duration 2, a request for 3.5 advances by 0.5; a request for 1 rewinds the
  // items, starts pass 0 and replays 1 second.
  if (elapsed >= current) return AdvanceSequence(index, elapsed - current, callbacks, finished);
  const Run run = RewindItems(index);
  if (run != Run::Go) return run;
  BeginPass(index, 0);
  return AdvanceSequence(index, elapsed, false, finished);
}

void TweenManager::Locate(const TweenRecord& r, float elapsed, int& loop, float& pos) {
  const int passes = Passes(r);
  if (r.duration <= 0.0f) {
    loop = r.loops < 0 ? 0 : passes - 1;
    pos = 0.0f;
    return;
  }
  // With duration 2 and three loops, 5 seconds give loop 2 at pos 1. At 6 the index would be 3, a
  // pass that does not exist, so the tween rests at the end of loop 2.
  const float passIndex = std::floor(std::max(elapsed, 0.0f) / r.duration);
  if (r.loops >= 0 && passIndex >= static_cast<float>(passes)) {
    loop = passes - 1;
    pos = r.duration;
    return;
  }
  loop = static_cast<int>(passIndex);
  pos = std::min(elapsed - passIndex * r.duration, r.duration);
}

float TweenManager::Span(const TweenRecord& r) { return r.delay + r.duration * static_cast<float>(Passes(r)); }

float TweenManager::Elapsed(const TweenRecord& r) { return static_cast<float>(r.loop) * r.duration + r.pos; }

// ---- Controls ----

void TweenManager::Complete(std::uint32_t index) {
  TweenRecord& r = At(index);
  if (!r.alive || r.complete || r.parent != kNoTweenRecord || r.loops < 0) return;
  if (!TargetsAlive(r)) {
    Drop(index);
    return;
  }
  r.delayDone = true;
  r.delayElapsed = r.delay;
  // The extra second covers rounding that could leave the tween just short of its end; Advance
  // throws away what the last pass does not need.
  const float remaining = static_cast<float>(Passes(r)) * r.duration - Elapsed(r) + 1.0f;
  bool finished = false;
  const Run run = Advance(index, remaining, true, finished);
  Conclude(index, run, finished);
}

void TweenManager::Rewind(std::uint32_t index, bool includeDelay) {
  TweenRecord& r = At(index);
  if (!r.alive || r.parent != kNoTweenRecord) return;
  // The started flag stays set through a rewind, so the next play does not run Startup again, and
  // a sequence stays closed to building.
  if (r.started) {
    if (!TargetsAlive(r)) {
      Drop(index);
      return;
    }
    const bool ok = r.plugin == TweenPlugin::Sequence ? RewindItems(index) == Run::Go : Apply(r, 0, 0.0f);
    if (!ok) {
      Drop(index);
      return;
    }
  }
  r.loop = 0;
  r.pos = 0.0f;
  r.seqTime = 0.0f;
  r.passFresh = true;
  r.complete = false;
  r.playing = false;
  r.delayDone = !includeDelay;
  r.delayElapsed = includeDelay ? 0.0f : r.delay;
}

void TweenManager::Goto(std::uint32_t index, float seconds) {
  TweenRecord& r = At(index);
  if (!r.alive || r.parent != kNoTweenRecord) return;
  if (r.loops >= 0 && seconds >= static_cast<float>(Passes(r)) * r.duration) {
    Complete(index);
    return;
  }
  if (!TargetsAlive(r)) {
    Drop(index);
    return;
  }
  r.delayDone = true;
  r.delayElapsed = r.delay;
  r.complete = false;
  seconds = std::max(seconds, 0.0f);
  if (r.plugin == TweenPlugin::Sequence) {
    if (GotoSequence(index, seconds, false) == Run::TargetLost) Drop(index);
    return;
  }
  if (!r.started && !Startup(r)) {
    Drop(index);
    return;
  }
  Locate(r, seconds, r.loop, r.pos);
  if (!Apply(r, r.loop, r.pos)) Drop(index);
}

// ---- Handle support ----

TweenRecord* TweenManager::FindForHandle(TweenId id) {
  if (id.generation == 0 || id.index >= records_.size()) return nullptr;
  TweenRecord& r = At(id.index);
  return (r.alive && r.generation == id.generation) ? &r : nullptr;
}

const TweenRecord* TweenManager::FindForHandle(TweenId id) const {
  if (id.generation == 0 || id.index >= records_.size()) return nullptr;
  const TweenRecord& r = At(id.index);
  return (r.alive && r.generation == id.generation) ? &r : nullptr;
}

TweenId TweenManager::NewTweenerForHandle(TweenPlugin plugin, TweenChannel channel, ObjectId object) {
  const std::uint32_t index = Allocate(false);
  TweenRecord& r = At(index);
  r.plugin = plugin;
  r.channel = channel;
  r.channelObject = object;
  r.target = object;
  return {index, r.generation};
}

TweenId TweenManager::NewSequenceForHandle() {
  const std::uint32_t index = Allocate(true);
  TweenRecord& r = At(index);
  r.plugin = TweenPlugin::Sequence;
  // The default ease would bend the whole timeline; with Linear the children keep their own
  // timing.
  r.ease = Ease::Linear;
  return {index, r.generation};
}

void TweenManager::PlayForHandle(TweenId id) {
  TweenRecord* r = FindForHandle(id);
  if (r == nullptr || r->parent != kNoTweenRecord || r->complete) return;
  r->playing = true;
}

void TweenManager::PauseForHandle(TweenId id) {
  TweenRecord* r = FindForHandle(id);
  if (r == nullptr || r->parent != kNoTweenRecord) return;
  r->playing = false;
}

// A child's own playing flag does not count; the answer comes from the outermost sequence.
bool TweenManager::IsPlayingForHandle(TweenId id) const {
  const TweenRecord* r = FindForHandle(id);
  if (r == nullptr) return false;
  while (r->parent != kNoTweenRecord) r = &At(r->parent);
  return r->playing && !r->complete;
}

void TweenManager::RewindForHandle(TweenId id, bool includeDelay) {
  if (FindForHandle(id) == nullptr) return;
  BusyScope busy(busy_);
  Rewind(id.index, includeDelay);
}

void TweenManager::RestartForHandle(TweenId id, bool includeDelay) {
  if (FindForHandle(id) == nullptr) return;
  {
    BusyScope busy(busy_);
    Rewind(id.index, includeDelay);
  }
  // Rewind has cleared complete, without which Play would refuse. It may also have dropped the
  // tween, and then the handle finds nothing.
  PlayForHandle(id);
}

void TweenManager::KillForHandle(TweenId id, bool complete) {
  TweenRecord* r = FindForHandle(id);
  if (r == nullptr || r->parent != kNoTweenRecord) return;
  {
    BusyScope busy(busy_);
    if (complete) Complete(id.index);
    Kill(id.index, true);
  }
  if (busy_ == 0) Reclaim();
}

void TweenManager::CompleteForHandle(TweenId id) {
  if (FindForHandle(id) == nullptr) return;
  {
    BusyScope busy(busy_);
    Complete(id.index);
  }
  if (busy_ == 0) Reclaim();
}

void TweenManager::GotoForHandle(TweenId id, float seconds, bool andPlay) {
  if (FindForHandle(id) == nullptr) return;
  {
    BusyScope busy(busy_);
    Goto(id.index, seconds);
  }
  TweenRecord* r = FindForHandle(id);
  if (r == nullptr || r->parent != kNoTweenRecord || r->complete) return;
  r->playing = andPlay;
}

float TweenManager::ElapsedPercentageForHandle(TweenId id, bool includeLoops) const {
  const TweenRecord* r = FindForHandle(id);
  if (r == nullptr) return 0.0f;
  if (r->complete) return 1.0f;
  if (r->duration <= 0.0f || !r->started) return 0.0f;
  // With duration 2, three loops, loop 1 and pos 0.5 the result is 0.25 for the pass alone and 2.5
  // / 6, about 0.42, with loops.
  if (!includeLoops || r->loops < 0) return r->pos / r->duration;
  return Elapsed(*r) / (static_cast<float>(Passes(*r)) * r->duration);
}

// ---- Sequence building ----

void TweenManager::InsertForHandle(TweenId sequence, float time, TweenId child) {
  // A dead handle, of the sequence or of the child, does nothing, as every call on one does.
  TweenRecord* s = FindForHandle(sequence);
  TweenRecord* c = FindForHandle(child);
  if (s == nullptr || c == nullptr) return;
  if (s->plugin != TweenPlugin::Sequence) throw TweenUsageException("Tween handle is not a sequence");
  if (s->started) throw TweenUsageException("Sequence is already running; build it before its first update");
  if (child.index == sequence.index) throw TweenUsageException("A sequence cannot contain itself");
  if (c->parent != kNoTweenRecord) throw TweenUsageException("A tween can belong to one sequence only");
  if (c->started || c->complete) throw TweenUsageException("Only tweens that have not started can join a sequence");
  // Its end would be the sequence's, which would then never reach what follows it.
  if (c->loops < 0) throw TweenUsageException("An endless tween cannot join a sequence; give it a loop count");
  time = std::max(time, 0.0f);
  c->parent = sequence.index;
  activeDirty_ = true;
  SequenceItem& item = s->items.emplace_back();
  item.start = time;
  // The span is fixed here: a later change to the child's delay, duration or loops is not seen by
  // this item.
  item.span = Span(*c);
  item.child = child.index;
  // A tween of span 3 inserted at 1 takes a duration of 2 to 4, while one of span 0.5 there leaves
  // it at 2.
  s->duration = std::max(s->duration, time + item.span);
  s->lastInsert = time;
}

void TweenManager::AppendForHandle(TweenId sequence, TweenId child) {
  const TweenRecord* s = FindForHandle(sequence);
  InsertForHandle(sequence, s ? s->duration : 0.0f, child);
}

void TweenManager::JoinForHandle(TweenId sequence, TweenId child) {
  const TweenRecord* s = FindForHandle(sequence);
  InsertForHandle(sequence, s ? s->lastInsert : 0.0f, child);
}

void TweenManager::InsertCallbackForHandle(TweenId sequence, float time, std::function<void()> callback) {
  TweenRecord* s = FindForHandle(sequence);
  if (s == nullptr) return;
  if (s->plugin != TweenPlugin::Sequence) throw TweenUsageException("Tween handle is not a sequence");
  if (s->started) throw TweenUsageException("Sequence is already running; build it before its first update");
  if (!callback) throw TweenUsageException("A sequence callback must be callable");
  time = std::max(time, 0.0f);
  SequenceItem& item = s->items.emplace_back();
  item.start = time;
  item.callback = std::move(callback);
  // Unlike a tween, a callback leaves lastInsert alone, so a Join after it still lines up with the
  // last tween.
  s->duration = std::max(s->duration, time);
}

void TweenManager::AppendCallbackForHandle(TweenId sequence, std::function<void()> callback) {
  const TweenRecord* s = FindForHandle(sequence);
  InsertCallbackForHandle(sequence, s ? s->duration : 0.0f, std::move(callback));
}

void TweenManager::AppendIntervalForHandle(TweenId sequence, float seconds) {
  TweenRecord* s = FindForHandle(sequence);
  if (s == nullptr) return;
  if (s->started) throw TweenUsageException("Sequence is already running; build it before its first update");
  // An interval is no item, just extra duration that moves the place where the next Append lands.
  s->duration += std::max(seconds, 0.0f);
}

void TweenManager::PrependIntervalForHandle(TweenId sequence, float seconds) {
  TweenRecord* s = FindForHandle(sequence);
  if (s == nullptr) return;
  if (s->started) throw TweenUsageException("Sequence is already running; build it before its first update");
  seconds = std::max(seconds, 0.0f);
  // Items and lastInsert move together, so that a following Join keeps lining up with the tween
  // added last.
  for (SequenceItem& item : s->items) item.start += seconds;
  s->duration += seconds;
  s->lastInsert += seconds;
}

}  // namespace engine
