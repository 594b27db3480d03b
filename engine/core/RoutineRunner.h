// The engine service that owns running routines and resumes them in the frame's routines
// phase, after Update. Components start and stop theirs through Component::StartRoutine;
// the engine stops a component's routines when its object is deactivated or destroyed.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace engine {

class RoutineRunner final : public EngineService {
 public:
  RoutineRunner() = default;
  ~RoutineRunner() override;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine to its first wait at once; refused (0, with a warning) when the
  // owner's object is inactive or the owner is being destroyed.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  std::size_t RunningCount() const;

  // Frame phase
  void OnRoutines() override;
  void OnComponentDestroyed(const Component& component) override { StopAll(component); }
  // At engine teardown, once every object is gone: the routines' frames go first, while
  // the services their locals may use are all still there.
  void OnTeardown() override;

 private:
  struct Entry {
    Routine::Handle handle;
    ObjectId owner;
    RoutineId id = 0;
    bool running = false;
    bool cancelled = false;
  };
  void Finish(Entry& e);

  std::vector<Entry> routines_;
  bool haveHoles_ = false;
  RoutineId nextId_ = 1;
};

}  // namespace engine
