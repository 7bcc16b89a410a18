/*
 * Turns the bytes of a WAV file into a clip. The loader reads the whole file into memory and
 * passes it to the parser, which walks the chunks in order, checks the format and returns at the
 * first data chunk. Failures come back as errors naming the source.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Assembles the value lowest byte first, whatever the host's byte order or the pointer's
// alignment: 44 AC 00 00 gives 44100.
uint32_t Read32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

}  // namespace

Result<AudioClip> ParseWav(const std::vector<uint8_t>& bytes, const std::string& source) {
    auto fail = [&](const std::string& why) { return Error(source + ": " + why); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");
    AudioClip clip;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        uint32_t size = Read32(chunk + 4);
        // The loop condition ensures at + 8 is within the buffer, so this subtraction cannot wrap.
        if (size > bytes.size() - at - 8) return fail("chunk runs past the end of the file");
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("format chunk too short");
            if (Read16(body) != 1) return fail("not PCM");
            clip.channels = Read16(body + 2);
            // A rate too large for int turns negative here and fails the range check below.
            clip.sampleRate = int(Read32(body + 4));
            if (Read16(body + 14) != 16) return fail("not 16-bit");
            if (clip.channels < 1 || clip.channels > 2) return fail("not mono or stereo");
            if (clip.sampleRate < 1000 || clip.sampleRate > 192000)
                return fail("sample rate out of range");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("data before format");
            // Two bytes make a sample and an odd last byte is dropped: size 5 gives 2 samples.
            clip.samples.resize(size / 2);
            for (size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = int16_t(Read16(body + 2 * i));
            return clip;
        }
        // Chunks are padded to an even length and size leaves out the pad byte: size 5 advances by
        // 14, size 4 by 12.
        at += 8 + size + (size & 1u);
    }
    return fail("no data chunk");
}

Result<AudioClip> LoadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error("cannot open '" + file.string() + "'", ErrorKind::NotFound);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto clip = ParseWav(bytes, file.string());
    if (clip) clip.value().name = file.stem().string();
    return clip;
}

}  // namespace engine
