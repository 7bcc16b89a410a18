#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct AudioMixerGroup;

// What a backend is asked to start: one voice of a source. Music voices go to the reserved
// music slots (0 and 1), whose mixed stream passes the music low-pass.
struct AudioVoiceStart {
    int voice = -1;
    const AudioClip* clip = nullptr;
    const char* source = "";  // the source object's name, for records
    float pitch = 1;
    bool loop = false;
    int musicSlot = -1;  // 0 or 1 for music, -1 for everything else
    float left = 1, right = 1;
};

// The seam between the audio engine and the sound device. The engine decides what plays,
// where and how loud, frame by frame; a backend only makes (or records) the sound. Calls come
// from the main thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual void Start(const AudioVoiceStart& start) = 0;
    virtual void Stop(int voice) = 0;
    // The voice's final gains for the left and right outputs (levels, volume and position).
    virtual void SetGains(int voice, float left, float right) = 0;
    virtual void SetMusicCutoff(float hz) = 0;
    // A group's level changed (already part of the gains that follow).
    virtual void GroupLevelChanged(const AudioMixerGroup& group) = 0;
};

// One thing a null backend saw, at the game time it happened.
struct AudioRecordEntry {
    enum class Kind { Play, Stop, Volume, GroupLevel, Cutoff };
    Kind kind = Kind::Play;
    double time = 0;
    int voice = -1;
    std::string source;         // Play; the group's name for GroupLevel
    std::string clip;           // Play
    float pitch = 1;            // Play
    bool loop = false;          // Play
    int musicSlot = -1;         // Play
    float left = 0, right = 0;  // Play, Volume
    float value = 0;            // GroupLevel: dB; Cutoff: Hz
};

// Makes no sound and records every call with its time, for tests and headless runs.
class NullAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "null"; }
    void Start(const AudioVoiceStart& start) override;
    void Stop(int voice) override;
    void SetGains(int voice, float left, float right) override;
    void SetMusicCutoff(float hz) override;
    void GroupLevelChanged(const AudioMixerGroup& group) override;

    const std::vector<AudioRecordEntry>& record() const { return record_; }
    void ClearRecord() { record_.clear(); }

  private:
    std::vector<AudioRecordEntry> record_;
};

}  // namespace engine
