/*
 * Turns save documents into files and back. On the way out, JSON text is scrambled by an XOR over
 * its UTF-16 units if the key is not 0, written to a temporary file, flushed and renamed over the
 * target; on the way in, the text is read from a regular file, unscrambled with the key and parsed
 * with a depth limit. Files that cannot be read are renamed aside, and those read only in part are
 * copied. When that fails the path enters s_blocked, a process-wide set that SaveDocument consults
 * before it writes.
 */
#include "save/JsonSaver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/core/ParseJsonBounded.h"

namespace fs = std::filesystem;

namespace Quillon::GameSaver {

namespace {

// Saves that could not be read nor moved aside: never written over until they are moved.
std::set<fs::path> s_blocked;

// Strict on purpose: the XOR works on UTF-16 units, so malformed input has to stop here. i moves
// on only after a whole sequence is accepted, so the byte in the message is where the bad sequence
// starts.
std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const auto fail = [&] {
    throw std::invalid_argument(fmt::format("the text is not valid UTF-8 (at byte {})", i));
  };
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      fail();
    }
    // i + extra is the index of the sequence's last byte. For the two bytes E2 82, extra is 2 and
    // 0 + 2 >= 2, so the cut-off sequence fails before the loop reads past the end.
    if (extra > 0 && i + extra >= text.size()) fail();
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) fail();
      cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point for each count of extra bytes, to refuse overlong forms: C0 80 decodes
    // to 0 with one extra byte, which is below 0x80.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) fail();
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 becomes 0xF600, whose upper bits 0x3D give D83D and
      // whose lower ten bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += extra + 1;
  }
  return out;
}

// Does no checking of its own, so the caller must pass a valid code point. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf16ToUtf8(const std::u16string& units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    const bool high = u >= 0xD800 && u <= 0xDBFF;
    const bool low = u >= 0xDC00 && u <= 0xDFFF;
    // The size test comes before units[i + 1], so a high surrogate at the very end is reported and
    // not read past.
    if (low || (high && (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)))
      throw std::invalid_argument(fmt::format(
          "the scrambled text has a lone surrogate at unit {}, which UTF-8 cannot carry (use a key below 0x400)", i));
    if (!high) {
      AppendUtf8(out, u);
      continue;
    }
    AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
    // Skips the low half just used; otherwise the next round would reject it as a lone surrogate.
    ++i;
  }
  return out;
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  // Exact only to the second, so two files set aside within one second get the same stamp; the
  // counter in AsideName tells them apart.
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

// A free name next to path: path.corrupt-<UTC time>, with a counter if taken.
fs::path AsideName(const fs::path& path) {
  const std::string base = path.string() + ".corrupt-" + UtcStamp();
  fs::path candidate = base;
  std::error_code ec;
  // The first clash gives "-2". An error from exists counts as "not there" and ends the loop.
  for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// The new name is in the same directory, so this is a plain rename that works for directories too,
// and for a link moves the link itself. kept is filled in even when the rename fails.
bool MoveAside(const fs::path& path, fs::path& kept, std::string& errorText) {
  kept = AsideName(path);
  std::error_code ec;
  fs::rename(path, kept, ec);
  if (!ec) {
    engine::DataDirectory::Persist();
    return true;
  }
  errorText = ec.message();
  return false;
}

// write may take only part of the bytes, so the loop goes on from done. An interrupted call is
// retried, while a result of 0 counts as failure so that the loop cannot spin.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// What stands at path when it is not a file, for a message; empty for a file or nothing.
std::string NonFileKind(const fs::path& path) {
  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);  // follows a link: a link to a file is read
  const auto kind = [](fs::file_type type) -> std::string {
    switch (type) {
      case fs::file_type::not_found:
      case fs::file_type::regular:
      case fs::file_type::none:  // not known (no access, a link loop): the read says why
        return {};
      case fs::file_type::directory:
        return "a directory";
      case fs::file_type::fifo:
        return "a named pipe";
      case fs::file_type::character:
      case fs::file_type::block:
        return "a device";
      case fs::file_type::socket:
        return "a socket";
      default:
        return "not a file";
    }
  };
  const bool link = fs::is_symlink(fs::symlink_status(path, ec));
  // A link that cannot be followed (a loop, a chain too long) cannot be a save either.
  if (link && target.type() == fs::file_type::none) return "a link that cannot be followed";
  const std::string what = kind(target.type());
  if (what.empty() || !link) return what;
  return "a link to " + what;
}

