/*
 * Builds WAVE files byte by byte in memory and checks what the decoder makes of them. The small
 * helpers append little-endian numbers and chunk tags, and Wav assembles them into a whole file
 * that a test can pass on as it is, shorten or extend with further chunks. Accepted files must
 * come back as mono floats at the requested rate; refused ones must give no samples and an error
 * that states the reason.
 */
#include "engine/audio/WavDecoder.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low byte first and drops anything above 16 bits, so the layout does not depend on the
// host's byte order.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters without the terminator, so a shorter tag must be padded, as "fmt
// " is.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAVE file with the given format and data bytes; extra chunks go before the data.
Bytes Wav(std::uint16_t format, int channels, std::uint32_t rate, int bits, const Bytes& data,
          const Bytes& extraChunks = {}) {
  Bytes fmt;
  Put16(fmt, format);
  Put16(fmt, static_cast<std::uint32_t>(channels));
  Put32(fmt, rate);
  // Bytes per second, followed by bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
  Put32(fmt, rate * static_cast<std::uint32_t>(channels * bits / 8));
  Put16(fmt, static_cast<std::uint32_t>(channels * bits / 8));
  Put16(fmt, static_cast<std::uint32_t>(bits));
  Bytes body;
  PutTag(body, "WAVE");
  PutTag(body, "fmt ");
  Put32(body, static_cast<std::uint32_t>(fmt.size()));
  body.insert(body.end(), fmt.begin(), fmt.end());
  body.insert(body.end(), extraChunks.begin(), extraChunks.end());
  PutTag(body, "data");
  Put32(body, static_cast<std::uint32_t>(data.size()));
  body.insert(body.end(), data.begin(), data.end());
  Bytes file;
  PutTag(file, "RIFF");
  // The RIFF size counts what follows it, including the "WAVE" tag but not the eight bytes of
  // "RIFF" and the size itself.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes Pcm16(std::initializer_list<int> samples) {
  Bytes b;
  // The casts give the two's complement pattern: -32768 becomes 0x8000 and is stored as 00 80.
  for (int s : samples) Put16(b, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))));
  return b;
}

std::vector<float> Decode(const Bytes& file, int rate, std::string* error = nullptr) {
  auto out = engine::audio::DecodeWav(file, rate, error);
  // A refused file turns into one value far outside the sample range, so it shows up as a mismatch
  // and the empty optional is not read.
  return out ? *out : std::vector<float>{-99.0f};
}

TEST(WavDecoderTest, SampleFormatsBecomeFloatsFromMinusOneToOne) {
  Bytes f32;
  for (float f : {0.5f, -0.25f}) {
    std::uint32_t u = 0;
    // Copies the float's bit pattern; a cast would convert the number instead.
    std::memcpy(&u, &f, sizeof f);
    Put32(f32, u);
  }
  struct Case {
    const char* name;
    Bytes file;
    std::vector<float> expected;
  };
  // Signed samples are divided by half their range: 16384 / 32768 = 0.5, and in 24 bits 0x400000 /
  // 0x800000 = 0.5. 8-bit samples are centred on 128 first: (192 − 128) / 128 = 0.5. Stereo frames
  // are averaged, so 0.5 and 0 give 0.25.
  const Case cases[] = {
      {"16-bit", Wav(1, 1, 44100, 16, Pcm16({0, 16384, -32768})), {0.0f, 0.5f, -1.0f}},
      {"8-bit", Wav(1, 1, 44100, 8, {128, 192, 0}), {0.0f, 0.5f, -1.0f}},
      {"24-bit", Wav(1, 1, 44100, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}), {0.5f, -1.0f}},
      {"32-bit float", Wav(3, 1, 44100, 32, f32), {0.5f, -0.25f}},
      {"stereo mixed down", Wav(1, 2, 44100, 16, Pcm16({16384, -16384, 16384, 0})), {0.0f, 0.25f}},
  };
  for (const Case& c : cases) {
    const std::vector<float> got = Decode(c.file, 44100);
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << c.name << " [" << i << "]";
  }
}

