// Reads and writes the save package's JSON files, scrambled under the saver's key when it
// is not 0. Writes are atomic and durable; a file that cannot be read is moved aside, never
// overwritten. The save manager makes one with the key of the current settings for each
// read or write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillon::GameSaver {

// A save file exists but could not be read from the disk (not a parse failure).
class SaveFileReadException : public std::runtime_error {
 public:
  SaveFileReadException(const std::filesystem::path& path, const std::string& reason)
      : std::runtime_error("cannot read the save file " + path.string() + ": " + reason) {}
};

class JsonSaver {
 public:
  // 0 means plain files.
  explicit JsonSaver(std::int32_t encryptionKey) : key_(encryptionKey) {}
  std::int32_t EncryptionKey() const { return key_; }

  // False when the file could not be written; the failure is logged and nothing on the
  // disk is changed.
  template <class T>
  bool SaveToJson(const T& objectToSave, const std::filesystem::path& directory, const std::string& fileName) const {
    nlohmann::ordered_json j;
    to_json(j, objectToSave);
    return SaveDocument(j, directory, fileName);
  }

  // None when there is no file, or when it cannot be parsed as T: then the file is moved
  // aside and "Decryption of json save failed" is logged with the kept copy's path. A
  // record that reads but not whole (a member missing, or one it does not know, such as a
  // name with a damaged byte) is returned as far as it reads, and a copy of the file is
  // kept aside first, so the first write cannot wipe what the record did not take. A plain
  // record is read under any key, so a save made by a development build survives in a
  // release one. Something other than a file at the path (a directory, a pipe, a device)
  // is moved aside the same way, never opened. Throws SaveFileReadException when the file
  // exists but cannot be read, or is not a file and cannot be moved aside.
  template <class T>
  std::optional<T> LoadJson(const std::filesystem::path& directory, const std::string& fileName) const {
    const std::filesystem::path path = FilePath(directory, fileName);
    if (!KeepNonFileAside(path)) return std::nullopt;
    const std::optional<std::string> text = ReadText(path);
    if (!text) return std::nullopt;
    T object{};
    std::string error;
    Reading reading = ReadAs(*text, key_, object, error);
    if (reading == Reading::Unreadable && key_ != 0) {
      std::string plainError;
      reading = ReadAs(*text, 0, object, plainError);
      if (reading != Reading::Unreadable) NotePlainRecord(path);
      else if (LooksPlain(*text)) error = plainError;
    }
    if (reading == Reading::Partial) KeepCopyAside(path, error);
    if (reading == Reading::Object || reading == Reading::Partial) return object;
    if (reading == Reading::Unreadable) KeepUnreadableAside(path, error);
    return std::nullopt;
  }

  // Removes the temporary files of writes that never finished because their run ended
  // (a crash, a power cut). Saves and their kept copies are left alone. The manager calls
  // it when it first loads the save.
  static void RemoveUnfinishedWrites(const std::filesystem::path& directory);

  // Creates the directory and its missing parents; false (logged) when it cannot.
  static bool CheckOrCreateDirectory(const std::filesystem::path& directory);

  // XOR of every UTF-16 unit with the key's low 16 bits; its own inverse. Throws
  // std::invalid_argument when text is not valid UTF-8 or the result is not.
  static std::string EncryptOrDecrypt(const std::string& text, std::int32_t encryptionKey);

  // path-combine(directory, fileName) + ".json"
  static std::filesystem::path FilePath(const std::filesystem::path& directory, const std::string& fileName);

  // Writes bytes to path atomically: a temporary file in the same directory, flushed and
  // synced, renamed over the target, then the directory synced. False with errorText set
  // when it fails; the target is then untouched and no temporary file is left.
  static bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string& errorText);

  // The whole file, or none when nothing is there. Throws SaveFileReadException when it cannot
  // be read or is not a file: a pipe or a device is never opened, so a read never blocks.
  static std::optional<std::string> ReadText(const std::filesystem::path& path);

  // Writes an already built document (scrambled under the key when it is not 0).
  bool SaveDocument(const nlohmann::ordered_json& document, const std::filesystem::path& directory,
                    const std::string& fileName) const;

  // The file text under key as a document: none with the reason when it cannot be
  // unscrambled, is not valid JSON or nests deeper than any file of ours should.
  static std::optional<nlohmann::ordered_json> ParseDocument(const std::string& fileText, std::int32_t key,
                                                             std::string& error);

 private:
  enum class Reading { Object, Partial, Empty, Unreadable };

  template <class T>
  static Reading ReadAs(const std::string& fileText, std::int32_t key, T& object, std::string& error) {
    const std::optional<nlohmann::ordered_json> document = ParseDocument(fileText, key, error);
    if (!document) return Reading::Unreadable;
    if (document->is_null()) return Reading::Empty;  // written after the saves were deleted
    try {
      from_json(*document, object);
      // Members are compared with what the record writes back: anything the file holds
      // that the record dropped, or lacks that it filled with a default, is not whole.
      nlohmann::ordered_json back;
      to_json(back, object);
      error = MemberGaps(*document, back, OptionalMembers<T>());
      return error.empty() ? Reading::Object : Reading::Partial;
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
    } catch (const std::invalid_argument& e) {
      error = e.what();
    }
    return Reading::Unreadable;
  }

  // Our records start with '{' in plain form and never do scrambled.
  static bool LooksPlain(const std::string& fileText) { return !fileText.empty() && fileText.front() == '{'; }
  static void NotePlainRecord(const std::filesystem::path& path);
  // True when the path holds a file (or nothing); otherwise moves it aside and returns
  // false, or throws SaveFileReadException when it cannot be moved.
  static bool KeepNonFileAside(const std::filesystem::path& path);
  static void KeepUnreadableAside(const std::filesystem::path& path, const std::string& reason);
  static void KeepCopyAside(const std::filesystem::path& path, const std::string& reason);
  // "unknown member $.a.b, missing member $.c" between what was read and what is written;
  // members at the optional paths may be missing (written from the rest, they carry nothing).
  static std::string MemberGaps(const nlohmann::ordered_json& read, const nlohmann::ordered_json& written,
                                const std::vector<std::string>& optional);
  template <class T>
  static std::vector<std::string> OptionalMembers() {
    if constexpr (requires { T::OptionalMembers(); }) return T::OptionalMembers();
    else return {};
  }

  std::int32_t key_;
};

}  // namespace Quillon::GameSaver
