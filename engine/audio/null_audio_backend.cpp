/*
 * Makes no sound and instead appends one entry to a record for each call, stamped with the game
 * time, so the calls can be read back in order. Each method fills just the fields that its kind of
 * entry uses and leaves the rest at their defaults.
 */
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/time.h"

namespace engine {

void NullAudioBackend::Start(const AudioVoiceStart& start) {
    AudioRecordEntry& e = record_.emplace_back();
    e.kind = AudioRecordEntry::Kind::Play;
    e.time = Time::time();
    e.voice = start.voice;
    // A null source name or clip is recorded as empty text.
    e.source = start.source ? start.source : "";
    e.clip = start.clip ? start.clip->name : "";
    e.pitch = start.pitch;
    e.loop = start.loop;
    e.musicSlot = start.musicSlot;
    e.left = start.left;
    e.right = start.right;
}

void NullAudioBackend::Stop(int voice) {
    AudioRecordEntry& e = record_.emplace_back();
    e.kind = AudioRecordEntry::Kind::Stop;
    e.time = Time::time();
    e.voice = voice;
}

void NullAudioBackend::SetGains(int voice, float left, float right) {
    AudioRecordEntry& e = record_.emplace_back();
    e.kind = AudioRecordEntry::Kind::Volume;
    e.time = Time::time();
    e.voice = voice;
    e.left = left;
    e.right = right;
}

void NullAudioBackend::SetMusicCutoff(float hz) {
    AudioRecordEntry& e = record_.emplace_back();
    e.kind = AudioRecordEntry::Kind::Cutoff;
    e.time = Time::time();
    e.value = hz;
}

void NullAudioBackend::GroupLevelChanged(const AudioMixerGroup& group) {
    AudioRecordEntry& e = record_.emplace_back();
    e.kind = AudioRecordEntry::Kind::GroupLevel;
    e.time = Time::time();
    // This kind of entry has no voice: the source field carries the group's name and the value its
    // new decibels.
    e.source = group.name;
    e.value = group.decibels;
}

}  // namespace engine
