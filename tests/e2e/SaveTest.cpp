// End-to-end runs of `gale save` on real save files in a temporary data directory.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;

using e2e::Outcome;
using e2e::ReadAll;

// Compared byte for byte, both raw and after a parse and dump, so key order and the absence of
// whitespace matter here.
const char* kFresh =
    R"({"resources":{"reorderableList":{},"reqReferences":null,"isExpanded":false,"_keyValues":[],"_keys":[],)"
    R"("_values":[]},"completedTutorials":[],"settings":{"isSoundOn":true,"isVibrationOn":true},)"
    R"("LevelData":{"LevelIndex":0,"completedObjects":[]}})";

// The Cyrillic key takes two UTF-8 bytes per letter and 金 takes three, so this record exercises
// each sequence length Scramble decodes.
const char* kProgress =
    R"({"resources":{"reorderableList":{},"reqReferences":null,"isExpanded":false,"_keyValues":["Gold","Золото"],)"
    R"("_keys":["Gold","Золото"],"_values":[250,3]},"completedTutorials":["Move"],)"
    R"("settings":{"isSoundOn":true,"isVibrationOn":false},"LevelData":{"LevelIndex":2,"completedObjects":["金"]}})";

// The game's scrambling: every UTF-16 unit XOR-ed with the key; the texts here stay in the
// Basic Multilingual Plane, so one unit per character.
std::string Scramble(const std::string& utf8, char16_t key) {
  std::u32string cps;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone gives the length. Anything from 0xE0 up counts as three bytes, so
    // four-byte characters must stay out of the input.
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : (b & 0x0F);
    // Each continuation byte adds six bits: 金 is E9 87 91, giving 0x9, then 0x247, then 0x91D1.
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    cps.push_back(cp ^ key);
    i += n;
  }
  std::string out;
  for (const char32_t cp : cps) {
    // The length follows the scrambled value, not the source character: '{' is 0x7B, which XOR
    // 0x2A7 makes 0x2DC, written as the two bytes CB 9C.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

class SaveTest : public e2e::ScratchTest {
 protected:
  SaveTest() : ScratchTest("gale-e2e-save-") {}

  // `gale save <args>` on Data().
  Outcome Save(const std::string& args) const { return GaleOnData("save " + args); }

  // The temporary stream closes at the end of its statement, so the text is on file before a
  // command runs. Binary mode keeps the bytes exact for later comparison.
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Development builds write plain files, release builds scrambled ones.
  bool HoldsFreshRecord(const fs::path& p) const {
    const std::string text = ReadAll(p);
    return text == kFresh || text == Scramble(kFresh, 0x2A7);
  }
  fs::path SaveFile() const { return Data() / "Prog" / "SData.json"; }
  // Sorted because directory iteration has no fixed order. The iterator throws if the Prog
  // directory does not exist, so call this only after something has created it.
  std::vector<std::string> SaveDirFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Data() / "Prog")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SaveTest, PathNamesTheSaveFileInTheDataDirectory) {
  const Outcome r = Save("path");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, SaveFile().string() + "\n");
  // Asking for the path must not create the save.
  EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveTest, ShowPrintsThePlainRecord) {
  Write(SaveFile(), kProgress);
  const Outcome r = Save("show");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // ordered_json keeps the keys in file order, where plain json would sort them. Dumping again
  // removes any layout differences in the printed text.
  EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(), kProgress);
  EXPECT_EQ(ReadAll(SaveFile()), kProgress);
}

TEST_F(SaveTest, ShowUnscramblesARecordOfAReleaseBuild) {
  Write(SaveFile(), Scramble(kProgress, 0x2A7));
  const Outcome r = Save("show");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(), kProgress);
}

TEST_F(SaveTest, ShowOfAMissingOrUnreadableSaveFailsAndChangesNothing) {
  Outcome r = Save("show");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("there is no save"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(SaveFile()));

  // A record cut off in the middle exits with 2, while a missing one exits with 1.
  Write(SaveFile(), "{\"resources\":");
  r = Save("show");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << r.err;
  // Showing must not move the damaged file aside, as a sim run does in LevelsTest.
  EXPECT_EQ(SaveDirFiles(), std::vector<std::string>{"SData.json"});
  EXPECT_EQ(ReadAll(SaveFile()), "{\"resources\":");
}

TEST_F(SaveTest, ResetKeepsTheOldSaveAsABackupAndWritesAFreshRecord) {
  Write(SaveFile(), kProgress);
  Outcome r = Save("reset");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("SData.json.bak"), std::string::npos) << r.out;
  EXPECT_EQ(SaveDirFiles(), (std::vector<std::string>{"SData.json", "SData.json.bak"}));
  EXPECT_EQ(ReadAll(SaveFile().string() + ".bak"), kProgress);
  EXPECT_TRUE(HoldsFreshRecord(SaveFile()));

  r = Save("show");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(), kFresh);
}

TEST_F(SaveTest, ResetWithoutASaveWritesAFreshRecord) {
  const Outcome r = Save("reset");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With no earlier save there is nothing to back up, so no .bak may appear.
  EXPECT_EQ(SaveDirFiles(), std::vector<std::string>{"SData.json"});
  EXPECT_TRUE(HoldsFreshRecord(SaveFile()));
}

TEST_F(SaveTest, WrongCommandLinesAreUsageErrors) {
  // No subcommand, an unknown one, and a valid one with an option it does not take.
  for (const char* args : {"", "bogus", "show --frames 3"}) {
    SCOPED_TRACE(args);
    const Outcome r = Save(args);
    EXPECT_EQ(r.exitCode, 2);
    // rfind from position 0 matches only at the start, so the message must begin with this prefix.
    EXPECT_EQ(r.err.rfind("gale save: ", 0), 0u) << r.err;
  }
}

}  // namespace
