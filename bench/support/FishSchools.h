// Fish for the level frame benchmark: five more fish zones of twenty fish each in the
// first level's sea, and a stand-in for the beach that takes one fish out of the water now
// and then and gives it back to its pool, so that the zones keep respawning.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

class FishZone;

namespace bench {

class FishSchools {
 public:
  static constexpr int kZones = 5;
  static constexpr int kFishPerZone = 20;

  // Adds the zones to the running level; they stock themselves on their first frame.
  FishSchools();

  // Swimming fish in the added zones.
  int Swimming() const;
  // Catches the oldest fish of the next zone and returns it to its pool (outside the
  // measured frame, as the beach would); the zone spawns a replacement later.
  void CatchOne();

 private:
  std::vector<engine::Ref<FishZone>> zones_;
  std::size_t next_ = 0;
};

}  // namespace bench
