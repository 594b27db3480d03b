// The autopilot's building errands: which blocks the switched-on unfinished building sites
// still need beyond what the tornado already carries, and when and where to carry them.
// Asked by Autopilot every frame; it steers to a site once the tornado is full or nothing
// more it needs lies in a zone, and stays there until the site has taken what it can.
#pragma once

#include <map>
#include <optional>

#include <glm/vec3.hpp>

class Hurricane;
class Pickable;

class SiteErrands {
 public:
  // Recounts what is aboard for a site; once per frame, before Delivery.
  void Refresh(const Hurricane& hurricane);
  // Trash and gold always; a block as SiteDemand says.
  static bool Wanted(const Hurricane& hurricane, const Pickable& pickable);
  // Where to fly with the blocks aboard, or nothing while collecting is still the better
  // use of the capacity. `moreToCollect`: a wanted block lies in a drainable zone.
  // Once begun, a delivery goes on until nothing aboard is needed any more.
  std::optional<glm::vec3> Delivery(const Hurricane& hurricane, bool moreToCollect);

 private:
  std::map<int, int> aboard_;   // by block type: carried blocks some site needs
  bool delivering_ = false;
};
