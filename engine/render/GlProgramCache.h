// Linked GL programs kept as the driver's own binaries in a directory (the renderer uses
// shader-cache/ in the data dir), so a new process skips compiling what an earlier one
// built. Only where the driver offers program binaries; one it refuses (a new driver, a
// damaged file) is dropped and the program compiled as if nothing were cached.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class GlProgramCache {
 public:
  // Needs a current GL context: asks the driver whether it offers program binaries.
  explicit GlProgramCache(std::filesystem::path dir);

  bool Offered() const { return offered_; }
  // A linked program for these sources, or 0 when none is kept or the driver refuses it.
  unsigned Load(const std::string& sources);
  // Keeps a linked program made with GL_PROGRAM_BINARY_RETRIEVABLE_HINT; false when it
  // cannot (not offered, the directory cannot be written).
  bool Store(const std::string& sources, unsigned program);

  // What happened, for the tests and the log.
  int Loaded() const { return loaded_; }
  int Refused() const { return refused_; }

 private:
  std::filesystem::path FileFor(const std::string& sources) const;

  std::filesystem::path dir_;
  std::string driver_;  // renderer and version: binaries are only good for the driver that made them
  bool offered_ = false;
  bool storeWarned_ = false;
  int loaded_ = 0;
  int refused_ = 0;
};

}  // namespace engine
