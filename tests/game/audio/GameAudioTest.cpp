/*
 * Checks the game's sound service against the engine's mixer: static GameAudio calls go in, and
 * the mixer's play counts and playing voices show what came of them. The service loads its clips
 * when it is first asked for, so the assets root has to be set before that. Effects play at once,
 * while the wind is driven frame by frame through a speed report followed by a step.
 */
#include "game/audio/GameAudio.h"

#include <vector>

#include <gtest/gtest.h>

#include "save/GameSaver.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

using engine::audio::Mixer;

// A fresh save in a temporary data directory, as the progress tests keep it.
class GameAudioTest : public progress_test::ProgressTest {
 protected:
  // The committed sounds.
  GameAudio& Audio() {
    // Must come before the service is requested: created on the fixture's own empty root, it would
    // find no clips and warn for each sound.
    Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot());
    return Engine().Service<GameAudio>();
  }
  Mixer& M() { return Engine().Service<Mixer>(); }
  int Played(GameSound s) {
    for (const auto& [name, n] : M().PlayedCounts())
      if (name == GameSoundName(s)) return n;
    // Tells a sound the mixer does not list (-1) from one that is loaded but has not played (0).
    return -1;
  }
};

TEST_F(GameAudioTest, EveryCommittedSoundLoadsAndTheWindIsALongLoop) {
  Audio();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
  for (std::size_t i = 0; i < kGameSoundCount; ++i) {
    const auto clip = M().FindClip(std::string(GameSoundName(static_cast<GameSound>(i))));
    ASSERT_TRUE(clip) << GameSoundName(static_cast<GameSound>(i));
    EXPECT_GT(M().ClipSeconds(*clip), 0.03f);
    EXPECT_LT(M().ClipSeconds(*clip), 5.0f);
  }
  EXPECT_GE(M().ClipSeconds(*M().FindClip("wind_loop")), 2.0f) << "a short loop is heard repeating";
}

TEST_F(GameAudioTest, EffectsPlayAndCountWhileSoundIsOnAndNoneWhileItIsOff) {
  Audio();
  GameAudio::Play(GameSound::CoinPickup);
  GameAudio::Play(GameSound::CoinPickup);
  EXPECT_EQ(Played(GameSound::CoinPickup), 2);
  EXPECT_EQ(M().PlayingCount(), 2);

  GameSaver::Save().settings.isSoundOn = false;
  GameAudio::Play(GameSound::CaptureWhoosh);
  EXPECT_EQ(Played(GameSound::CaptureWhoosh), 0);
  // No frame is stepped in between, so the refused Play call itself has to stop the two coins.
  EXPECT_EQ(M().PlayingCount(), 0) << "switching the sound off silences what was playing";
}

TEST_F(GameAudioTest, ABareEngineWithoutTheServiceIgnoresTheCalls) {
  GameAudio::Play(GameSound::LevelComplete);
  GameAudio::ReportWindSpeed(3.0f);
  Step();
  // The static calls must not create the service as a side effect.
  EXPECT_EQ(Engine().FindService<GameAudio>(), nullptr);
  EXPECT_TRUE(M().PlayedCounts().empty());
}

TEST_F(GameAudioTest, TheWindPlaysWhileTheTornadoReportsAndRisesWithItsSpeed) {
  GameAudio& audio = Audio();
  Step();
  EXPECT_FALSE(M().IsPlaying(audio.WindVoice())) << "no tornado, no wind";
  // A report of speed 0 still starts the wind: what counts is that a report came in this frame,
  // not how fast the tornado moves.
  GameAudio::ReportWindSpeed(0.0f);
  Step();
  const auto wind = audio.WindVoice();
  EXPECT_TRUE(M().IsPlaying(wind));
  for (float speed : {1.0f, 4.0f, 8.0f}) {
    GameAudio::ReportWindSpeed(speed);
    Step();
    // An unchanged generation means the voice was adjusted, not stopped and started again, which
    // also keeps the play count at 1.
    EXPECT_EQ(audio.WindVoice().generation, wind.generation) << "the same loop carries on";
  }
  EXPECT_EQ(Played(GameSound::WindLoop), 1);
  Step();
  EXPECT_FALSE(M().IsPlaying(wind)) << "a frame without the tornado stops the wind";

  GameSaver::Save().settings.isSoundOn = false;
  GameAudio::ReportWindSpeed(2.0f);
  Step();
  EXPECT_FALSE(M().IsPlaying(audio.WindVoice()));
}

TEST_F(GameAudioTest, WindVolumeAndPitchRiseWithSpeedBetweenRestAndFull) {
  struct Case {
    float speed, volume, pitch;
  };
  // Speeds below zero or above full are held at the end values, and half of full speed gives the
  // exact midpoint, so the rise is linear.
  const std::vector<Case> cases = {
      {-1.0f, GameAudio::kWindRestVolume, GameAudio::kWindRestPitch},
      {0.0f, GameAudio::kWindRestVolume, GameAudio::kWindRestPitch},
      {GameAudio::kWindFullSpeed / 2, (GameAudio::kWindRestVolume + GameAudio::kWindFullVolume) / 2,
       (GameAudio::kWindRestPitch + GameAudio::kWindFullPitch) / 2},
      {GameAudio::kWindFullSpeed, GameAudio::kWindFullVolume, GameAudio::kWindFullPitch},
      {100.0f, GameAudio::kWindFullVolume, GameAudio::kWindFullPitch},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GameAudio::WindVolumeFor(c.speed), c.volume) << c.speed;
    EXPECT_FLOAT_EQ(GameAudio::WindPitchFor(c.speed), c.pitch) << c.speed;
  }
}

TEST_F(GameAudioTest, AMissingSoundIsWarnedByNameAndStaysSilent) {
  Engine().Service<GameAudio>();  // the fixture's empty assets directory
  const auto warnings = log.Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), kGameSoundCount);
  // Relies on the warnings following the order of GameSound, with the coin pickup second.
  EXPECT_NE(warnings[1].find("'coin_pickup'"), std::string::npos) << warnings[1];
  GameAudio::Play(GameSound::CoinPickup);
  EXPECT_EQ(M().PlayingCount(), 0);
}

}  // namespace
