#include "engine/platform/AuthoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string Size(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> ReadAuthoredFile(const fs::path& path, std::string* error, std::size_t maxBytes) {
  const auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  // Looked at before opening: opening a named pipe for reading waits for a writer.
  struct stat seen {};
  if (::stat(path.c_str(), &seen) != 0) return fail(std::string("cannot open it: ") + std::strerror(errno));
  if (!S_ISREG(seen.st_mode)) {
    struct stat link {};
    const bool linked = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    return fail("expected a regular file, found " + std::string(linked ? "a link to " : "") + KindOf(seen.st_mode));
  }
  // Non-blocking and checked again once open: what stands there may have changed since.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return fail(std::string("cannot open it: ") + std::strerror(errno));
  struct stat opened {};
  if (::fstat(file.fd, &opened) != 0) return fail(std::string("cannot read it: ") + std::strerror(errno));
  if (!S_ISREG(opened.st_mode)) return fail("expected a regular file, found " + KindOf(opened.st_mode));
  const auto tooLarge = [&] {
    return fail("expected a file of at most " + Size(maxBytes) + " (more than any scene, prefab or asset needs), found a larger one");
  };
  if (static_cast<std::uint64_t>(opened.st_size) > maxBytes) return tooLarge();
  std::string text;
  text.reserve(static_cast<std::size_t>(opened.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::string("cannot read it: ") + std::strerror(errno));
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace engine
