// The game's particle effects and sounds over a whole won level, through the real gale
// executable: the report counts every effect and every sound, and a save with the sound
// off silences the sounds but not the effects.
#include <fstream>
#include <string>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;

// The autopilot wins the first level in under two minutes of game time.
constexpr const char* kWonLevel = "--autopilot --frames 8400";
constexpr const char* kEffects[] = {"fish_splash", "gold_sparkle", "block_dust", "win_confetti", "celebration"};

class EffectsTest : public e2e::ScratchTest {
 protected:
  EffectsTest() : ScratchTest("gale-e2e-effects-") {}

  void SoundOffInTheSave() {
    const fs::path file = Data() / "Prog" / "SData.json";
    fs::create_directories(file.parent_path());
    nlohmann::json save = nlohmann::json::object();
    save["settings"] = {{"isSoundOn", false}, {"isVibrationOn", true}};
    std::ofstream(file) << save.dump();
  }
  static void ExpectEveryEffect(const nlohmann::json& r) {
    ASSERT_TRUE(r["won"].get<bool>()) << "confetti falls only for a win";
    ASSERT_EQ(r["effects"].size(), 5u) << r["effects"].dump();
    for (const char* effect : kEffects) EXPECT_GE(r["effects"][effect].get<int>(), 1) << effect;
    EXPECT_EQ(r["effects"]["win_confetti"], 1) << "one win, one shower: the window's hidden creation fires none";
    // Every building and trash zone finished is cheered, and the upgrade bought too.
    std::size_t finished = 0;
    for (const auto& objective : r["objectives"]) finished += objective["completed"].get<bool>() ? 1 : 0;
    int bought = 0;
    for (const char* key : {"Force", "Capacity", "Income"}) bought += r["resources"].value(key, 0);
    EXPECT_EQ(r["effects"]["celebration"].get<std::size_t>(), finished + static_cast<std::size_t>(bought));
  }
};

TEST_F(EffectsTest, AWonLevelPlaysEveryEffectAndEverySound) {
  const nlohmann::json r = Sim(kWonLevel);
  ExpectEveryEffect(r);
  ASSERT_EQ(r["audio"]["played"].size(), 8u);
  for (const auto& [sound, n] : r["audio"]["played"].items()) EXPECT_GE(n.get<int>(), 1) << sound;
  // The splash comes with each fish caught, as its sound does.
  EXPECT_EQ(r["effects"]["fish_splash"], r["audio"]["played"]["fish_splash"]);
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
}

TEST_F(EffectsTest, WithTheSoundOffTheLevelIsSilentButStillShowsItsEffects) {
  SoundOffInTheSave();
  const nlohmann::json r = Sim(kWonLevel);
  ExpectEveryEffect(r);
  for (const auto& [sound, n] : r["audio"]["played"].items()) EXPECT_EQ(n.get<int>(), 0) << sound;
}

}  // namespace