// "<name>.tmp-<pid>" as WriteFileAtomically names its temporary files.
std::optional<pid_t> TemporaryOwner(const std::string& fileName) {
  // Searches from the end, so a save name that itself contains the mark still works.
  // "SData.json.tmp-4321" gives 4321; a mark at position 0 has no file name before it and is
  // refused.
  const std::size_t mark = fileName.rfind(".tmp-");
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  const std::string digits = fileName.substr(mark + 5);
  // Nine digits stay below 1,000,000,000, which fits a 32-bit pid_t and keeps stol from throwing.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return static_cast<pid_t>(std::stol(digits));
}

// Another running process may be writing that file; our own writes have not started yet.
bool WriterIsGone(pid_t pid) {
  // A leftover with our own id comes from an earlier process that had the same number.
  if (pid == ::getpid()) return true;
  // Signal 0 delivers nothing and only tests for the process. Other errors, such as a lack of
  // permission, mean that it exists, so its file is left alone.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

fs::path JsonSaver::FilePath(const fs::path& directory, const std::string& fileName) {
  // Appends to the name instead of replacing an extension, so "a.b" becomes "a.b.json".
  return directory / (fileName + ".json");
}

namespace {

bool CreateDirectory(const fs::path& directory, std::string& errorText) {
  std::error_code ec;
  if (fs::is_directory(directory, ec)) return true;
  fs::create_directories(directory, ec);
  if (!ec) return true;
  errorText = "cannot create the directory " + directory.string() + ": " + ec.message();
  return false;
}

}  // namespace

bool JsonSaver::CheckOrCreateDirectory(const fs::path& directory) {
  std::string errorText;
  if (CreateDirectory(directory, errorText)) return true;
  engine::Log::Error("Could not prepare the save directory: {}. Check that it can be written.", errorText);
  return false;
}

// XOR with the same key undoes itself, so one function serves both directions. With key 0x2A7, "A"
// (0x41) becomes 0x2E6, and 0x2E6 gives 0x41 again. As UTF-8 that is two bytes instead of one, so
// scrambled files are larger. Throws std::invalid_argument when either conversion fails;
// SaveDocument and ParseDocument catch it.
std::string JsonSaver::EncryptOrDecrypt(const std::string& text, std::int32_t encryptionKey) {
  // The unsigned cast gives negative keys a defined bit pattern: -1 becomes 0xFFFF.
  const auto key = static_cast<char16_t>(static_cast<std::uint32_t>(encryptionKey) & 0xFFFFu);
  std::u16string units = Utf8ToUtf16(text);
  for (char16_t& u : units) u = static_cast<char16_t>(u ^ key);
  return Utf16ToUtf8(units);
}

// The rename swaps the name in one step, so a reader finds either the old record or the whole new
// one. The temporary file sits beside the target because a rename cannot cross file systems. Its
// process id keeps two processes off each other's file and lets RemoveUnfinishedWrites find
// leftovers. On failure the target is untouched and errorText says why.
bool JsonSaver::WriteFileAtomically(const fs::path& path, const std::string& bytes, std::string& errorText) {
  const fs::path temp = path.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    errorText = ErrnoText("cannot create " + temp.string());
    return false;
  }
  const auto abandon = [&](const std::string& what) {
    // errno is read first, since close and unlink may overwrite it.
    errorText = ErrnoText(what);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  if (!WriteAll(fd, bytes)) return abandon("cannot write " + temp.string());
  // Must come before the rename, or a crash could leave the final name on a file whose data never
  // reached the disk.
  if (::fsync(fd) != 0) return abandon("cannot flush " + temp.string() + " to the disk");
  // close can report a late write error. The descriptor must not be closed a second time, so this
  // path does not use abandon.
  if (::close(fd) != 0) {
    errorText = ErrnoText("cannot close " + temp.string());
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    errorText = ErrnoText("cannot replace " + path.string());
    ::unlink(temp.c_str());
    return false;
  }
  // The new name is only durable once the directory entry is on the disk too.
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The target is already replaced at this point, so trouble with the directory is at most a
  // warning and the write still counts as done.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    if (::fsync(dirFd) != 0)
      engine::Log::Warning("The save {} is written but its directory could not be flushed: {}", path.string(),
                           std::strerror(errno));
    ::close(dirFd);
  }
  engine::DataDirectory::Persist();
  return true;
}

