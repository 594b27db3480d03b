// `gale sim --profile` through the real executable: the report gains a profile of every
// frame phase and of the component types with the most Update time, and a run without the
// option has none.
#include <string>

#include "E2eSupport.h"

namespace {

class ProfileTest : public e2e::ScratchTest {
 protected:
  ProfileTest() : ScratchTest("gale-profile-") {}
};

constexpr const char* kPhases[] = {"time",   "input",  "physics_sync", "contact_search", "trigger_callbacks",
                                   "start",  "update", "routines_and_delayed_calls", "navigation", "tweens",
                                   "late_update", "render", "end_of_frame"};

void ExpectOrderedStats(const nlohmann::json& stats, const std::string& what) {
  ASSERT_TRUE(stats.is_object()) << what;
  const double median = stats.at("median_us").get<double>();
  const double p95 = stats.at("p95_us").get<double>();
  const double max = stats.at("max_us").get<double>();
  EXPECT_GE(median, 0.0) << what;
  EXPECT_LE(median, p95) << what;
  EXPECT_LE(p95, max) << what;
}

TEST_F(ProfileTest, AnAutopilotRunReportsEveryPhaseAndTheBusiestUpdateTypes) {
  const nlohmann::json r = Sim("--frames 240 --autopilot --profile");
  ASSERT_TRUE(r.contains("profile")) << r.dump();
  const nlohmann::json& p = r["profile"];
  EXPECT_EQ(p["frames"], 240);
  ExpectOrderedStats(p["frame"], "frame");
  EXPECT_GT(p["frame"]["median_us"].get<double>(), 0.0);
  ASSERT_EQ(p["phases"].size(), std::size(kPhases)) << p["phases"].dump();
  for (const char* phase : kPhases) {
    ASSERT_TRUE(p["phases"].contains(phase)) << phase;
    ExpectOrderedStats(p["phases"][phase], phase);
  }
  // The level's components do their work in Update and its physics has contacts to find.
  EXPECT_GT(p["phases"]["update"]["max_us"].get<double>(), 0.0);
  EXPECT_GT(p["phases"]["contact_search"]["max_us"].get<double>(), 0.0);

  const nlohmann::json& types = p["update_types"];
  ASSERT_TRUE(types.is_array());
  ASSERT_GE(types.size(), 1u);
  EXPECT_LE(types.size(), 5u);
  for (std::size_t i = 0; i < types.size(); ++i) {
    EXPECT_FALSE(types[i]["type"].get<std::string>().empty());
    EXPECT_GT(types[i]["total_us"].get<double>(), 0.0);
    if (i > 0) {
      EXPECT_LE(types[i]["total_us"].get<double>(), types[i - 1]["total_us"].get<double>());
    }
  }
  // The game itself plays as it does without the option.
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
}

TEST_F(ProfileTest, ARunWithoutTheOptionHasNoProfile) {
  const nlohmann::json r = Sim("--frames 30");
  EXPECT_FALSE(r.contains("profile")) << r["profile"].dump();
}

}  // namespace
