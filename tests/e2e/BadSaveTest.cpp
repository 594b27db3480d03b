// End-to-end runs of `gale` on saves and command lines that used to stop the game: an
// empty data directory option, unfinished writes of a crashed run, saves nested too deep,
// things that are not files at the save's path, error lines with bytes that are not UTF-8,
// a report into a pipe, and values at the end of the 32-bit range.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;
using e2e::ReadAll;

// Holds no standard output, because Gale below sends that to /dev/null.
struct Outcome {
  int exitCode;
  std::string err;
};

class BadSaveTest : public e2e::ScratchTest {
 protected:
  BadSaveTest() : ScratchTest("gale-e2e-bad-save-") {}

  // `gale <args>` as given (no data directory added); a run that hangs is cut off and fails.
  Outcome Gale(const std::string& args, const std::string& env = "") {
    const fs::path err = dir_ / "stderr.txt";
    // The shell reads this line, so quotes in args work and env may be variable assignments, which
    // reach gale through timeout, or a whole command that ends in a semicolon.
    const std::string cmd = env + " timeout 120 " + std::string(GALE_EXE) + " " + args + " > /dev/null 2> " +
                            err.string();
    const int status = std::system(cmd.c_str());
    // timeout exits with 124 when it has to stop the run, which matches neither the 0 nor the 2
    // that the tests expect.
    return {WEXITSTATUS(status), ReadAll(err)};
  }
  Outcome Show() { return Gale("save show --data-dir " + Data().string()); }
  // A sim run that may fail, with its report when it wrote one.
  Outcome SimRun(const std::string& args) {
    return Gale("sim " + args + " --data-dir " + Data().string() + " --report " + (dir_ / "r.json").string());
  }

