/*
 * Shows, resets or locates the save file without running the game. RunSave takes the action word
 * off the front, parses the rest, and sets the data directory and the assets root before anything
 * asks for the save settings, since these decide which file and key are used. Show goes through
 * ReadRecord, which tries both forms a save can have; Reset moves the old file aside and lets
 * GameSaver write a new one. Results go to standard output and problems to standard error.
 */
#include "SaveCommand.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/AssetDatabase.h"
#include "save/GameSaver.h"
#include "save/JsonSaver.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Quillon::GameSaver::JsonSaver;

constexpr int kBadInputExit = 2;  // a save that cannot be read, as for any bad input

const char* kSaveHelp =
    "usage: gale save show|reset|path [--data-dir DIR] [--assets DIR]\n"
    "\n"
    "  show   print the save record as JSON (unscrambled); the file is not changed\n"
    "  reset  start the progress afresh: the current save is kept as SData.json.bak and a\n"
    "         fresh record is written\n"
    "  path   print where the save file lives\n"
    "  --data-dir DIR  the data directory (default: the per-user data directory)\n"
    "  --assets DIR    assets directory with the save settings (default: the one the game was built with)\n";

// The record under the key this build uses, else in the other build kind's form (a save
// copied from one kind of build to the other).
std::optional<nlohmann::ordered_json> ReadRecord(const std::string& fileText, std::string& error) {
  const std::int32_t current = GameSaver::GetEncryptionKeyWithCurrentSettings();
  // Key 0 stands for the plain form. A build that uses it tries the settings' key as the other
  // form; a build with a key tries 0.
  const std::int32_t other = current == 0 ? GameSaver::Settings().EncryptionKey() : 0;
  // A plain save is a JSON object, so its first character tells which of the two failures is worth
  // reporting.
  const bool looksPlain = !fileText.empty() && fileText.front() == '{';
  // A failed parse or conversion just records its problem, and the loop goes on to the other key.
  for (const std::int32_t key : {current, other}) {
    std::string problem;
    try {
      if (const auto document = JsonSaver::ParseDocument(fileText, key, problem)) {
        SaveGame record;
        // Reading into a SaveGame and writing it back prints the record as that type holds it, not
        // the raw text of the file.
        from_json(*document, record);
        if (key != current)
          std::cerr << "gale save: the file is in the form of " << (key == 0 ? "a development" : "a release")
                    << " build\n";
        nlohmann::ordered_json j;
        to_json(j, record);
        return j;
      }
    } catch (const nlohmann::json::exception& e) {
      problem = e.what();
    } catch (const std::invalid_argument& e) {
      problem = e.what();
    }
    // Report the failure of the form the text is in.
    if (error.empty() || looksPlain == (key == 0)) error = problem;
  }
  return std::nullopt;
}

// Returns 1 when there is no save and 2 when there is one that cannot be read.
int Show() {
  const fs::path path = GameSaver::Settings().SavePath();
  const std::optional<std::string> text = JsonSaver::ReadText(path);
  if (!text) {
    std::cerr << "gale save: there is no save at " << path.string() << " yet; the game creates it on its first run\n";
    return 1;
  }
  std::string error;
  const auto record = ReadRecord(*text, error);
  if (!record) {
    std::cerr << "gale save: the save " << path.string() << " cannot be read (" << error
              << "); it is left as it is\n";
    return kBadInputExit;
  }
  std::cout << record->dump(2) << "\n";
  return 0;
}

int Reset() {
  const fs::path path = GameSaver::Settings().SavePath();
  const fs::path backup = path.string() + ".bak";
  std::error_code ec;
  const bool hadSave = fs::exists(path, ec);
  if (hadSave) {
    // On POSIX the rename replaces an earlier .bak, so one previous save is kept. The move comes
    // first: if it fails, nothing has been touched.
    fs::rename(path, backup, ec);
    if (ec) {
      std::cerr << "gale save: cannot move the save " << path.string() << " aside to " << backup.string() << " ("
                << ec.message() << "); nothing was changed\n";
      return 1;
    }
  }
  GameSaver::Unload();
  GameSaver::Save();  // no file: a fresh record is created and written
  // The path was empty after the move, so a file found here can have come just from the Save
  // above.
  if (!fs::exists(path, ec)) {
    std::cerr << "gale save: the fresh save could not be written to " << path.string() << "\n";
    return 1;
  }
  std::cout << "The save " << path.string() << " starts afresh";
  if (hadSave) std::cout << "; the previous one is kept as " << backup.string();
  std::cout << "\n";
  return 0;
}

}  // namespace

int RunSave(const std::vector<std::string>& args) {
  std::vector<std::string> options = args;
  std::string action;
  // A first word starting with -- is an option, not an action. So `--help` alone leaves the action
  // empty, which is why help is handled before the action is checked.
  if (!options.empty() && options.front().rfind("--", 0) != 0) {
    action = options.front();
    options.erase(options.begin());
  }
  const CommandLine cl(options, {{"help", false}, {"data-dir"}, {"assets"}});
  if (cl.Has("help")) {
    std::cout << kSaveHelp;
    return 0;
  }
  if (action.empty()) throw UsageException("say what to do: show, reset or path (see gale save --help)");
  if (action != "show" && action != "reset" && action != "path")
    throw UsageException("unknown action '" + action + "' (see gale save --help)");
  // Must precede the Path call below, which is checked as the directory in use.
  if (const auto dir = cl.Get("data-dir")) engine::DataDirectory::SetOverride(*dir);
  std::error_code ec;
  const fs::path dataDir = engine::DataDirectory::Path();
  // A directory that does not exist yet is accepted; just something else in its place is refused.
  if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
    throw UsageException("the data directory '" + dataDir.string() + "' is not a directory");

  engine::Engine engine;
  if (const auto assets = cl.Get("assets")) {
    RequireDirectory(*assets, "assets directory");
    // The save settings are read from the assets directory, so the root is changed before the
    // first Settings call.
    engine.Service<engine::AssetDatabase>().SetRoot(*assets);
  }
  if (action == "path") {
    std::cout << GameSaver::Settings().SavePath().string() << "\n";
    return 0;
  }
  try {
    return action == "show" ? Show() : Reset();
  } catch (const Quillon::GameSaver::SaveFileReadException& e) {
    std::cerr << "gale save: " << e.what() << "\n";
    return kBadInputExit;
  }
}

}  // namespace app
