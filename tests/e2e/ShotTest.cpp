// End-to-end runs of `gale shot`: a real PNG of the asked size from the render showcase,
// and the refusals of bad command lines. Needs a GL context through SDL's offscreen driver;
// where there is none, the picture tests are skipped and say why.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kShowcase = "scenes/tests/RenderShowcase.scene.json";

using e2e::Outcome;

class ShotTest : public e2e::ScratchTest {
 protected:
  ShotTest() : ScratchTest("gale-shot-") {}

  // Skips the test when the machine has no GL to draw with.
  void SkipWithoutGl(const Outcome& o) {
    if (o.exitCode == 1 && o.err.find("no OpenGL context") != std::string::npos)
      GTEST_SKIP() << "no GL context on this machine: " << o.err;
  }
};

TEST_F(ShotTest, WritesAPngOfTheAskedSizeThatShowsSomething) {
  const fs::path png = dir_ / "island.png";
  const Outcome o = GaleOnData(std::string("shot --scene ") + kShowcase + " --frames 10 --size 180x320 --out " + png.string());
  SkipWithoutGl(o);
  ASSERT_EQ(o.exitCode, 0) << o.err;
  ASSERT_TRUE(fs::exists(png));
  int w = 0;
  int h = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, 180);
  EXPECT_EQ(h, 320);
  std::set<unsigned> colours;
  for (int i = 0; i < w * h; ++i) {
    const unsigned char* p = pixels + 4 * i;
    colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
  }
  stbi_image_free(pixels);
  // Sea, sand, grass, trees, the funnel: a picture, not a cleared screen.
  EXPECT_GT(colours.size(), 20u);
}

TEST_F(ShotTest, AcceptsTheAutopilotFlagAndTheStartScene) {
  const fs::path png = dir_ / "start.png";
  const Outcome o = GaleOnData("shot --frames 2 --autopilot --size 64x64 --out " + png.string());
  SkipWithoutGl(o);
  ASSERT_EQ(o.exitCode, 0) << o.err;
  EXPECT_TRUE(fs::exists(png));
}

// The first level half played: the HUD's counters and caption lie over the world. Their
// white labels in the top band are what the sea and sand there never show.
TEST_F(ShotTest, ALevelInProgressShowsTheHudOverTheWorld) {
  const fs::path png = dir_ / "level.png";
  const Outcome o = GaleOnData("shot --frames 2350 --autopilot --size 270x480 --out " + png.string());
  SkipWithoutGl(o);
  ASSERT_EQ(o.exitCode, 0) << o.err;
  int w = 0;
  int h = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  std::set<unsigned> colours;
  int whiteInTopBand = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = pixels + 4 * (y * w + x);
      colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
      if (y < h / 12 && p[0] > 235 && p[1] > 235 && p[2] > 235) ++whiteInTopBand;
    }
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 20u);
  // How many white pixels the labels make depends on the digits the gold counter shows.
  EXPECT_GT(whiteInTopBand, 25) << "the gold counter and the level caption";
}

struct BadCase {
  const char* name;
  const char* args;
  const char* message;
};

class ShotRefuses : public ShotTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ShotRefuses, BadOptionsWithOneLineAndExitTwo) {
  const std::string args = std::string("shot ") + GetParam().args;
  e2e::ExpectRefusal(GaleOnData(args), GetParam().message);
}

const BadCase kBad[] = {
    {"NoOut", "--frames 3", "--out FILE.png is required"},
    {"NotPng", "--out /tmp/x.jpg", "ending in .png"},
    {"MissingDirectory", "--out /nonexistent-dir/x.png", "does not exist"},
    {"BadSize", "--size 100 --out /tmp/x.png", "WxH"},
    {"TinySize", "--size 4x4 --out /tmp/x.png", "WxH"},
    {"ZeroFrames", "--frames 0 --out /tmp/x.png", "--frames"},
    {"UnknownOption", "--zoom 2 --out /tmp/x.png", "unknown option '--zoom'"},
    {"MissingScene", "--scene nowhere.scene.json --out /tmp/x.png", "does not exist"},
};
INSTANTIATE_TEST_SUITE_P(Shot, ShotRefuses, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotTest, HelpListsTheOptions) {
  const Outcome o = GaleOnData("shot --help");
  EXPECT_EQ(o.exitCode, 0);
  for (const char* option : {"--out", "--frames", "--size", "--scene", "--autopilot", "--data-dir"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

}  // namespace
