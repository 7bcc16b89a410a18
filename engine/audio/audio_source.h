#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

struct AudioMixerGroup;
class AudioEngine;

// A sound source on an object: one clip played (and maybe looped) at a time, plus any number
// of one-shots mixed over it. Each one-shot keeps the pitch and group the source had when it
// was asked for, so changing the source afterwards never changes a one-shot already sounding.
//
// Volume, group and spatial blend are read every frame while the main clip plays; its pitch is
// taken at Play (the backend resamples the clip once). Deactivating or destroying the object
// stops everything it plays.
//
// spatialBlend 0 is flat (both speakers, no distance); 1 is panned and attenuated from the
// main camera's position (see AudioEngine).
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    // True while the main clip or a one-shot sounds.
    bool isPlaying() const;
    // Seconds into the main clip, 0 when it does not play.
    double time() const;

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioEngine* engine_ = nullptr;
};

// The cutoff of the music low-pass, set on a music source's object. The audio engine filters
// the mixed music stream with the lowest cutoff among the enabled filters of the music
// sources.
class AudioLowPassFilter : public Component {
  public:
    float cutoffFrequency = 22000;
};

}  // namespace engine