  fs::path SaveDir() const { return Data() / "Prog"; }
  fs::path SaveFile() const { return SaveDir() / "SData.json"; }
  // Replaces an earlier save completely, since opening the stream truncates the file.
  void WriteSave(const std::string& text) const {
    fs::create_directories(SaveDir());
    std::ofstream(SaveFile(), std::ios::binary) << text;
  }
  std::vector<std::string> SaveDirFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(SaveDir())) names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets a test compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<fs::path> KeptCopies() const {
    std::vector<fs::path> kept;
    // rfind with position 0 can match only at the start, so this is a prefix test. Only names are
    // looked at: a kept copy may be a pipe or a link to a device, which must not be opened.
    for (const auto& name : SaveDirFiles())
      if (name.rfind("SData.json.corrupt-", 0) == 0) kept.push_back(SaveDir() / name);
    return kept;
  }
  nlohmann::json SavedRecord() const { return nlohmann::json::parse(ReadAll(SaveFile())); }

  // Counts newlines, so one error line counts as 1 only if it ends with one.
  static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(BadSaveTest, AnEmptyDataDirectoryIsAUsageErrorAndTouchesNoPlayersData) {
  // Neither directory is created by the test, so either one existing after a run means gale fell
  // back to the player's default place.
  const fs::path xdg = dir_ / "xdg";
  const fs::path home = dir_ / "home";
  const std::string env = "XDG_DATA_HOME=" + xdg.string() + " HOME=" + home.string();
  const std::vector<std::string> commands = {"sim --frames 1", "shot --frames 1 --out " + (dir_ / "s.png").string(),
                                             "play --frames 1", "save show", "save reset"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const Outcome r = Gale(command + " --data-dir ''", env);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("option '--data-dir' needs a value, got an empty one"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_FALSE(fs::exists(xdg));
    EXPECT_FALSE(fs::exists(home));
  }
}

TEST_F(BadSaveTest, PathsThatCannotBeReachedAreUsageErrors) {
  const fs::path loop = dir_ / "loop";
  // The two links point at each other, so resolving a path through them fails with a loop error.
  // The first is made while its target does not exist yet, which a symbolic link allows.
  fs::create_symlink(dir_ / "loop2", loop);
  fs::create_symlink(loop, dir_ / "loop2");
  // 300 characters are more than the 255 bytes that common Linux file systems allow for one name.
  const std::string tooLong = (dir_ / std::string(300, 'a')).string();
  const std::string data = " --data-dir " + Data().string();
  // Two bad paths in seven commands make 14 runs. The usual data directory is left out where the
  // bad path is itself the data directory.
  for (const std::string& bad : {(loop / "x").string(), tooLong}) {
    for (const std::string& command :
         {"sim --frames 1 --assets " + bad + data, "sim --frames 1 --scene " + bad + data,
          "sim --frames 1 --report " + bad + data, "sim --frames 1 --data-dir " + bad,
          "shot --frames 1 --out " + bad + "/s.png" + data, "save show --assets " + bad + data,
          "save show --data-dir " + bad}) {
      SCOPED_TRACE(command);
      const Outcome r = Gale(command);
      EXPECT_EQ(r.exitCode, 2);
      EXPECT_EQ(r.err.find("internal error"), std::string::npos) << r.err;
      EXPECT_EQ(Lines(r.err), 1) << r.err;
    }
  }
}

TEST_F(BadSaveTest, AStartRemovesTheUnfinishedWriteOfACrashedRunAndKeepsEveryCopy) {
  WriteSave(R"({"resources":{"_keys":["Gold"],"_values":[12]},"completedTutorials":[],)"
            R"("settings":{"isSoundOn":true,"isVibrationOn":true},"LevelData":{"LevelIndex":0,"completedObjects":[]}})");
  // 999999999 is past any process id: its run has ended.
  for (const char* name : {"SData.json.tmp-999999999", "SData.json.bak", "SData.json.corrupt-20250101T000000Z"})
    std::ofstream(SaveDir() / name) << "{\"resources\":";
  const nlohmann::json r = Sim("--frames 1");
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"];
  // The backup and the kept copy hold the same cut-off JSON as the removed file, so the name
  // decides what goes, not the content.
  EXPECT_EQ(SaveDirFiles(),
            (std::vector<std::string>{"SData.json", "SData.json.bak", "SData.json.corrupt-20250101T000000Z"}));
  EXPECT_EQ(r["resources"]["Gold"], 12);
}

TEST_F(BadSaveTest, ASaveNestedTooDeeplyIsRefusedByShowAndKeptAsideByTheGame) {
  // The brackets balance, so the text is well-formed JSON and its depth is the only thing to
  // refuse.
  const std::string text = R"({"completedTutorials":)" + std::string(150000, '[') + std::string(150000, ']') + "}";
  WriteSave(text);
  Outcome r = Show();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("nested at most"), std::string::npos) << r.err.substr(0, 400);
  EXPECT_EQ(Lines(r.err), 1);
  // Checked before the sim run, which moves this file aside and writes a new one.
  EXPECT_EQ(ReadAll(SaveFile()), text);

  r = SimRun("--frames 1");
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 400);
  const auto kept = KeptCopies();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadAll(kept[0]), text);
  EXPECT_EQ(SavedRecord()["LevelData"]["LevelIndex"], 0);
  // The fresh record starts the next run without complaint.
  EXPECT_EQ(Sim("--frames 1")["log"]["error"], 0);
}

