// Reads and writes the save package's JSON files, scrambled under EncryptionKey when it
// is not 0. Writes are atomic and durable; a file that cannot be read is moved aside, never
// overwritten. Used by the save manager, which sets the key before every read or write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Quillon::GameSaver {

// A save file exists but could not be read from the disk (not a parse failure).
class SaveFileReadError : public std::runtime_error {
 public:
  SaveFileReadError(const std::filesystem::path& path, const std::string& reason)
      : std::runtime_error("Cannot read the save file " + path.string() + ": " + reason) {}
};

class JsonSaver {
 public:
  // 0 means plain files.
  static std::int32_t EncryptionKey();
  static void SetEncryptionKey(std::int32_t key);

  // False when the file could not be written; the failure is logged and nothing on the
  // disk is changed.
  template <class T>
  static bool SaveToJson(const T& objectToSave, const std::filesystem::path& directory, const std::string& fileName) {
    nlohmann::ordered_json j;
    to_json(j, objectToSave);
    return SaveDocument(j, directory, fileName);
  }

  // None when there is no file, or when it cannot be parsed as T: then the file is moved
  // aside and "Decryption of json save failed" is logged with the kept copy's path.
  // Throws SaveFileReadError when the file exists but cannot be read.
  template <class T>
  static std::optional<T> LoadJson(const std::filesystem::path& directory, const std::string& fileName) {
    const std::filesystem::path path = FilePath(directory, fileName);
    const std::optional<std::string> text = ReadText(path);
    if (!text) return std::nullopt;
    try {
      const nlohmann::ordered_json document = ParseDocument(*text);
      if (document.is_null()) return std::nullopt;  // written after the saves were deleted
      T object{};
      from_json(document, object);
      return object;
    } catch (const nlohmann::json::exception& e) {
      KeepUnreadableAside(path, e.what());
    } catch (const std::invalid_argument& e) {
      KeepUnreadableAside(path, e.what());
    }
    return std::nullopt;
  }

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

  // The whole file, or none when it does not exist; throws SaveFileReadError otherwise.
  static std::optional<std::string> ReadText(const std::filesystem::path& path);

  // Writes an already built document (scrambled under the key when it is not 0).
  static bool SaveDocument(const nlohmann::ordered_json& document, const std::filesystem::path& directory,
                           const std::string& fileName);

 private:
  static nlohmann::ordered_json ParseDocument(const std::string& fileText);
  static void KeepUnreadableAside(const std::filesystem::path& path, const std::string& reason);
};

}  // namespace Quillon::GameSaver
