#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// One output group of the mixer. Its level in decibels is an exposed parameter of the mixer,
// reached by the parameter's name; a group's sound also passes through its parent's level.
struct AudioMixerGroup {
    std::string name;
    std::string volumeParameter;
    AudioMixerGroup* parent = nullptr;
    float decibels = 0;
};

// The mixer of the game: a master group with the music, effect and interface groups under
// it. Levels are clamped to [-80, 20] dB; -80 dB is silence.
class AudioMixer {
  public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr std::string_view kMaster = "Master", kMusic = "BGM", kEffects = "SFX",
                                      kInterface = "UI";

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // False for a name that is no exposed parameter ("MasterVolume", "BGMVolume",
    // "SFXVolume", "UIVolume").
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // The group of that name ("Master", "BGM", "SFX", "UI"), or null.
    AudioMixerGroup* FindGroup(std::string_view name);
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerGroup& master() { return groups_[0]; }
    AudioMixerGroup& music() { return groups_[1]; }
    AudioMixerGroup& effects() { return groups_[2]; }
    AudioMixerGroup& interface() { return groups_[3]; }
    const std::array<AudioMixerGroup, 4>& groups() const { return groups_; }

    // The linear gain of a sound sent to `group` (the master group when null): the product
    // of its levels up to the master.
    float LinearGain(const AudioMixerGroup* group) const;
    // True when a group on the way up to the master is at silence.
    bool Silenced(const AudioMixerGroup* group) const;
    // Bumped by every level change, so a listener knows when to recompute gains.
    unsigned revision() const { return revision_; }

    static float DecibelsToLinear(float decibels);

  private:
    AudioMixerGroup* GroupOfParameter(std::string_view parameter);
    std::array<AudioMixerGroup, 4> groups_;
    unsigned revision_ = 0;
};

}  // namespace engine
