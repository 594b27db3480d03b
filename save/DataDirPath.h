// Names the save settings put under the data directory: the save's file name, the profile
// prefix and the save folder. Authored in the settings asset, where a name that would leave
// the data directory ("../../escape", "/tmp", "a/../../b") is refused whole with the file
// and JSON path, as a prefab path that leaves the assets is; set from code, it throws.
#pragma once

#include <string>

#include "engine/scene/Codec.h"

namespace Quillon::GameSaver {

// What the name may be; empty when it is sound, else why it is not.
std::string FileNameProblem(const std::string& name, bool mayBeEmpty);
std::string FolderProblem(const std::string& folder);

// A string that is one file name inside the save folder (no separators, not "." or "..").
class SaveFileName : public std::string {
 public:
  using std::string::string;
  using std::string::operator=;
  SaveFileName(std::string s) : std::string(std::move(s)) {}
};
// A file name prefix: the same, and it may be empty.
class SaveFilePrefix : public std::string {
 public:
  using std::string::string;
  using std::string::operator=;
  SaveFilePrefix(std::string s) : std::string(std::move(s)) {}
};
// A relative folder under the data directory that never climbs out of it.
class SaveFolder : public std::string {
 public:
  using std::string::string;
  using std::string::operator=;
  SaveFolder(std::string s) : std::string(std::move(s)) {}
};

namespace detail {
template <class S, std::string (*Problem)(const std::string&)>
struct CheckedStringCodec {
  static void Load(const nlohmann::json& j, S& v, engine::LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("a string", j);
    std::string text = j.get<std::string>();
    if (const std::string problem = Problem(text); !problem.empty()) ctx.Fail("expected " + problem);
    v = std::move(text);
  }
  static void Clone(const S& s, S& d, engine::CloneContext&) { d = s; }
  static nlohmann::json Save(const S& v) { return static_cast<const std::string&>(v); }
};
inline std::string NameProblem(const std::string& s) { return FileNameProblem(s, false); }
inline std::string PrefixProblem(const std::string& s) { return FileNameProblem(s, true); }
}  // namespace detail

}  // namespace Quillon::GameSaver

template <>
struct engine::Codec<Quillon::GameSaver::SaveFileName>
    : Quillon::GameSaver::detail::CheckedStringCodec<Quillon::GameSaver::SaveFileName,
                                                     &Quillon::GameSaver::detail::NameProblem> {};
template <>
struct engine::Codec<Quillon::GameSaver::SaveFilePrefix>
    : Quillon::GameSaver::detail::CheckedStringCodec<Quillon::GameSaver::SaveFilePrefix,
                                                     &Quillon::GameSaver::detail::PrefixProblem> {};
template <>
struct engine::Codec<Quillon::GameSaver::SaveFolder>
    : Quillon::GameSaver::detail::CheckedStringCodec<Quillon::GameSaver::SaveFolder,
                                                     &Quillon::GameSaver::FolderProblem> {};
