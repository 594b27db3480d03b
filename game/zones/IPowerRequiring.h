// Something that needs a minimum tornado power: power N is reached at Force level N − 1.
// Implemented by the pickable zones and the fish zone; read by locked zones.
#pragma once

class IPowerRequiring {
 public:
  virtual ~IPowerRequiring() = default;
  // Counted from 1.
  virtual int RequiredPower() const = 0;
};
