/*
 * Keeps started routines in one list, resumes them when their waits are over, and recycles
 * coroutine frames through free lists sorted by size. Start takes the handle out of the Routine
 * and runs it to its first wait; from then on OnRoutines checks the wait stored in the promise
 * once a frame. A routine that ends, is stopped or loses its owner has its frame destroyed by
 * Finish, which leaves an empty entry behind until OnRoutines removes it after its walk.
 */
#include "engine/core/RoutineRunner.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Frames are kept by size class (64-byte steps up to 4 KiB); larger ones go to the heap.
// Under AddressSanitizer a kept frame is poisoned, so a dead routine resumed is still caught.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

#if defined(__SANITIZE_ADDRESS__)
void Poison(void* frame, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(frame, bytes); }
void Unpoison(void* frame, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(frame, bytes); }
#else
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

struct FramePool {
  std::array<std::vector<void*>, kFrameClasses> free;
  ~FramePool() {
    for (std::size_t sizeClass = 0; sizeClass < kFrameClasses; ++sizeClass)
      for (void* frame : free[sizeClass]) {
        Unpoison(frame, (sizeClass + 1) * kFrameStep);
        ::operator delete(frame);
      }
  }
};

// The lists are made on first use and carry no lock, so routines must be created and destroyed on
// one thread.
std::vector<void*>& FreeFrames(std::size_t sizeClass) {
  static FramePool pool;
  return pool.free[sizeClass];
}

// Rounds up to whole steps and counts them from zero: 64 bytes gives class 0, 65 gives 1, 4096
// gives 63, and 4097 gives 64, which is past the pool.
std::size_t SizeClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= kFrameClasses) return ::operator new(size);
  std::vector<void*>& free = FreeFrames(sizeClass);
  // A new block gets the full size of its class, since a later, larger frame of that class may
  // reuse it: a 70-byte frame takes 128 bytes.
  if (free.empty()) return ::operator new((sizeClass + 1) * kFrameStep);
  void* frame = free.back();
  free.pop_back();
  Unpoison(frame, (sizeClass + 1) * kFrameStep);
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& free = FreeFrames(sizeClass);
  // Growing the list can throw and this function is noexcept, so on failure the block goes back to
  // the heap.
  try {
    free.push_back(frame);
    Poison(frame, (sizeClass + 1) * kFrameStep);
  } catch (...) {
    ::operator delete(frame);
  }
}

// Swallows the exception, so the coroutine moves on to its final suspend point, reads as done and
// is finished by the runner like one that returned.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Routine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

RoutineRunner::~RoutineRunner() { OnTeardown(); }

void RoutineRunner::OnTeardown() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  if (!owner.GetGameObject().ActiveInHierarchy() || owner.IsDestroyedForEngine()) {
    Log::Warning("Routine not started: '{}' is inactive", owner.GetGameObject().Name());
    return 0;
  }
  Entry e;
  e.handle = routine.Release();
  if (!e.handle) return 0;
  e.owner = owner.Id();
  // Ids start at 1, which leaves 0 free to mean that nothing was started.
  e.id = nextId_++;
  const RoutineId id = e.id;
  routines_.push_back(e);
  const std::size_t index = routines_.size() - 1;
  // While this is set, Stop and StopAll only mark the entry, because destroying a coroutine that
  // is executing is undefined behaviour.
  routines_[index].running = true;
  Routine::Handle h = routines_[index].handle;
  h.resume();
  // Resuming may have started other routines and moved the list.
  for (std::size_t i = routines_.size(); i-- > 0;)
    if (routines_[i].id == id) {
      routines_[i].running = false;
      // The final suspend keeps the frame alive, so done() can still be asked and the frame has to
      // be destroyed here.
      if (routines_[i].handle.done() || routines_[i].cancelled) Finish(routines_[i]);
      break;
    }
  return id;
}

void RoutineRunner::Finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  haveHoles_ = true;
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : routines_)
    if (e.id == id && e.handle) {
      if (e.running) e.cancelled = true;
      else Finish(e);
    }
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& e : routines_)
    if (e.owner == owner.Id() && e.handle) {
      if (e.running) e.cancelled = true;
      else Finish(e);
    }
}

std::size_t RoutineRunner::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return bool(e.handle); }));
}

void RoutineRunner::OnRoutines() {
  // Routines started during the walk land past n; they have already run to their first wait and
  // are looked at again next frame. Nothing is erased before the walk ends, so index i stays valid
  // even when the list grows.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!routines_[i].handle) continue;
    if (ObjectRegistry::Global().Find(routines_[i].owner) == nullptr) {
      Finish(routines_[i]);
      continue;
    }
    auto& p = routines_[i].handle.promise();
    bool ready = false;
    switch (p.wait) {
      case Routine::Wait::None:
      case Routine::Wait::Frame: ready = true; break;
      case Routine::Wait::ScaledSeconds:
        // A wait of 0.25 s with frames of 0.1 s leaves 0.15, 0.05, then -0.05, so the routine
        // resumes on the third check.
        p.remaining -= Time::DeltaTime();
        ready = p.remaining <= 0.0f;
        break;
      case Routine::Wait::RealSeconds:
        p.remaining -= Time::UnscaledDeltaTime();
        ready = p.remaining <= 0.0f;
        break;
      case Routine::Wait::Until: ready = !p.until || p.until(); break;
    }
    // The condition may have stopped this very routine, so the handle is looked at again before
    // the promise is touched.
    if (!ready || !routines_[i].handle) continue;
    // Reset before resuming, because the next co_await writes its own wait here.
    p.wait = Routine::Wait::None;
    p.until = nullptr;
    routines_[i].running = true;
    Routine::Handle h = routines_[i].handle;
    h.resume();
    routines_[i].running = false;
    if (routines_[i].handle.done() || routines_[i].cancelled) Finish(routines_[i]);
  }
  if (haveHoles_) {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.handle; }),
                    routines_.end());
    haveHoles_ = false;
  }
}

}  // namespace engine
