// Reads a file the game's data names (a scene, a prefab, a configuration asset) whole, but
// only when it is a regular file of a sane size: a device would read for ever, a named pipe
// would block in open and a directory reads as nothing. The asset database reads every file
// through it.
//
//   std::string error;
//   std::optional<std::string> text = engine::ReadAuthoredFile(path, &error);
//   if (!text) throw MyError(name + ": " + error);  // "expected a regular file, found a named pipe"
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Far above any authored file (a level is about 150 KB), far below what would exhaust memory.
inline constexpr std::size_t kMaxAuthoredFileBytes = std::size_t{32} << 20;

// The file's bytes, or nullopt with one line in *error (when error is not null) that says
// what stands at the path ("expected a regular file, found a directory" / "a named pipe" /
// "a device" / "a socket" / "a link to a directory"), that it is over the size limit, or
// the system's reason ("cannot open it: No such file or directory").
std::optional<std::string> ReadAuthoredFile(const std::filesystem::path& path, std::string* error,
                                            std::size_t maxBytes = kMaxAuthoredFileBytes);

}  // namespace engine
