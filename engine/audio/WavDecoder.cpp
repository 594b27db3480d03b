/*
 * Turns the bytes of a WAV file into mono floats in three stages. The chunk walk collects the
 * format fields and the position of the samples, the checks after it refuse what Sample cannot
 * convert, and the loops below average each frame and then resample. The checks wait for the whole
 * walk, so the chunks may come in either order.
 */
#include "engine/audio/WavDecoder.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::audio {
namespace {

// Builds the value from little-endian bytes, so neither the host's byte order nor the alignment of
// p matters. The caller makes sure that four bytes are there.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

float Sample(const unsigned char* p, std::uint16_t format, int bits) {
  if (format == kFloat) {
    float f = 0.0f;
    const std::uint32_t u = U32(p);
    std::memcpy(&f, &u, sizeof f);
    // A NaN or infinity becomes silence, or it would spread through the averaging and
    // interpolation.
    return std::isfinite(f) ? f : 0.0f;
  }
  switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes fill the top of the word, so the sign lands in bit 31: 00 00 80 becomes
      // 0x80000000, which gives -1.
      const std::uint32_t u = static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                              static_cast<std::uint32_t>(p[2]) << 24;
      return static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
  }
}

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace

std::optional<std::vector<float>> DecodeWav(std::span<const unsigned char> bytes, int sampleRate, std::string* error) {
  const unsigned char* b = bytes.data();
  const std::size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    Fail(error, "not a RIFF/WAVE file");
    return std::nullopt;
  }
  std::uint16_t format = 0;
  int channels = 0;
  std::uint32_t rate = 0;
  int bits = 0;
  const unsigned char* data = nullptr;
  std::size_t dataBytes = 0;
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = U32(b + at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = n - body;
    if (std::memcmp(b + at, "fmt ", 4) == 0) {
      if (size < 16 || size > available) {
        Fail(error, "its fmt chunk is cut short");
        return std::nullopt;
      }
      format = U16(b + body);
      channels = U16(b + body + 2);
      rate = U32(b + body + 4);
      bits = U16(b + body + 14);
      // An extensible header holds the actual format code at offset 24, so it needs 26 bytes.
      if (format == kExtensible && size >= 26) format = U16(b + body + 24);
    } else if (std::memcmp(b + at, "data", 4) == 0) {
      data = b + body;
      dataBytes = std::min<std::size_t>(size, available);  // a truncated file keeps what it has
    }
    // Chunks are padded to an even length: a size of 5 moves on by 6.
    at = body + size + (size & 1u);
    // With an oversized chunk the sum above may have wrapped where size_t has 32 bits, so the walk
    // ends here.
    if (size > available) break;
  }
  if (channels == 0) {
    Fail(error, "it has no fmt chunk");
    return std::nullopt;
  }
  if (data == nullptr) {
    Fail(error, "it has no data chunk");
    return std::nullopt;
  }
  const bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == kFloat && bits == 32;
  if (!pcm && !flt) {
    Fail(error, "format " + std::to_string(format) + " at " + std::to_string(bits) + " bits is not PCM or 32-bit float");
    return std::nullopt;
  }
  if (rate == 0 || sampleRate <= 0) {
    Fail(error, "its sample rate is 0");
    return std::nullopt;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
  const std::size_t frames = dataBytes / frameBytes;
  std::vector<float> mono(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c)
      sum += Sample(data + f * frameBytes + static_cast<std::size_t>(c) * static_cast<std::size_t>(bits / 8), format, bits);
    mono[f] = sum / static_cast<float>(channels);
  }
  // An empty result must leave here, because frames - 1 below would wrap.
  if (rate == static_cast<std::uint32_t>(sampleRate) || mono.empty()) return mono;
  const double step = static_cast<double>(rate) / static_cast<double>(sampleRate);
  // Five frames going from 22050 to 44100 have step 0.5, so floor(4 / 0.5) + 1 = 9 outputs, the
  // last one exactly on frame 4.
  const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
  std::vector<float> out(outFrames);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto k = static_cast<std::size_t>(at);
    const float frac = static_cast<float>(at - static_cast<double>(k));
    const float next = k + 1 < frames ? mono[k + 1] : mono[k];
    out[i] = mono[k] + (next - mono[k]) * frac;
  }
  return out;
}

}  // namespace engine::audio
