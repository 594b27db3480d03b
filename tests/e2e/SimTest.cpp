// End-to-end runs of the real gale executable on real files in a temporary directory.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;
using e2e::Outcome;

// Runs `gale sim` and `gale play` from the command line and judges them by exit code, stderr, the
// JSON report and the files they leave in the temporary directory. WriteScene() puts input files
// there and returns paths for the command line. The other helpers build inputs that break in less
// obvious ways: nesting too deep, prefabs in a cycle, and a scene that loads but fails at
// start-up. All of them feed one table of refusals, whose rows each pair a command line with words
// the error must contain.
class SimTest : public e2e::ScratchTest {
 protected:
  SimTest() : ScratchTest("gale-e2e-") {}

  // An existing file of the same name is overwritten, so inputs needed together must have
  // different names. The stream closes within its own statement, so the file is complete when the
  // path is returned.
  std::string WriteScene(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }

  // A scene whose objects nest `depth` deep through their children.
  static std::string DeepScene(int depth) {
    // DeepScene(2) gives {"objects": [{"children": [{"children": []}]}]}. The text is built in
    // loops, so a depth of 100,000 needs no recursion here.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
  }
  // Two prefabs that include each other; returns the path of the first.
  std::string CyclePrefab() {
    // Both paths are fixed before either file is written, since each file names the other. They go
    // into the JSON unescaped, so they must not contain quotes or backslashes.
    const std::string a = (dir_ / "A.prefab.json").string(), b = (dir_ / "B.prefab.json").string();
    WriteScene("A.prefab.json", R"({"children": [{"prefab": ")" + b + "\"}]}");
    WriteScene("B.prefab.json", R"({"children": [{"prefab": ")" + a + "\"}]}");
    return a;
  }

  // The capture-loop test scene with its tornado's statistics table taken away: it loads,
  // and the tornado's start-up fails on it.
  std::string TornadoWithoutItsConfig() {
    // Only a changed copy is written, to the temporary directory; the scene in the source tree
    // stays as it is.
    std::ifstream in(fs::path(GALE_SOURCE_DIR) / "assets/scenes/tests/CaptureLoop.scene.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (auto& object : scene["objects"]) {
      // Without this check, operator[] would add a null "components" member to objects that have
      // none, and the copy would differ from the original in more than the one field.
      if (!object.contains("components")) continue;
      // The field stays in place with the value null rather than being erased.
      for (auto& component : object["components"])
        if (component["type"] == "HurricaneStats") component["fields"]["_config"] = nullptr;
    }
    return WriteScene("noconfig.scene.json", scene.dump());
  }
};

TEST_F(SimTest, RunsTheStartSceneAndWritesTheReport) {
  const nlohmann::json r = Sim("--frames 120");
  EXPECT_EQ(r["frames"], 120);
  // 120 frames at 60 a second make 2.0 seconds; the tolerance allows for rounding in floating
  // point.
  EXPECT_NEAR(r["sim_seconds"].get<double>(), 2.0, 1e-9);
  // The start scene hands over to the saved level (the first one on a fresh save).
  EXPECT_EQ(r["scene"], "scenes/Level1.scene.json");
  EXPECT_EQ(r["log"]["error"], 0);
  EXPECT_TRUE(r["errors"].empty());
  EXPECT_TRUE(fs::exists(dir_ / "data" / "gale.log"));
}

