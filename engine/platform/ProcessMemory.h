// How much memory this process holds, as the operating system counts it. Read by the
// window's run report and the render benchmark; -1 where the platform does not say.
#pragma once

namespace engine {

class ProcessMemory {
 public:
  // Highest resident set size so far, in MiB.
  static double PeakResidentMiB();
  // Resident set size now, in MiB.
  static double ResidentMiB();
};

}  // namespace engine
