// An area of the level that can hand out random points and tell whether a point lies in
// it. Implemented by the zone components (ZoneMono); read by movement, fish and the beach.
#pragma once

template <class T>
class IZone {
 public:
  virtual ~IZone() = default;
  virtual T GetRandomPoint() const = 0;
  virtual bool IsInside(const T& point) const = 0;
};
