// A pickable's placement in the tornado as one value: where in the funnel it orbits and how
// fast it flies and turns. Read and written as a whole by code that saves or restores a
// captured object's state.
#pragma once

struct PickableInHurricaneData {
  float HeightInHurricane = 0.0f;        // m above the tornado's origin
  float DistanceInHurricane = 0.0f;      // m from the axis, before the width curve
  float OrbitalSpeedInHurricane = 0.0f;  // orbit speed factor
  float LinearSpeedInHurricane = 0.0f;   // flying speed factor
  bool IsParented = false;               // orbits as a child of the tornado

  friend bool operator==(const PickableInHurricaneData&, const PickableInHurricaneData&) = default;
};
