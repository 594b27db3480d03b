/*
 * Drives the engine's mixer by hand and inspects the samples it produces. A clip is added or
 * loaded first, playing it occupies a voice and returns a handle, and a mix sums the voices into a
 * buffer while moving them on. Stepping engine frames also moves voices on when no audio device is
 * open, so tests use mixing for exact sample counts and frames for elapsed time. The later tests
 * cover file loading, misuse and opening a device.
 */
#include "engine/audio/Mixer.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using engine::audio::AudioUsageException;
using engine::audio::ClipId;
using engine::audio::Mixer;
using engine::audio::PlayParams;
using engine::audio::VoiceHandle;

class MixerTest : public testing_support::EngineTest {
 protected:
  Mixer& M() { return Engine().Service<Mixer>(); }
  // A clip of n samples all at value.
  ClipId Flat(const std::string& name, std::size_t n, float value = 0.5f) {
    return M().AddClip(name, std::vector<float>(n, value));
  }
  std::vector<float> MixOut(std::size_t n) {
    // The buffer starts at 99, a value no clamped mix can yield, so a sample that Mix left
    // unwritten would show. Each call also moves the playing voices on by n samples.
    std::vector<float> out(n, 99.0f);
    M().Mix(out);
    return out;
  }
};

TEST_F(MixerTest, VoicesSumWithTheirVolumesAndClampAtFullScale) {
  const ClipId a = Flat("a", 100, 0.5f);
  // The parameters are volume, pitch and loop: a level of 0.5 at volume 0.5 gives 0.25. The clip's
  // 100 samples outlast both short mixes, so this voice still sounds when the other two join.
  M().Play(a, {0.5f, 1.0f, false});
  EXPECT_FLOAT_EQ(MixOut(4)[0], 0.25f);
  M().Play(a, {1.0f, 1.0f, false});
  M().Play(a, {1.0f, 1.0f, false});
  EXPECT_FLOAT_EQ(MixOut(4)[0], 1.0f) << "0.25 + 0.5 + 0.5 clamps at 1";
}

TEST_F(MixerTest, AOneShotEndsAfterItsSamplesAndAnEmptyMixIsSilence) {
  const ClipId a = Flat("a", 10);
  const VoiceHandle v = M().Play(a);
  const std::vector<float> out = MixOut(16);
  // Index 9 is the clip's last sample. The rest of the same buffer must be silence, and the voice
  // is free once the mix returns.
  EXPECT_FLOAT_EQ(out[9], 0.5f);
  EXPECT_FLOAT_EQ(out[10], 0.0f);
  EXPECT_FALSE(M().IsPlaying(v));
  EXPECT_EQ(MixOut(4), std::vector<float>(4, 0.0f));
}

TEST_F(MixerTest, ALoopWrapsAndPitchChangesHowFastTheClipIsRead) {
  // A ramp 0, 1, 2, 3: at pitch 2 every other sample, wrapping to the start.
  const ClipId ramp = M().AddClip("ramp", {0.0f, 0.1f, 0.2f, 0.3f});
  M().Play(ramp, {1.0f, 2.0f, true});
  const std::vector<float> out = MixOut(5);
  const std::vector<float> want = {0.0f, 0.2f, 0.0f, 0.2f, 0.0f};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(out[i], want[i], 1e-6f) << i;
  // Half pitch interpolates between samples.
  M().SetMuted(true);
  // Muting stopped the looping voice, which would otherwise add to the next mix.
  M().SetMuted(false);
  M().Play(ramp, {1.0f, 0.5f, true});
  // At pitch 0.5 the second output is read at position 0.5, halfway between 0.0 and 0.1.
  EXPECT_NEAR(MixOut(2)[1], 0.05f, 1e-6f);
}

TEST_F(MixerTest, VolumeAndPitchFollowTheHandleAndADeadHandleDoesNothing) {
  const ClipId a = Flat("a", 4);
  const VoiceHandle v = M().Play(a);
  M().SetVolume(v, 0.0f);
  EXPECT_FLOAT_EQ(MixOut(1)[0], 0.0f);
  M().Stop(v);
  EXPECT_FALSE(M().IsPlaying(v));
  // The voice is reused by the next sound; the old handle must not reach it.
  const VoiceHandle w = M().Play(a);
  // Both handles carry the same index, so the index alone cannot tell the old sound from the new
  // one.
  EXPECT_EQ(w.index, v.index);
  M().SetVolume(v, 0.0f);
  M().Stop(v);
  EXPECT_TRUE(M().IsPlaying(w));
  // Full level shows that the volume change through the old handle did not reach the new sound.
  EXPECT_FLOAT_EQ(MixOut(1)[0], 0.5f);
  EXPECT_FALSE(M().IsPlaying(VoiceHandle{}));
}

TEST_F(MixerTest, EachClipsFirstStartIsKeptWithTheSampleOfTheMixItBeginsAt) {
  const ClipId a = Flat("a", 10);
  const ClipId b = Flat("b", 10);
  Flat("never", 10);
  EXPECT_TRUE(M().FirstStarts().empty());
  MixOut(64);
  M().Play(a);
  Step(3);
  MixOut(32);
  M().Play(b);
  M().Play(a);
  // The first clip starts after 64 mixed samples, the second after 64 + 32 = 96. Starting "a"
  // again at 96 must leave its entry at 64.
  const auto first = M().FirstStarts();
  ASSERT_EQ(first.size(), 2u) << "a clip that never played has no first start";
  EXPECT_EQ(first[0].name, "a");
  EXPECT_EQ(first[0].sample, 64u);
  EXPECT_EQ(first[1].name, "b");
  EXPECT_EQ(first[1].sample, 96u);
  EXPECT_EQ(first[1].frame - first[0].frame, 3) << "a's later start does not move its first";
  // Only the two explicit mixes count; the three frames stepped between them add nothing.
  EXPECT_EQ(M().MixedSamples(), 96u);
}

