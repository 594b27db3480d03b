// Decodes a RIFF/WAVE file's bytes into mono float samples at a given rate, for platforms
// without a WAV reader of their own (the browser). Takes 8-, 16-, 24- and 32-bit PCM and
// 32-bit float, any channel count (mixed down by averaging) and any rate (resampled
// linearly). Anything else is refused with a reason.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

std::optional<std::vector<float>> DecodeWav(std::span<const unsigned char> bytes, int sampleRate, std::string* error);

}  // namespace engine::audio
