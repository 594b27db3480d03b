// How many blocks of a type the switched-on unfinished building sites still wait for beyond
// what the tornado carries. Blocks zones hand over only such blocks, so the tornado never
// fills up with blocks no site can take (it has no way to drop them); the autopilot asks
// the same when it chooses what to fetch. Asked for every block a zone could hand over, so
// it keeps the switched-on sites at hand instead of searching the scenes each time.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

class Block;
class BuildingSite;
class Hurricane;

struct SiteDemand {
  // The switched-on sites, kept by the sites themselves as they are switched on and off.
  class Roster final : public engine::EngineService {
   public:
    void Enlist(BuildingSite& site);
    void Dismiss(const BuildingSite& site);
    const std::vector<BuildingSite*>& Sites() const { return sites_; }

   private:
    std::vector<BuildingSite*> sites_;
  };

  // False in scenes without any building site: there a block is a pickable like any other.
  static bool AnySite();
  // Open slots of that type over the switched-on, unfinished sites.
  static int Open(int blockType);
  // Captured blocks of that type.
  static int Aboard(const Hurricane& hurricane, int blockType);
  // Whether handing `block` to the tornado serves a site.
  static bool Wants(const Hurricane& hurricane, const Block& block);
};