TEST_F(MixerTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWayButLoopsStay) {
  const ClipId a = Flat("a", 1000);
  const VoiceHandle loop = M().Play(a, {1.0f, 1.0f, true});
  const VoiceHandle firstShot = M().Play(a);
  // Starts at 2 because the loop and the first one-shot already hold two voices, so the mixer is
  // exactly full afterwards.
  for (int i = 2; i < Mixer::kVoices; ++i) M().Play(a);
  EXPECT_EQ(M().PlayingCount(), Mixer::kVoices);
  const VoiceHandle extra = M().Play(a);
  EXPECT_TRUE(extra.Valid());
  // The loop is the oldest voice of all, yet the one-shot started after it is the one that gives
  // way.
  EXPECT_TRUE(M().IsPlaying(loop));
  EXPECT_FALSE(M().IsPlaying(firstShot));
  EXPECT_EQ(M().PlayingCount(), Mixer::kVoices);
}

TEST_F(MixerTest, MutingStopsEveryVoiceAndNothingStartsOrCountsWhileMuted) {
  const ClipId a = Flat("a", 100);
  const VoiceHandle v = M().Play(a, {1.0f, 1.0f, true});
  M().SetMuted(true);
  EXPECT_FALSE(M().IsPlaying(v));
  EXPECT_FALSE(M().Play(a).Valid());
  M().SetMuted(false);
  EXPECT_TRUE(M().Play(a).Valid());
  // The looped start and the one after unmuting make two; the attempt while muted got an invalid
  // handle and is not counted.
  EXPECT_EQ(M().PlayedCounts(), (std::vector<std::pair<std::string, int>>{{"a", 2}}));
}

TEST_F(MixerTest, WithoutADeviceFramesRunTheVoicesOnByTheirTime) {
  const ClipId a = Flat("a", Mixer::kSampleRate / 10);  // 0.1 s
  const VoiceHandle shot = M().Play(a);
  const VoiceHandle loop = M().Play(a, {1.0f, 1.0f, true});
  // Three frames last 0.05 s, half the clip. Nothing calls Mix here, so the frames alone move the
  // voices.
  Step(3);
  EXPECT_TRUE(M().IsPlaying(shot));
  Step(4);
  EXPECT_FALSE(M().IsPlaying(shot)) << "7 frames at 60 Hz outlast 0.1 s";
  EXPECT_TRUE(M().IsPlaying(loop));
}

TEST_F(MixerTest, LoadClipConvertsAWavToTheMixersRateAndRefusesBrokenFiles) {
  // 8-bit stereo at 22050 Hz, one second of a constant level.
  const auto path = Root() / "stereo.wav";
  {
    // The enclosing block closes the stream, so the file is fully written before it is loaded.
    std::ofstream f(path, std::ios::binary);
    const std::uint32_t frames = 22050, dataBytes = frames * 2;
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    u32(36 + dataBytes);
    f << "WAVEfmt ";
    u32(16), u16(1), u16(2), u32(22050), u32(22050 * 2), u16(2), u16(8);
    f << "data";
    u32(dataBytes);
    // 8-bit samples are unsigned with silence at 128, so 192 is half of full scale.
    for (std::uint32_t i = 0; i < dataBytes; ++i) f.put(static_cast<char>(192));
  }
  std::string error;
  const auto clip = M().LoadClip("stereo", path, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(M().ClipSeconds(*clip), 1.0f, 0.01f);
  // The second path does not matter: a known name is answered with the existing clip before any
  // file could fail to load.
  EXPECT_EQ(M().LoadClip("stereo", "/elsewhere.wav")->index, clip->index) << "a name loads once";

  struct Bad {
    const char* what;
    std::string bytes;
  };
  const std::vector<Bad> bad = {{"missing", ""}, {"not a wav", "hello, world"}, {"truncated", "RIFF\x10\0\0\0WAVEfmt "}};
  for (const Bad& b : bad) {
    const auto p = Root() / (std::string(b.what) + ".wav");
    // The "missing" case has no bytes and so gets no file at all.
    if (!b.bytes.empty()) std::ofstream(p, std::ios::binary) << b.bytes;
    error.clear();
    EXPECT_FALSE(M().LoadClip(b.what, p, &error)) << b.what;
    EXPECT_NE(error.find(p.string()), std::string::npos) << b.what << ": " << error;
  }
}

TEST_F(MixerTest, AClipIdItNeverGaveAndAnEmptyClipAreMisuse) {
  // No clip has been added yet, so neither this index nor a default id refers to one.
  EXPECT_THROW(M().Play(ClipId{3}), AudioUsageException);
  EXPECT_THROW(M().Play(ClipId{}), AudioUsageException);
  EXPECT_THROW(M().AddClip("empty", {}), AudioUsageException);
}

TEST_F(MixerTest, TheDummyDriverOpensUnlessTheEnvironmentNamesAnother) {
  // SDL's own environment variable takes precedence over the dummy driver. If it is set, the
  // driver it names must be able to open on the machine running the test.
  const char* given = std::getenv("SDL_AUDIODRIVER");
  std::string error;
  ASSERT_TRUE(M().OpenDevice(true, &error)) << error;
  EXPECT_EQ(M().DeviceName(), std::optional<std::string>(given != nullptr ? given : "dummy"));
  const ClipId a = Flat("a", 10);
  EXPECT_TRUE(M().Play(a).Valid());
  M().CloseDevice();
  EXPECT_EQ(M().DeviceName(), std::nullopt);
}

}  // namespace
