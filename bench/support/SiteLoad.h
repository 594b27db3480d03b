// Building sites under load for the level benchmark: ten sites around the tornado of a
// running level, each taking a block every frame, and the tornado kept at about 150 blocks
// orbiting, so about 300 blocks are in the air at once: those in the funnel and those on
// their quarter-second flight into a slot. Landed blocks are switched off a while later, so
// the sites stay the size of real buildings however long the run.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

class Block;
class BuildingSite;
class Hurricane;

namespace bench {

class SiteLoad {
 public:
  static constexpr int kSites = 10;
  static constexpr int kOrbiting = 150;

  // Enough slots and blocks for `frames` frames; false when the level has no tornado.
  bool Build(int frames);
  // Before a frame: the blocks the sites will take, handed to the tornado.
  void Feed();
  // Blocks under the sites that have not reached their slot yet.
  int FlyingToSites() const;
  // Taken by a site and switched off since, having landed.
  int Retired() const { return static_cast<int>(retired_); }
  int Captured() const;
  int Placed() const;

 private:
  engine::Ref<Hurricane> hurricane_;
  std::vector<engine::Ref<BuildingSite>> sites_;
  std::vector<engine::Ref<Block>> feed_;
  std::vector<int> fedAt_;  // frame each fed block was handed over
  std::vector<glm::vec3> slots_;
  std::size_t next_ = 0;
  std::size_t retired_ = 0;
  int frame_ = 0;
};

}  // namespace bench
