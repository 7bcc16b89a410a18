/*
 * Plays mixer voices through SDL_mixer by mapping each voice number to a mixer channel. Channels
 * below kMusicChannels are kept for music slots and get a low-pass filter registered at
 * construction; other sounds take a free channel above them. Clips are resampled to the device
 * rate once per clip and pitch, then cached until the backend is destroyed. The audio thread reads
 * the filters and the cached samples, so cutoff changes take the audio lock and teardown halts
 * playback first.
 */
#include "engine/platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/one_pole_low_pass.h"
#include "engine/audio/resample.h"
#include "engine/util/log.h"

namespace engine {

namespace {

constexpr int kChannels = 40;
constexpr int kMusicChannels = 2;

// Left and right need separate filters, since each one carries state from sample to sample.
struct MusicFilter {
    OnePoleLowPass left, right;
};

// Runs on the audio thread over one music channel's stereo 16-bit frames.
void FilterMusic(int /*channel*/, void* stream, int length, void* data) {
    auto* filter = static_cast<MusicFilter*>(data);
    auto* samples = static_cast<int16_t*>(stream);
    // length is in bytes: 4096 bytes are 2048 samples, or 1024 stereo frames. The loop test i + 1
    // < count keeps the right sample inside the buffer.
    const int count = length / int(sizeof(int16_t));
    for (int i = 0; i + 1 < count; i += 2) {
        samples[i] = int16_t(std::clamp(filter->left.Process(samples[i]), -32768.0f, 32767.0f));
        samples[i + 1] =
            int16_t(std::clamp(filter->right.Process(samples[i + 1]), -32768.0f, 32767.0f));
    }
}

class SdlAudioBackend : public AudioBackend {
  public:
    explicit SdlAudioBackend(int rate) : rate_(rate) {
        // -1 means the voice has no channel; the zeros from the member initialiser would name
        // channel 0.
        channelOfVoice_.fill(-1);
        for (int c = 0; c < kMusicChannels; ++c)
            Mix_RegisterEffect(c, FilterMusic, nullptr, &filters_[size_t(c)]);
    }
    // Channels are halted before the chunks are freed, and the members holding samples and filters
    // die only after this body, so the audio thread has stopped using them by then.
    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        for (int c = 0; c < kMusicChannels; ++c)
            Mix_UnregisterAllEffects(c);
        for (auto& [key, chunk] : chunks_)
            Mix_FreeChunk(chunk.get());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl"; }

    void Start(const AudioVoiceStart& start) override {
        if (start.voice < 0 || size_t(start.voice) >= channelOfVoice_.size() || !start.clip) return;
        // Releasing the voice's old channel first lets FreeChannel hand it out again. If a later
        // step returns early, the voice simply stays silent.
        Stop(start.voice);
        Mix_Chunk* chunk = ChunkFor(*start.clip, start.pitch);
        if (!chunk) return;
        int channel = start.musicSlot >= 0 ? start.musicSlot : FreeChannel();
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        // Gains are set before playback so the first samples already have the right level.
        ApplyGains(channel, start.left, start.right);
        if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) return;
        channelOfVoice_[size_t(start.voice)] = channel;
    }

    void Stop(int voice) override {
        if (voice < 0 || size_t(voice) >= channelOfVoice_.size()) return;
        // The mapping is cleared as it is read, so a second Stop for the same voice does nothing.
        int channel = std::exchange(channelOfVoice_[size_t(voice)], -1);
        if (channel >= 0) Mix_HaltChannel(channel);
    }

    void SetGains(int voice, float left, float right) override {
        if (voice < 0 || size_t(voice) >= channelOfVoice_.size()) return;
        int channel = channelOfVoice_[size_t(voice)];
        if (channel >= 0) ApplyGains(channel, left, right);
    }

    void SetMusicCutoff(float hz) override {
        // The lock keeps the audio callback from running while the filters change.
        SDL_LockAudio();
        for (auto& filter : filters_) {
            filter.left.SetCutoff(hz, rate_);
            filter.right.SetCutoff(hz, rate_);
        }
        SDL_UnlockAudio();
    }

    void GroupLevelChanged(const AudioMixerGroup&) override {}

  private:
    // Splits two gains into a channel volume and a left/right balance. Left 0.5 and right 0.25
    // give volume 64 of 128, then panning 255 and 128.
    static void ApplyGains(int channel, float left, float right) {
        float loudest = std::clamp(std::max(left, right), 0.0f, 1.0f);
        Mix_Volume(channel, int(std::lround(loudest * MIX_MAX_VOLUME)));
        // Volume 0 already silences the channel, and returning here avoids dividing by zero below.
        if (loudest <= 0) return;
        Mix_SetPanning(channel, uint8_t(std::lround(255 * std::clamp(left / loudest, 0.0f, 1.0f))),
                       uint8_t(std::lround(255 * std::clamp(right / loudest, 0.0f, 1.0f))));
    }

    // A channel is free only if no voice claims it and the mixer is not playing it. A voice whose
    // sound has ended keeps its claim until it is stopped or started again.
    int FreeChannel() const {
        for (int c = kMusicChannels; c < kChannels; ++c) {
            bool taken = std::find(channelOfVoice_.begin(), channelOfVoice_.end(), c) !=
                         channelOfVoice_.end();
            if (!taken && !Mix_Playing(c)) return c;
        }
        return -1;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        // Pitch is keyed in thousandths, so 1.0 and 1.0004 share the entry 1000. Clips are told
        // apart by address, not by content.
        auto key = std::make_pair(&clip, int(std::lround(pitch * 1000)));
        auto it = chunks_.find(key);
        if (it != chunks_.end()) return it->second.get();
        // The chunk points at these samples without copying them. Map entries do not move when
        // others are added, so the pointer holds as long as the vector is left alone.
        std::vector<int16_t>& pcm = pcm_[key];
        pcm = ResampleToStereo(clip, pitch, rate_);
        if (pcm.empty()) return nullptr;
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                             Uint32(pcm.size() * sizeof(int16_t)));
        if (!chunk) return nullptr;
        chunks_[key] = ChunkPtr(chunk);
        return chunk;
    }

    struct ChunkFree {
        void operator()(Mix_Chunk*) const {}  // freed by the destructor, after halting
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    using Key = std::pair<const AudioClip*, int>;

    int rate_;
    std::array<int, 64> channelOfVoice_{};
    std::array<MusicFilter, kMusicChannels> filters_{};
    std::map<Key, std::vector<int16_t>> pcm_;
    std::map<Key, ChunkPtr> chunks_;
};

}  // namespace

// Returns null when audio cannot be opened, after undoing whatever had already been started.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("[Audio] no audio device (", SDL_GetError(), "); using the null backend");
        return nullptr;
    }
    constexpr int kRate = 44100;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("[Audio] no audio device (", Mix_GetError(), "); using the null backend");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = kRate;
    Uint16 format = 0;
    int channels = 0;
    // The device may have been opened at another rate than requested; resampling and filter
    // cutoffs use the one reported here.
    Mix_QuerySpec(&rate, &format, &channels);
    // Channels must be allocated before the backend is built, because its constructor registers
    // effects on them.
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    return std::make_unique<SdlAudioBackend>(rate);
}

}  // namespace engine
