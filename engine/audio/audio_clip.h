#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/result.h"

namespace engine {

// Sound data: 16-bit samples, mono or interleaved stereo, at one sample rate. Clips are
// loaded once and shared read-only; sources hold plain pointers into the clip library.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

// A canonical PCM WAV file (16-bit, one or two channels). The clip is named after the file's
// stem. A file that is not one is an error naming the file and what is wrong.
Result<AudioClip> LoadWav(const std::filesystem::path& file);
// The same from bytes already read; `source` names them in messages.
Result<AudioClip> ParseWav(const std::vector<uint8_t>& bytes, const std::string& source);

}  // namespace engine