TEST_F(BadSaveTest, WhatIsNotAFileAtTheSavePathIsKeptAsideAndNeverRead) {
  struct Case {
    const char* name;
    // Returns void because ASSERT_EQ can be used only in functions that do.
    std::function<void()> make;
  };
  const Case cases[] = {
      {"directory", [&] { fs::create_directories(SaveFile() / "inside"); }},
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0644), 0); }},
      {"link to a device", [&] { fs::create_symlink("/dev/zero", SaveFile()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from nothing keeps the count of kept copies at one for each case. remove_all
    // deletes a link itself and does not follow it to the device.
    fs::remove_all(Data());
    fs::create_directories(SaveDir());
    c.make();
    Outcome r = Show();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot read the save file " + SaveFile().string()), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;

    r = SimRun("--frames 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(KeptCopies().size(), 1u);
    // symlink_status does not follow links, so a link left at the path fails here even if its
    // target were a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SaveFile())));
    EXPECT_EQ(SavedRecord()["LevelData"]["LevelIndex"], 0);
  }
}

TEST_F(BadSaveTest, ADirectoryAtTheSavePathThatCannotBeMovedSaysWhatToRemove) {
  // A path so long that the kept copy's longer name cannot exist: the move fails.
  fs::path data = dir_;
  while (data.string().size() + 201 < 4075 - 16 - 1) data /= std::string(200, 'd');
  // The loop adds 201 characters a step, a slash and 200 letters; this last part fills up to the
  // exact length. From a dir_ of 40 characters, 19 steps give 3859, then a slash and 199 letters
  // give 4059, and the 16 of "/Prog/SData.json" make 4075. Linux allows 4095, and a suffix like
  // ".corrupt-20250101T000000Z" adds 25, which makes 4100.
  data /= std::string(4075 - 16 - data.string().size() - 1, 'e');
  const fs::path save = data / "Prog" / "SData.json";
  ASSERT_EQ(save.string().size(), 4075u);
  fs::create_directories(save / "inside");

  for (const char* command : {"sim --frames 1", "save show"}) {
    SCOPED_TRACE(command);
    const Outcome r = Gale(std::string(command) + " --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot read the save file " + save.string() + ": it is a directory"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("internal error"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    // The directory and what it holds must survive both commands.
    EXPECT_TRUE(fs::is_directory(save / "inside"));
  }
}

TEST_F(BadSaveTest, AnErrorLineWithBytesThatAreNotUtf8KeepsThemInTheReport) {
  // The bytes FF and FE never occur in valid UTF-8.
  WriteSave("{\"completedTutorials\":[\"\xff\xfe\"]}");
  const nlohmann::json r = Sim("--frames 1");
  ASSERT_FALSE(r["errors"].empty());
  const std::string line = r["errors"][0].get<std::string>();
  EXPECT_NE(line.find("Decryption of json save failed"), std::string::npos) << line;
  // The report holds the byte as four plain characters, a backslash, x and two digits, because a
  // JSON text has to be valid UTF-8.
  EXPECT_NE(line.find("\\xFF"), std::string::npos) << line;
  EXPECT_EQ(SaveDirFiles().size(), 2u) << "the save and its kept copy";
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(BadSaveTest, AReportIntoAPipeIsWrittenIntoItNotOverIt) {
  const fs::path pipe = dir_ / "report.fifo";
  const fs::path got = dir_ / "got.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // The reader has to start first, because opening a pipe for writing waits for one. The subshell
  // puts it in the background, so the shell goes straight on to gale, and its own timeout ends it
  // if nothing is ever written.
  const std::string reader = "(timeout 120 cat " + pipe.string() + " > " + got.string() + " &);";
  const Outcome r = Gale("sim --frames 1 --data-dir " + Data().string() + " --report " + pipe.string(), reader);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Writing a temporary file and renaming it over the path would have left a regular file here.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
  // The reader may still be copying the report's last bytes.
  for (int i = 0; i < 100 && ReadAll(got).rfind("}\n") == std::string::npos; ++i) ::usleep(50'000);
  // The wait above lasts at most 100 times 50 ms, 5 seconds; a report still cut off then fails to
  // parse.
  EXPECT_EQ(nlohmann::json::parse(ReadAll(got))["frames"], 1);
}

TEST_F(BadSaveTest, GoldAndTheLevelIndexStopAtTheLargestValueInsteadOfTurningNegative) {
  // A player past the tutorials: the autopilot goes for the gold first.
  WriteSave(R"({"resources":{"_keys":["Gold","Force"],"_values":[2147483640,5]},)"
            R"("completedTutorials":["TutorialMove","TutorialClearTrash","TutorialBuildHouse",)"
            R"("TutorialCatchFish","TutorialGetUpgrade"]})");
  // Gold starts 7 below the 32-bit maximum of 2147483647, so earning 8 or more would overflow a
  // plain addition.
  Outcome r = SimRun("--frames 600 --autopilot");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The undefined behaviour sanitizer prints these words on signed overflow and by default lets
  // the program go on, so the exit code alone would not show it.
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
  nlohmann::json report = nlohmann::json::parse(ReadAll(dir_ / "r.json"));
  EXPECT_EQ(report["resources"]["Gold"], 2147483647);
  EXPECT_EQ(SavedRecord()["resources"]["_values"][0], 2147483647);

  WriteSave(R"({"LevelData":{"LevelIndex":2147483647}})");
  r = SimRun("--frames 10");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
  report = nlohmann::json::parse(ReadAll(dir_ / "r.json"));
  EXPECT_EQ(report["level"]["index"], 2147483647);
  // The number cannot be one more than an index already at the maximum, so both read the same.
  EXPECT_EQ(report["level"]["number"], 2147483647);
}

}  // namespace
