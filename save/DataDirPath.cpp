/*
 * Checks save file names and folders as text, without touching the disk. An empty result means
 * acceptable; otherwise it is a phrase naming what was expected and what was found.
 */
#include "save/DataDirPath.h"

#include <filesystem>

namespace Quillon::GameSaver {

std::string FileNameProblem(const std::string& name, bool mayBeEmpty) {
  if (name.empty()) return mayBeEmpty ? std::string() : "a file name, found an empty one";
  if (name == "." || name == "..") return "a file name, found '" + name + "', which leaves the save folder";
  // Both separators are refused on every platform, even where a backslash is an ordinary
  // character.
  if (name.find_first_of("/\\") != std::string::npos)
    return "a file name without separators, found '" + name + "', which could leave the save folder";
  if (name.find('\0') != std::string::npos) return "a file name, found one with a NUL character";
  return {};
}

std::string FolderProblem(const std::string& folder) {
  if (folder.find('\0') != std::string::npos) return "a folder, found one with a NUL character";
  const std::filesystem::path p(folder);
  if (p.has_root_path())
    return "a folder relative to the data directory, found '" + folder + "', which leaves the data directory";
  // Compares whole path parts, so "a..b" passes while "a/../b" is refused. An empty folder has no
  // parts and passes.
  for (const auto& part : p)
    if (part == "..") return "a folder inside the data directory, found '" + folder + "', which leaves it";
  return {};
}

}  // namespace Quillon::GameSaver
