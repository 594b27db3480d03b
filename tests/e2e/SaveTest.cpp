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
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

const char* kFresh =
    R"({"resources":{"reorderableList":{},"reqReferences":null,"isExpanded":false,"_keyValues":[],"_keys":[],)"
    R"("_values":[]},"completedTutorials":[],"settings":{"isSoundOn":true,"isVibrationOn":true},)"
    R"("LevelData":{"LevelIndex":0,"completedObjects":[]}})";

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
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : (b & 0x0F);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    cps.push_back(cp ^ key);
    i += n;
  }
  std::string out;
  for (const char32_t cp : cps) {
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

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() {
    dir_ = fs::temp_directory_path() / ("gale-e2e-save-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~SaveTest() override { fs::remove_all(dir_); }

  Outcome Gale(const std::string& args) {
    const fs::path outFile = dir_ / "stdout.txt";
    const fs::path errFile = dir_ / "stderr.txt";
    const std::string cmd = std::string(GALE_EXE) + " save " + args + " --data-dir " + Data().string() + " > " +
                            outFile.string() + " 2> " + errFile.string();
    const int status = std::system(cmd.c_str());
    return {WEXITSTATUS(status), Read(outFile), Read(errFile)};
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Development builds write plain files, release builds scrambled ones.
  bool HoldsFreshRecord(const fs::path& p) const {
    const std::string text = Read(p);
    return text == kFresh || text == Scramble(kFresh, 0x2A7);
  }
  fs::path Data() const { return dir_ / "data"; }
  fs::path SaveFile() const { return Data() / "Prog" / "SData.json"; }
  std::vector<std::string> SaveDirFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Data() / "Prog")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(SaveTest, PathNamesTheSaveFileInTheDataDirectory) {
  const Outcome r = Gale("path");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, SaveFile().string() + "\n");
  EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveTest, ShowPrintsThePlainRecord) {
  Write(SaveFile(), kProgress);
  const Outcome r = Gale("show");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(), kProgress);
  EXPECT_EQ(Read(SaveFile()), kProgress);
}

TEST_F(SaveTest, ShowUnscramblesARecordOfAReleaseBuild) {
  Write(SaveFile(), Scramble(kProgress, 0x2A7));
  const Outcome r = Gale("show");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(), kProgress);
}

TEST_F(SaveTest, ShowOfAMissingOrUnreadableSaveFailsAndChangesNothing) {
  Outcome r = Gale("show");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("there is no save"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(SaveFile()));

  Write(SaveFile(), "{\"resources\":");
  r = Gale("show");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << r.err;
  EXPECT_EQ(SaveDirFiles(), std::vector<std::string>{"SData.json"});
  EXPECT_EQ(Read(SaveFile()), "{\"resources\":");
}

TEST_F(SaveTest, ResetKeepsTheOldSaveAsABackupAndWritesAFreshRecord) {
  Write(SaveFile(), kProgress);
  Outcome r = Gale("reset");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("SData.json.bak"), std::string::npos) << r.out;
  EXPECT_EQ(SaveDirFiles(), (std::vector<std::string>{"SData.json", "SData.json.bak"}));
  EXPECT_EQ(Read(SaveFile().string() + ".bak"), kProgress);
  EXPECT_TRUE(HoldsFreshRecord(SaveFile()));

  r = Gale("show");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(), kFresh);
}

TEST_F(SaveTest, ResetWithoutASaveWritesAFreshRecord) {
  const Outcome r = Gale("reset");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(SaveDirFiles(), std::vector<std::string>{"SData.json"});
  EXPECT_TRUE(HoldsFreshRecord(SaveFile()));
}

TEST_F(SaveTest, WrongCommandLinesAreUsageErrors) {
  for (const char* args : {"", "bogus", "show --frames 3"}) {
    SCOPED_TRACE(args);
    const Outcome r = Gale(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("gale save: ", 0), 0u) << r.err;
  }
}

}  // namespace