TEST(WavDecoderTest, OtherRatesAreResampledLinearly) {
  const std::vector<float> got = Decode(Wav(1, 1, 22050, 16, Pcm16({0, 16384, 0})), 44100);
  // Doubling the rate reads the source at 0, 0.5, 1, 1.5 and 2. It stops at the last source
  // sample, so three samples become five, not six.
  const std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.25f, 0.0f};
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << i;
}

TEST(WavDecoderTest, ChunksItDoesNotKnowAreSkippedPaddingIncluded) {
  Bytes list;
  PutTag(list, "LIST");
  // The size says 3 and leaves out the pad byte. A reader that moved on by 3 alone would be one
  // byte off and miss the data chunk.
  Put32(list, 3);
  list.insert(list.end(), {'a', 'b', 'c', 0});  // odd size, one pad byte
  EXPECT_EQ(Decode(Wav(1, 1, 44100, 16, Pcm16({16384}), list), 44100), std::vector<float>{0.5f});
}

TEST(WavDecoderTest, ACutShortDataChunkKeepsTheWholeFramesItHas) {
  Bytes file = Wav(1, 1, 44100, 16, Pcm16({16384, 16384, 16384}));
  // Three of the six data bytes remain while the header still claims six. The leftover half sample
  // is dropped.
  file.resize(file.size() - 3);  // one and a half samples gone
  EXPECT_EQ(Decode(file, 44100), std::vector<float>{0.5f});
}

TEST(WavDecoderTest, WhatIsNoPlayableWaveIsRefusedWithTheReason) {
  Bytes noData;
  PutTag(noData, "RIFF");
  Put32(noData, 4);
  PutTag(noData, "WAVE");
  // Each broken file starts from the same valid header, so the chunk appended to it is what sets
  // the reason.
  Bytes noFormat = noData;
  PutTag(noFormat, "data");
  Put32(noFormat, 2);
  Put16(noFormat, 0);
  Bytes shortFormat = noData;
  PutTag(shortFormat, "fmt ");
  // Claims 40 bytes where only four follow.
  Put32(shortFormat, 40);  // more than there is
  Put32(shortFormat, 0);
  struct Case {
    const char* name;
    Bytes file;
    int rate;
    const char* reason;
  };
  // The first check that fails gives the reason. The 12-bit file does have the PCM format code,
  // but its sample size is refused with the same message as an unknown format.
  const Case cases[] = {
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, 44100, "not a RIFF/WAVE file"},
      {"empty", Bytes{}, 44100, "not a RIFF/WAVE file"},
      {"only the header", noData, 44100, "no fmt chunk"},
      {"no fmt chunk", noFormat, 44100, "no fmt chunk"},
      {"cut fmt chunk", shortFormat, 44100, "fmt chunk is cut short"},
      {"ADPCM", Wav(2, 1, 44100, 4, {0, 0}), 44100, "not PCM or 32-bit float"},
      {"12-bit", Wav(1, 1, 44100, 12, {0, 0}), 44100, "not PCM or 32-bit float"},
      {"rate 0", Wav(1, 1, 0, 16, Pcm16({0})), 44100, "sample rate is 0"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::audio::DecodeWav(c.file, c.rate, &error).has_value()) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // A format chunk and no data chunk.
  Bytes fmtOnly = Wav(1, 1, 44100, 16, {});
  // With no samples, the data chunk is just its tag and size, and these last 8 bytes are cut off.
  fmtOnly.resize(fmtOnly.size() - 8);
  std::string error;
  EXPECT_FALSE(engine::audio::DecodeWav(fmtOnly, 44100, &error).has_value());
  EXPECT_NE(error.find("no data chunk"), std::string::npos) << error;
}

}  // namespace