// No value means that nothing is there, a dangling link included; other trouble throws, so a
// caller can tell a missing save from one it failed to read. An empty file gives an empty string.
std::optional<std::string> JsonSaver::ReadText(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, because status may set an error code for a missing path as well.
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) throw SaveFileReadException(path, ec.message());
  if (const std::string kind = NonFileKind(path); !kind.empty()) throw SaveFileReadException(path, "it is " + kind);
  // Non-blocking, and checked again once open: what stands there may have changed since.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw SaveFileReadException(path, std::strerror(errno));
  // Asks about the open descriptor, not the path, so the answer holds for what is about to be
  // read. The non-blocking open keeps a named pipe from hanging the game before this check.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    throw SaveFileReadException(path, "it is not a file");
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string reason = std::strerror(errno);
      ::close(fd);
      throw SaveFileReadException(path, reason);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// Prepares the directory, frees a blocked path, scrambles and writes. Failures are logged here, so
// callers need only the result.
bool JsonSaver::SaveDocument(const nlohmann::ordered_json& document, const fs::path& directory,
                             const std::string& fileName) const {
  const fs::path path = FilePath(directory, fileName);
  std::string errorText;
  // When the directory cannot be made, errorText is set and the later steps are skipped down to
  // the common error message.
  if (CreateDirectory(directory, errorText) && s_blocked.contains(path)) {
    fs::path kept;
    std::string moveError;
    if (!MoveAside(path, kept, moveError)) {
      engine::Log::Error(
          "Not writing the save file {}: the unreadable file there could not be moved aside ({}). Move it away by "
          "hand; the progress is kept in memory and written on the next change.",
          path.string(), moveError);
      return false;
    }
    // Unblocked only after the move has worked; after a failed move the next save tries it again.
    s_blocked.erase(path);
    engine::Log::Warning("The unreadable save {} is now kept as {}.", path.string(), kept.string());
  }
  // Invalid UTF-8 inside strings is replaced instead of making dump throw, which also gives
  // EncryptOrDecrypt the valid text it insists on.
  std::string text = document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  try {
    if (errorText.empty() && key_ != 0) text = EncryptOrDecrypt(text, key_);
  } catch (const std::invalid_argument& e) {
    // Reached when the key produces a lone surrogate; the save then fails before
    // WriteFileAtomically is called.
    errorText = e.what();
  }
  if (errorText.empty() && WriteFileAtomically(path, text, errorText)) return true;
  engine::Log::Error(
      "Could not write the save file {}: {}. The progress is kept in memory and the whole record is written again on "
      "the next change.",
      path.string(), errorText);
  return false;
}

// Takes the key as a parameter, so the same text can also be tried as a plain record with 0. A
// failed unscrambling and a failed parse both end as no value with the reason in error.
std::optional<nlohmann::ordered_json> JsonSaver::ParseDocument(const std::string& fileText, std::int32_t key,
                                                               std::string& error) {
  std::string text;
  try {
    text = key != 0 ? EncryptOrDecrypt(fileText, key) : fileText;
  } catch (const std::invalid_argument& e) {
    error = e.what();
    return std::nullopt;
  }
  return engine::ParseJsonBounded<nlohmann::ordered_json>(text, engine::kMaxJsonDepth, &error);
}

void JsonSaver::NotePlainRecord(const fs::path& path) {
  engine::Log::Info("The save {} is a plain record (from a development build); it is read as it is and written in "
                    "this build's form from the next change.",
                    path.string());
}

// Has to run before this process writes into the directory, because WriterIsGone treats our own id
// as a dead writer; LoadSaveFromFile calls it ahead of its read. A missing directory sets ec at
// once and the loop does not start.
void JsonSaver::RemoveUnfinishedWrites(const fs::path& directory) {
  std::error_code ec;
  // Stepped with an error code: a directory that changes under the walk ends it quietly.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    const std::optional<pid_t> owner = TemporaryOwner(entry.path().filename().string());
    std::error_code kindError;
    if (!owner || !entry.is_regular_file(kindError) || !WriterIsGone(*owner)) continue;
    std::error_code removeError;
    fs::remove(entry.path(), removeError);
    if (removeError)
      engine::Log::Warning("The unfinished save write {} could not be removed: {}", entry.path().string(),
                           removeError.message());
  }
}

