// The engine service that owns every tween and sequence and advances them in the frame's
// tween phase. Created on first use (Tweens::, Engine::Service<TweenManager>()); game code
// talks to it through the Tweens facade and the Tween / Sequence handles.
//
// Records are pooled and reused: once the pool has grown to the game's needs (or was
// reserved with SetCapacity), creating, running and killing tweens allocates nothing but
// what the callbacks themselves capture. Kills only mark a record; it is reused after the
// current update, so callbacks may kill or start tweens at any moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenManager final : public EngineService {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The running engine's manager, or null when there is none (no engine, or no tween was
  // ever made). Handles use it so that they never create one.
  static TweenManager* Instance();

  // Capacity
  // Grows the pools to hold this many tweeners and sequences at once.
  void SetCapacity(std::size_t tweeners, std::size_t sequences);
  std::size_t TweenerCapacity() const { return tweenerCount_; }
  std::size_t SequenceCapacity() const { return sequenceCount_; }
  // Live top-level tweens and sequences (children of sequences are not counted).
  std::size_t ActiveCount() const;

  // Killing in bulk; each returns how many top-level tweens it killed.
  int KillAll(bool complete = false);
  int KillTarget(const Object& target, bool complete = false);
  int KillById(int id, bool complete = false);
  int KillById(std::string_view id, bool complete = false);

  // Frame phase
  void OnTweens() override;

  // ---- For Tween, Sequence and Tweens only ----
  TweenRecord* FindForHandle(TweenId id);
  const TweenRecord* FindForHandle(TweenId id) const;
  TweenId NewTweenerForHandle(TweenPlugin plugin, TweenChannel channel, ObjectId object);
  TweenId NewSequenceForHandle();
  void PlayForHandle(TweenId id);
  void PauseForHandle(TweenId id);
  void RewindForHandle(TweenId id, bool includeDelay);
  void RestartForHandle(TweenId id, bool includeDelay);
  void KillForHandle(TweenId id, bool complete);
  void CompleteForHandle(TweenId id);
  void GotoForHandle(TweenId id, float seconds, bool andPlay);
  float ElapsedPercentageForHandle(TweenId id, bool includeLoops) const;
  // Children of a sequence play while their outermost sequence plays.
  bool IsPlayingForHandle(TweenId id) const;
  // Sequence building: the child must be fresh (not started, in no other sequence).
  void InsertForHandle(TweenId sequence, float time, TweenId child);
  void AppendForHandle(TweenId sequence, TweenId child);
  void JoinForHandle(TweenId sequence, TweenId child);
  void InsertCallbackForHandle(TweenId sequence, float time, std::function<void()> callback);
  void AppendCallbackForHandle(TweenId sequence, std::function<void()> callback);
  void AppendIntervalForHandle(TweenId sequence, float seconds);
  void PrependIntervalForHandle(TweenId sequence, float seconds);

 private:
  // What an update of a record reports to its caller.
  enum class Run : std::uint8_t {
    Go,          // carry on
    Stopped,     // a callback killed the record (or its owner); stop touching it
    TargetLost,  // a bound object is gone; the top-level owner must be dropped
  };

  TweenRecord& At(std::uint32_t index) { return records_[index]; }
  const TweenRecord& At(std::uint32_t index) const { return records_[index]; }
  bool Alive(std::uint32_t index, std::uint32_t generation) const;
  std::uint32_t Allocate(bool sequence);
  void AddRecords(bool sequence, std::size_t count);
  void Reclaim();
  void CompactActive();
  void Kill(std::uint32_t index, bool fireOnKill);
  void Drop(std::uint32_t index);  // silent kill: no callback at all
  void Complete(std::uint32_t index);
  void Rewind(std::uint32_t index, bool includeDelay);
  void Goto(std::uint32_t index, float seconds);
  template <class Match>
  int KillWhere(const Match& match, bool complete);

  // Time
  void Step(std::uint32_t index, float dt);
  Run Advance(std::uint32_t index, float dt, bool callbacks, bool& finished);
  Run AdvanceTweener(std::uint32_t index, float dt, bool& finished);
  Run AdvanceSequence(std::uint32_t index, float dt, bool callbacks, bool& finished);
  Run UpdatePass(std::uint32_t index, float pos, bool callbacks);
  Run UpdateItems(std::uint32_t index, float from, float to, bool callbacks);
  Run GotoChild(std::uint32_t index, float localTime, bool callbacks);
  Run GotoSequence(std::uint32_t index, float elapsed, bool callbacks);
  void BeginPass(std::uint32_t index, int loop);  // resets the pass state only
  Run RewindItems(std::uint32_t index);
  void Conclude(std::uint32_t index, Run run, bool finished);
  Run Fire(std::uint32_t index, std::function<void()> TweenRecord::*callback);

  // Values (TweenValues.cpp)
  bool TargetsAlive(const TweenRecord& r) const;
  bool Startup(TweenRecord& r);
  bool Apply(TweenRecord& r, int loop, float pos);
  glm::vec4 Read(TweenRecord& r) const;
  void Write(TweenRecord& r, const glm::vec4& value) const;
  static float Span(const TweenRecord& r);
  static float Elapsed(const TweenRecord& r);
  static int Passes(const TweenRecord& r) { return r.loops < 0 ? 1 : r.loops; }
  static void Locate(const TweenRecord& r, float elapsed, int& loop, float& pos);

  std::deque<TweenRecord> records_;  // a deque keeps records in place while it grows
  std::vector<std::uint32_t> freeTweeners_;
  std::vector<std::uint32_t> freeSequences_;
  std::vector<std::uint32_t> active_;   // top-level records in creation order
  std::vector<std::uint32_t> killed_;   // waiting to be reused
  std::size_t tweenerCount_ = 0;
  std::size_t sequenceCount_ = 0;
  int busy_ = 0;  // > 0 while callbacks may run: killed records wait to be reused
  bool activeDirty_ = false;
};

}  // namespace engine
