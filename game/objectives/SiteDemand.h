// How many blocks of a type the switched-on unfinished building sites still wait for beyond
// what the tornado carries. Blocks zones hand over only such blocks, so the tornado never
// fills up with blocks no site can take (it has no way to drop them); the autopilot asks
// the same when it chooses what to fetch.
#pragma once

class Block;
class Hurricane;

struct SiteDemand {
  // False in scenes without any building site: there a block is a pickable like any other.
  static bool AnySite();
  // Open slots of that type over the switched-on, unfinished sites.
  static int Open(int blockType);
  // Captured blocks of that type.
  static int Aboard(const Hurricane& hurricane, int blockType);
  // Whether handing `block` to the tornado serves a site.
  static bool Wants(const Hurricane& hurricane, const Block& block);
};
