/*
 * Holds four groups as a small tree, with the master at index 0 and the others directly under it,
 * and turns their decibel levels into linear gains. Levels are set and read by parameter name,
 * while gains come from walking the parent pointers. Those pointers lead into the mixer's own
 * array, so a copied array would still point at the old one.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() {
    groups_[0] = {std::string(kMaster), "MasterVolume", nullptr, 0};
    groups_[1] = {std::string(kMusic), "BGMVolume", &groups_[0], 0};
    groups_[2] = {std::string(kEffects), "SFXVolume", &groups_[0], 0};
    groups_[3] = {std::string(kInterface), "UIVolume", &groups_[0], 0};
}

AudioMixerGroup* AudioMixer::GroupOfParameter(std::string_view parameter) {
    for (auto& group : groups_)
        if (group.volumeParameter == parameter) return &group;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    AudioMixerGroup* group = GroupOfParameter(parameter);
    // Tested before the clamp, which would let NaN through; a refused value leaves the level and
    // the revision as they were.
    if (!group || !std::isfinite(decibels)) return false;
    group->decibels = std::clamp(decibels, kSilentDecibels, 20.0f);
    ++revision_;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const auto& group : groups_)
        if (group.volumeParameter == parameter) {
            decibels = group.decibels;
            return true;
        }
    return false;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (auto& group : groups_)
        if (group.name == name) return &group;
    return nullptr;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : groups_)
        if (group.name == name) return &group;
    return nullptr;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // The formula would give 0.0001 at -80 dB, so true silence needs its own case.
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

// With music and master both at -20 dB, each factor is 0.1 and the gain is 0.01.
float AudioMixer::LinearGain(const AudioMixerGroup* group) const {
    if (!group) group = &groups_[0];
    float gain = 1.0f;
    for (; group; group = group->parent)
        gain *= DecibelsToLinear(group->decibels);
    return gain;
}

bool AudioMixer::Silenced(const AudioMixerGroup* group) const {
    if (!group) group = &groups_[0];
    for (; group; group = group->parent)
        if (group->decibels <= kSilentDecibels) return true;
    return false;
}

}  // namespace engine
