#pragma once

#include <array>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"

namespace engine {

class AudioSource;

// The runtime's sound: the mixer, the voices of every source and the backend that makes them
// heard. It advances voices on the unscaled clock once per frame, after the routines, so a
// clip ends on the first frame past its length whatever the backend, and pushes the gains
// that changed (source volume, group levels, position) to the backend.
//
// Position: a source with spatial blend b is heard at (1 - b) of the flat sound plus b of the
// positional one. Positional sound is full within kFullVolumeDistance world units of the main
// camera, fades linearly to silence at kSilentDistance, and pans linearly with the horizontal
// offset, fully to one side kPanDistance units away (the other side keeps full level until
// the centre, so a centred sound is as loud as a flat one).
class AudioEngine : public RuntimeService {
  public:
    static constexpr int kMaxVoices = 64;
    static constexpr float kFullVolumeDistance = 2, kSilentDistance = 16, kPanDistance = 8;

    explicit AudioEngine(Runtime& runtime);
    ~AudioEngine() override;

    AudioMixer& mixer() { return mixer_; }
    // The null backend unless another was set.
    AudioBackend& backend() { return *backend_; }
    // Voices already playing are restarted on the new backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The null backend's record when the null backend is in use, else null.
    const NullAudioBackend* nullRecord() const;

    // The cutoff of the mixed music stream; music sources' filters change it every frame.
    float musicCutoff() const { return musicCutoff_; }

    // ---- used by AudioSource
    int StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot);
    void StopVoices(const AudioSource& source, bool mainOnly);
    bool IsPlaying(const AudioSource& source) const;
    double MainTime(const AudioSource& source) const;
    void Forget(const AudioSource& source);

    // Runs once per frame from the frame hook; public for tests that drive it.
    void Update();

    // Left and right gains of a sound at `position` with `blend`, heard from `listener`.
    static void SpatialGains(float blend, Vec3 position, Vec3 listener, float& left, float& right);

  private:
    struct Voice {
        bool active = false;
        bool oneShot = false;
        const AudioSource* source = nullptr;
        const AudioClip* clip = nullptr;
        float pitch = 1;
        float volumeScale = 1;
        const AudioMixerGroup* group = nullptr;  // one-shots keep the group of their start
        double position = 0;
        int64_t startFrame = 0;
        float left = -1, right = -1;
        int musicSlot = -1;
    };
    void StopVoice(int index);
    // What every voice's gains of one pass share: the groups' gains and where the listener is.
    struct Mix {
        std::array<float, 4> groupGain{};
        Vec3 listener;
    };
    Mix CurrentMix() const;
    void ComputeGains(const Voice& voice, const Mix& mix, float& left, float& right) const;
    int FreeMusicSlot() const;

    Runtime& runtime_;
    Runtime::HookId hook_ = 0;
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<float, 4> seenLevels_{};
    float musicCutoff_ = 22000;
    bool warnedFull_ = false;
};

}  // namespace engine