// True means that a file or nothing stands at path and reading can go on; false means that
// something else stood there and has been moved away. Throws when it cannot be moved, since no
// record could be put in its place.
bool JsonSaver::KeepNonFileAside(const fs::path& path) {
  const std::string kind = NonFileKind(path);
  if (kind.empty()) return true;
  fs::path kept;
  std::string moveError;
  if (!MoveAside(path, kept, moveError))
    throw SaveFileReadException(path, "it is " + kind + " and cannot be moved aside (" + moveError + "); remove it");
  engine::Log::Error(
      "Decryption of json save failed: {} is {}, not a save file. It is kept as {}; a fresh record takes its place.",
      path.string(), kind, kept.string());
  return false;
}

// Copies instead of moving, because the original stays in place as the current save until the next
// write.
void JsonSaver::KeepCopyAside(const fs::path& path, const std::string& reason) {
  const fs::path kept = AsideName(path);
  std::error_code ec;
  // With no copy options an existing target is an error, so an earlier copy is not overwritten.
  fs::copy_file(path, kept, fs::copy_options::none, ec);
  if (!ec) {
    engine::Log::Error(
        "The save {} does not load whole ({}). A copy is kept as {}; the game goes on with what could be read.",
        path.string(), reason, kept.string());
    return;
  }
  // Unprotected, the first change would write over what the record did not take.
  s_blocked.insert(path);
  engine::Log::Error(
      "The save {} does not load whole ({}) and no copy could be kept ({}). It is not written over until it can "
      "be moved aside; move it away by hand to be sure.",
      path.string(), reason, ec.message());
}

namespace {

// Compares member names, not values, and goes down only where both sides hold an object, so array
// elements are not compared. Reading {"a":1,"b":2} against a written {"a":1,"c":3} gives "unknown
// member $.b" and "missing member $.c". A subtree absent from one side counts as one gap.
void CollectMemberGaps(const nlohmann::ordered_json& read, const nlohmann::ordered_json& written,
                       const std::string& at, const std::vector<std::string>& optional,
                       std::vector<std::string>& gaps) {
  if (!read.is_object() || !written.is_object()) return;
  for (const auto& [name, value] : read.items()) {
    const auto it = written.find(name);
    if (it == written.end()) gaps.push_back("unknown member " + at + "." + name);
    else CollectMemberGaps(value, *it, at + "." + name, optional, gaps);
  }
  for (const auto& [name, value] : written.items()) {
    const std::string path = at + "." + name;
    // Optional entries are full paths such as "$.c". They excuse a missing member but not an
    // unknown one.
    if (!read.contains(name) && std::find(optional.begin(), optional.end(), path) == optional.end())
      gaps.push_back("missing member " + path);
  }
}

}  // namespace

// Joins the gaps with commas for a log message; an empty result means that none were found.
std::string JsonSaver::MemberGaps(const nlohmann::ordered_json& read, const nlohmann::ordered_json& written,
                                  const std::vector<std::string>& optional) {
  std::vector<std::string> gaps;
  CollectMemberGaps(read, written, "$", optional, gaps);
  std::string text;
  for (const std::string& gap : gaps) text += (text.empty() ? "" : ", ") + gap;
  return text;
}

void JsonSaver::KeepUnreadableAside(const fs::path& path, const std::string& reason) {
  fs::path kept;
  std::string moveError;
  if (MoveAside(path, kept, moveError)) {
    engine::Log::Error(
        "Decryption of json save failed: {} could not be read ({}). The unreadable file is kept as {}; a fresh "
        "record takes its place.",
        path.string(), reason, kept.string());
    return;
  }
  // The file is still at its old path, so the block makes SaveDocument try the move again before
  // it writes there.
  s_blocked.insert(path);
  engine::Log::Error(
      "Decryption of json save failed: {} could not be read ({}) and could not be moved aside ({}). It is left in "
      "place and not written over; move it away by hand.",
      path.string(), reason, moveError);
}

}  // namespace Quillon::GameSaver
