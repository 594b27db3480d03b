/*
 * Saves linked programs to disk and hands them back to later runs, one file per combination of
 * driver and shader sources. Load and Store derive the same path through FileFor and share one
 * layout: tag, binary format, length, then the driver's bytes. Failures are reported by return
 * value, 0 or false, so the caller can go on compiling.
 */
#include "engine/render/GlProgramCache.h"

#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/render/Gl.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Opens every stored file. Change it whenever the layout changes, so that older files fail the
// comparison in Load and are replaced.
constexpr char kMagic[8] = {'G', 'A', 'L', 'E', 'P', 'R', 'G', '1'};
constexpr std::size_t kMaxBinary = 64u << 20;  // bytes; anything larger is not one of ours

// Relies on unsigned multiplication wrapping at 64 bits. Files are found by this value, so
// altering the hash strands those already stored.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string GlText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text != nullptr ? text : "";
}

}  // namespace

GlProgramCache::GlProgramCache(std::filesystem::path dir) : dir_(std::move(dir)) {
  // Stays 0 if the driver does not know the query, which leaves the cache switched off.
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  offered_ = formats > 0;
  // Part of the hashed key, so after a driver update the lookups go to new file names.
  driver_ = GlText(GL_VENDOR) + "|" + GlText(GL_RENDERER) + "|" + GlText(GL_VERSION);
}

std::filesystem::path GlProgramCache::FileFor(const std::string& sources) const {
  char name[32];
  // Sixteen hex digits, ".bin" and the terminator take 21 of the 32 bytes.
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(Fnv1a(driver_ + "\n" + sources)));
  return dir_ / name;
}

unsigned GlProgramCache::Load(const std::string& sources) {
  if (!offered_) return 0;
  const std::filesystem::path file = FileFor(sources);
  std::error_code ec;
  // A plain miss returns here and does not count as refused.
  if (!std::filesystem::is_regular_file(file, ec)) return 0;
  std::ifstream in(file, std::ios::binary);
  char magic[sizeof kMagic] = {};
  std::uint32_t format = 0;
  std::uint64_t length = 0;
  in.read(magic, sizeof magic);
  in.read(reinterpret_cast<char*>(&format), sizeof format);
  in.read(reinterpret_cast<char*>(&length), sizeof length);
  std::vector<char> binary;
  // The length comes from the file, so it is checked before it sizes an allocation.
  if (in && std::memcmp(magic, kMagic, sizeof kMagic) == 0 && length > 0 && length <= kMaxBinary) {
    binary.resize(length);
    in.read(binary.data(), static_cast<std::streamsize>(length));
    // A file shorter than its header claims is emptied here and so takes the refusal path below.
    if (!in) binary.clear();
  }
  GLuint program = 0;
  GLint linked = GL_FALSE;
  if (!binary.empty()) {
    program = glCreateProgram();
    // A refusal shows up as a false link status, the same query as after a normal link.
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
  }
  if (linked == GL_TRUE) {
    ++loaded_;
    return program;
  }
  // Refused or damaged: compiled again and stored afresh.
  if (program != 0) glDeleteProgram(program);
  ++refused_;
  Log::Info("Shader cache: the driver refused '{}', compiling that program instead", file.string());
  std::filesystem::remove(file, ec);
  return 0;
}

bool GlProgramCache::Store(const std::string& sources, unsigned program) {
  if (!offered_) return false;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return false;
  // Sized by the driver's estimate; only the `written` bytes it reports go to the file.
  std::vector<char> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0) return false;
  std::error_code ec;
  // From here ec carries the first failure to the end: a directory, write or rename error each
  // leads to the clean-up below.
  std::filesystem::create_directories(dir_, ec);
  const std::filesystem::path file = FileFor(sources);
  // Written aside and renamed, so a process killed half-way leaves no half binary.
  const std::filesystem::path part = file.string() + ".part";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    // Fixed widths, matching what Load reads back.
    const std::uint32_t format32 = format;
    const std::uint64_t length64 = static_cast<std::uint64_t>(written);
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&format32), sizeof format32);
    out.write(reinterpret_cast<const char*>(&length64), sizeof length64);
    out.write(binary.data(), written);
    if (!out) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    // Warns once per cache object, not once for each program.
    if (!storeWarned_)
      Log::Warning("Shader cache: cannot write '{}'; programs are compiled at each start", dir_.string());
    storeWarned_ = true;
    return false;
  }
  return true;
}

}  // namespace engine