TEST_F(SimTest, RefusesBadScenesAndCommandLinesWithOneLineAndExitCode2) {
  // The whole table is built before the loop starts, so every input file exists before the first
  // run. The two position rows test different limits: 1e308 fits a double but not a float, which
  // ends near 3.4e38, while 1e309 is past a double as well.
  const struct {
    const char* name;
    // This member is a std::string because most rows join their arguments at run time; a pointer
    // into such a temporary would dangle.
    std::string args;
    const char* mustSay;
  } cases[] = {
      {"invalid json", "--scene " + WriteScene("bad.scene.json", "{\"objects\": [}"), "expected valid JSON"},
      {"unknown component", "--scene " + WriteScene("u.scene.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})"),
       "$.objects[0].components[0].type"},
      {"dangling reference",
       "--scene " + WriteScene("d.scene.json",
                               R"({"objects": [{"components": [{"type": "BatchInstaller", "fields": {"toBeInstalled": [{"ref": "ghost"}]}}]}]})"),
       "dangling reference 'ghost'"},
      {"wrong kind",
       "--scene " + WriteScene("w.scene.json",
                               R"({"objects": [{"components": [{"type": "FinderInstaller", "fields": {"classNames": "x"}}]}]})"),
       "$.objects[0].components[0].fields.classNames: expected an array"},
      {"nested too deep", "--scene " + WriteScene("deep.scene.json", DeepScene(100'000)),
       "deep.scene.json: $.objects[0].children[0].children(...)"},
      {"position past a float", "--scene " + WriteScene("f.scene.json", R"({"objects": [{"position": [0, 1e308, 0]}]})"),
       "f.scene.json: $.objects[0].position[1]: expected a number a float can hold"},
      {"position past a double", "--scene " + WriteScene("g.scene.json", R"({"objects": [{"position": [1e309, 0, 0]}]})"),
       "g.scene.json: $.objects[0].position[0]: expected a number a double can hold"},
      {"prefab cycle", "--scene " + WriteScene("c.scene.json", R"({"objects": [{"prefab": ")" + CyclePrefab() + "\"}]}"),
       "c.scene.json: $.objects[0].prefab: prefab cycle: "},
      {"a component failing on the scene's data", "--scene " + TornadoWithoutItsConfig(),
       "HurricaneInitializer on 'Tornado' failed in Start: Value cannot be null. Parameter: _config"},
      {"missing scene", "--scene " + (dir_ / "none.scene.json").string(), "does not exist"},
      {"unknown flag", "--bogus", "unknown option '--bogus'"},
      {"bad frames", "--frames many", "whole number"},
      {"action without a kind", "--action NextLevelButton@10", "expected tap:NAME@FRAME"},
      {"action without a frame", "--action tap:NextLevelButton", "expected tap:NAME@FRAME"},
      {"action with a negative frame", "--action tap:Start@-3", "a whole number from 0"},
      {"action without a name", "--action tap:@3", "expected tap:NAME@FRAME"},
      {"an option where a value belongs", "--data-dir --autopilot",
       "option '--data-dir' needs a value, got the option '--autopilot'"},
      {"a value that is the next option", "--scene --frames 10", "option '--scene' needs a value, got the option"},
      {"report in a missing directory", "--report " + (dir_ / "none" / "r.json").string(), "does not exist"},
      {"report that is a directory", "--report " + dir_.string(), "needs a file, got the directory"},
  };
  for (const auto& c : cases) {
    std::string args = c.args;
    // Rows without a frame count get a short one, so a command accepted by mistake still ends
    // soon. It goes at the end to keep pairs such as `--data-dir --autopilot` next to each other.
    if (args.find("--frames") == std::string::npos) args += " --frames 10";
    SCOPED_TRACE(c.name);
    e2e::ExpectRefusal(GaleOnData("sim " + args), c.mustSay);
  }
  // The path is relative, so this looks in the test's working directory, where the option would
  // have ended up as a directory.
  EXPECT_FALSE(fs::exists("--autopilot")) << "an option taken as a directory's name";
}

TEST_F(SimTest, PlayWithoutADisplayRunsTheFramesAskedForAndWritesTheReportAndThePicture) {
  const fs::path report = dir_ / "play.json", picture = dir_ / "play.png";
  // The leading space lets this be appended directly to each command line below.
  const std::string data = " --data-dir " + (dir_ / "data").string();
  // Each test runs in a process of its own, so the display is gone for this one only.
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const Outcome r =
      Gale("play --frames 30 --size 270x480 --report " + report.string() + " --out " + picture.string() + data);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(report);
  const nlohmann::json played = nlohmann::json::parse(in);
  EXPECT_EQ(played["frames"], 30);
  EXPECT_EQ(played["shot"]["width"], 270);
  // The PNG header's width and height, big-endian after the signature and chunk head.
  std::ifstream png(picture, std::ios::binary);
  // The width starts at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of chunk
  // type, and the height at byte 20. Zeroing the array makes a missing or short file read as 0 and
  // fail the checks.
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  // 480 is stored as 00 00 01 E0, and 1 * 256 + 224 = 480. The bytes must be unsigned: as a signed
  // char, E0 would be negative and spoil the result.
  const auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(be32(16), 270);
  EXPECT_EQ(be32(20), 480);

  // These commands run with the display variables still unset, and their bad options must be
  // refused all the same.
  const struct {
    const char* args;
    const char* mustSay;
  } refused[] = {
      {"--frames 0", "whole number from 1"},
      {"--out picture.txt", "ending in .png"},
      {"--report /nonexistent-dir/r.json", "does not exist"},
  };
  for (const auto& c : refused) {
    const Outcome bad = Gale(std::string("play ") + c.args + data);
    EXPECT_EQ(bad.exitCode, 2) << c.args;
    EXPECT_NE(bad.err.find(c.mustSay), std::string::npos) << c.args << ": " << bad.err;
  }
}

TEST_F(SimTest, EveryCommandAnswersHelp) {
  for (const char* args : {"--help", "sim --help", "play --help"}) EXPECT_EQ(Gale(args).exitCode, 0) << args;
  // An unknown command exits with 2, the same code as a bad option.
  EXPECT_EQ(Gale("fly").exitCode, 2);
}

}  // namespace
