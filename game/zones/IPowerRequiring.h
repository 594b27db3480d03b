// Something that needs a minimum tornado power: power N is reached at Force level N − 1.
// Implemented by the pickable zones and the fish zone; read by locked zones, which lock
// their source by the same rule the source drains by.
#pragma once

class Hurricane;

class IPowerRequiring {
 public:
  virtual ~IPowerRequiring() = default;
  // Counted from 1.
  virtual int RequiredPower() const = 0;

  // The one power rule: whether the tornado's Force level (from 0) reaches `requiredPower`.
  static bool IsReachedBy(const Hurricane& hurricane, int requiredPower);
};
