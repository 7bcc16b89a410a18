/*
 * Keeps a fixed table of voices and drives the backend from it. An AudioSource asks for a sound,
 * StartVoice fills a free entry and hands it to the backend, and Update then advances, ends or
 * re-levels the active entries. An entry's index is also the voice number the backend is given, so
 * it stays the same from Start to Stop. Voices hold bare pointers to their source and clip, so
 * both must outlive the voice; OnDisable and OnDestroy end a source's voices in time.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/resample.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/util/log.h"

namespace engine {

namespace {
bool IsUnder(const AudioMixerGroup* group, const AudioMixerGroup& ancestor) {
    for (; group; group = group->parent)
        if (group == &ancestor) return true;
    return false;
}
}  // namespace

AudioEngine::AudioEngine(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<NullAudioBackend>()) {
    // Taking the starting levels as already seen keeps the first Update from reporting groups that
    // have not changed.
    for (size_t i = 0; i < mixer_.groups().size(); ++i)
        seenLevels_[i] = mixer_.groups()[i].decibels;
    // After the routines, so a crossfade's volume step of this frame is heard this frame.
    hook_ = runtime.AddFrameHook(
        FramePhase::AfterRoutines, [this] { Update(); }, 1000);
}

AudioEngine::~AudioEngine() {
    // The hook's lambda holds this engine's address, so it must not outlive the engine.
    runtime_.RemoveFrameHook(hook_);
}

void AudioEngine::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The old backend is told to stop, but the voices stay active in the table: the loop below
    // starts them again under the same numbers.
    for (int i = 0; i < kMaxVoices; ++i)
        if (voices_[size_t(i)].active) backend_->Stop(i);
    backend_ = std::move(backend);
    // Update sends the cutoff only when it changes, so a new backend has to be given the present
    // one here.
    backend_->SetMusicCutoff(musicCutoff_);
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[size_t(i)];
        if (!v.active) continue;
        float left, right;
        ComputeGains(v, CurrentMix(), left, right);
        v.left = left;
        v.right = right;
        backend_->Start({i, v.clip, v.source->gameObject().name().c_str(), v.pitch,
                         !v.oneShot && v.source->loop, v.musicSlot, left, right});
    }
}

const NullAudioBackend* AudioEngine::nullRecord() const {
    return dynamic_cast<const NullAudioBackend*>(backend_.get());
}

// Gives the lower free slot of two, or -1 when both are taken, so two music voices can overlap and
// a third gets no slot.
int AudioEngine::FreeMusicSlot() const {
    bool used[2] = {false, false};
    for (const Voice& v : voices_)
        if (v.active && v.musicSlot >= 0) used[v.musicSlot] = true;
    return !used[0] ? 0 : !used[1] ? 1 : -1;
}

int AudioEngine::StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale,
                            bool oneShot) {
    int index = -1;
    for (int i = 0; i < kMaxVoices; ++i)
        if (!voices_[size_t(i)].active) {
            index = i;
            break;
        }
    if (index < 0) {
        // The flag is never cleared, so a full table warns once per engine, however many sounds
        // are dropped.
        if (!warnedFull_) Log::Warning("[Audio] all ", kMaxVoices, " voices sound; one dropped");
        warnedFull_ = true;
        return -1;
    }
    Voice& v = voices_[size_t(index)];
    // The entry may hold the data of an ended voice. The reset also puts its slot at -1, so
    // FreeMusicSlot below does not count this voice, although it is already active.
    v = Voice{};
    v.active = true;
    v.oneShot = oneShot;
    v.source = &source;
    v.clip = &clip;
    v.pitch = (source.pitch > 0 && std::isfinite(source.pitch)) ? source.pitch : 1.0f;
    v.volumeScale = volumeScale;
    v.group = source.outputAudioMixerGroup;
    v.startFrame = Time::frameCount();
    if (!oneShot && IsUnder(v.group, mixer_.music())) v.musicSlot = FreeMusicSlot();
    float left, right;
    ComputeGains(v, CurrentMix(), left, right);
    v.left = left;
    v.right = right;
    backend_->Start({index, &clip, source.gameObject().name().c_str(), v.pitch,
                     !oneShot && source.loop, v.musicSlot, left, right});
    return index;
}

void AudioEngine::StopVoice(int index) {
    Voice& v = voices_[size_t(index)];
    if (!v.active) return;
    v.active = false;
    backend_->Stop(index);
}

void AudioEngine::StopVoices(const AudioSource& source, bool mainOnly) {
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[size_t(i)];
        if (v.active && v.source == &source && (!mainOnly || !v.oneShot)) StopVoice(i);
    }
}

bool AudioEngine::IsPlaying(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.active && v.source == &source) return true;
    return false;
}

double AudioEngine::MainTime(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.active && v.source == &source && !v.oneShot) return v.position;
    return 0;
}

void AudioEngine::Forget(const AudioSource& source) {
    StopVoices(source, false);
}

// The z offset is ignored. With blend 1 and a sound 4 units to the right, the attenuation is 1 -
// 2/14, about 0.86, and the pan 0.5, so left is 0.43 and right 0.86. With blend 0.5 they become
// about 0.71 and 0.93.
void AudioEngine::SpatialGains(float blend, Vec3 position, Vec3 listener, float& left,
                               float& right) {
    blend = std::clamp(std::isfinite(blend) ? blend : 0.0f, 0.0f, 1.0f);
    left = right = 1;
    if (blend <= 0) return;
    const float dx = position.x - listener.x, dy = position.y - listener.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    float attenuation = 1;
    if (distance >= kSilentDistance)
        attenuation = 0;
    else if (distance > kFullVolumeDistance)
        attenuation =
            1 - (distance - kFullVolumeDistance) / (kSilentDistance - kFullVolumeDistance);
    const float pan = std::clamp(dx / kPanDistance, -1.0f, 1.0f);
    const float positionalLeft = attenuation * std::min(1.0f, 1 - pan);
    const float positionalRight = attenuation * std::min(1.0f, 1 + pan);
    left = (1 - blend) + blend * positionalLeft;
    right = (1 - blend) + blend * positionalRight;
}

AudioEngine::Mix AudioEngine::CurrentMix() const {
    Mix mix;
    for (size_t g = 0; g < mix.groupGain.size(); ++g)
        mix.groupGain[g] = mixer_.LinearGain(&mixer_.groups()[g]);
    if (const Camera* camera = Camera::main())
        mix.listener = camera->gameObject().transform().position();
    return mix;
}

void AudioEngine::ComputeGains(const Voice& voice, const Mix& mix, float& left,
                               float& right) const {
    const AudioSource& source = *voice.source;
    const AudioMixerGroup* group = voice.oneShot ? voice.group : source.outputAudioMixerGroup;
    float volume = std::clamp(source.volume * voice.volumeScale, 0.0f, 1.0f);
    // Clamping lets NaN through, so the test comes after it; an infinite volume is already 0 or 1
    // by then.
    if (!std::isfinite(volume)) volume = 0;
    // The mixer's own groups by their place; a group from elsewhere is walked.
    const AudioMixerGroup* groups = mixer_.groups().data();
    const float groupGain = !group ? mix.groupGain[0]
                            : (group >= groups && group < groups + mix.groupGain.size())
                                ? mix.groupGain[size_t(group - groups)]
                                : mixer_.LinearGain(group);
    const float level = groupGain * volume;
    SpatialGains(source.spatialBlend, source.gameObject().transform().position(), mix.listener,
                 left, right);
    left *= level;
    right *= level;
}

void AudioEngine::Update() {
    for (size_t g = 0; g < mixer_.groups().size(); ++g) {
        const AudioMixerGroup& group = mixer_.groups()[g];
        if (group.decibels != seenLevels_[g]) {
            seenLevels_[g] = group.decibels;
            backend_->GroupLevelChanged(group);
        }
    }
    const double dt = Time::unscaledDeltaTime();
    const Mix mix = CurrentMix();
    // Starts from the top on each pass, so the cutoff returns to 22000 once no voice with a music
    // slot has an enabled filter.
    float cutoff = 22000;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[size_t(i)];
        if (!v.active) continue;
        const bool looping = !v.oneShot && v.source->loop;
        // A voice started in this frame stays where it is, since the frame's delta covers time
        // before it began. Position counts seconds of the clip, not of the clock: at pitch 2 a
        // 3-second clip ends after 1.5 seconds.
        if (v.startFrame != Time::frameCount()) v.position += dt * double(v.pitch);
        const double length = v.clip->length();
        if (v.position >= length) {
            // Wrapping keeps the overshoot, so a 2-second loop that reached 2.1 goes on from 0.1.
            // A clip of zero length is stopped even when looping, because fmod by zero gives NaN.
            if (looping && length > 0) {
                v.position = std::fmod(v.position, length);
            } else {
                StopVoice(i);
                continue;
            }
        }
        if (v.musicSlot >= 0)
            if (const auto* filter = v.source->GetComponent<AudioLowPassFilter>();
                filter && filter->enabled())
                cutoff = std::min(cutoff, filter->cutoffFrequency);
        float left, right;
        ComputeGains(v, mix, left, right);
        // The stored gains are those last sent, not last computed, so the tiny steps of a slow
        // fade add up until they pass the threshold.
        if (std::abs(left - v.left) > 1e-5f || std::abs(right - v.right) > 1e-5f) {
            v.left = left;
            v.right = right;
            backend_->SetGains(i, left, right);
        }
    }
    if (cutoff != musicCutoff_) {
        musicCutoff_ = cutoff;
        backend_->SetMusicCutoff(cutoff);
    }
}

// ---- AudioSource

void AudioSource::Awake() {
    engine_ = &Runtime::Current().Service<AudioEngine>();
}

void AudioSource::Play() {
    if (!engine_) Awake();
    // Comes before the checks, so Play without a clip or on an inactive object still ends the main
    // clip; one-shots sound on.
    engine_->StopVoices(*this, true);
    if (!clip || !gameObject().activeInHierarchy()) return;
    engine_->StartVoice(*this, *clip, 1, false);
}

void AudioSource::Stop() {
    if (engine_) engine_->StopVoices(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !gameObject().activeInHierarchy()) return;
    if (!engine_) Awake();
    engine_->StartVoice(*this, *oneShot, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    return engine_ && engine_->IsPlaying(*this);
}

double AudioSource::time() const {
    return engine_ ? engine_->MainTime(*this) : 0.0;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // A voice left in the table would make Update read a destroyed source.
    if (engine_) engine_->Forget(*this);
}

}  // namespace engine
