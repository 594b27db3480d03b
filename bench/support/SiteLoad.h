// Building sites under load for the level benchmark: ten sites around the tornado of a
// running level, each taking a block every frame, and the tornado handed as many blocks
// each frame as the sites take, so blocks keep flying into the funnel and into the sites.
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

  // Enough slots and blocks for `frames` frames; false when the level has no tornado.
  bool Build(int frames);
  // Before a frame: the blocks the sites will take, handed to the tornado.
  void Feed();
  // Blocks under the sites that have not reached their slot yet.
  int FlyingToSites() const;
  int Captured() const;
  int Placed() const;

 private:
  engine::Ref<Hurricane> hurricane_;
  std::vector<engine::Ref<BuildingSite>> sites_;
  std::vector<engine::Ref<Block>> feed_;
  std::vector<glm::vec3> slots_;
  std::size_t next_ = 0;
};

}  // namespace bench
