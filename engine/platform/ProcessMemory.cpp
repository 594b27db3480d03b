/*
 * Scans the process status file under /proc for one named line and converts its figure from KiB to
 * MiB, with -1 for any failure.
 */
#include "engine/platform/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// A "Name:   1234 kB" line of /proc/self/status.
double StatusKiB(const char* name) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1.0;
  char line[256];
  double kib = -1.0;
  const std::size_t n = std::strlen(name);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    // The colon test rejects longer names that merely begin with the wanted one.
    if (std::strncmp(line, name, n) != 0 || line[n] != ':') continue;
    long long value = 0;
    if (std::sscanf(line + n + 1, "%lld", &value) == 1) kib = static_cast<double>(value);
    break;
  }
  std::fclose(f);
  return kib;
}

// Keeps the -1 marker from being scaled into a small negative size; 2048 KiB gives 2.
double ToMiB(double kib) { return kib < 0.0 ? -1.0 : kib / 1024.0; }

}  // namespace

double ProcessMemory::PeakResidentMiB() { return ToMiB(StatusKiB("VmHWM")); }

double ProcessMemory::ResidentMiB() { return ToMiB(StatusKiB("VmRSS")); }

}  // namespace engine
