/*
 * Sends vibration requests through one process-wide state that holds the provider and both
 * switches. A play fetches the provider, creating it if needed, asks MayPlay, and stops what is
 * running before it starts the new vibration. Stop does not consult the switches, so a vibration
 * can still be cancelled after they are turned off.
 */
#include "core/haptics/haptic_manager.h"

#include <utility>

#include "core/haptics/fallback_haptic_provider.h"

#if defined(__ANDROID__)
#include "core/haptics/android_haptic_provider.h"
#endif

namespace {

struct HapticState {
    std::unique_ptr<IHapticProvider> provider;
    bool initialized = false;
    bool enabled = true;
    std::function<bool()> isVibrationOn;
};

// Built on the first call, so it does not depend on the initialization order of other globals.
HapticState& State() {
    static HapticState state;
    return state;
}

std::unique_ptr<IHapticProvider> CreatePlatformProvider() {
#if defined(__ANDROID__)
    return std::make_unique<AndroidHapticProvider>(CreateSystemVibratorBridge());
#else
    return std::make_unique<FallbackHapticProvider>();
#endif
}

}  // namespace

void HapticManager::Initialize() {
    HapticState& state = State();
    if (state.initialized) return;
    state.provider = CreatePlatformProvider();
    state.initialized = true;
}

void HapticManager::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool HapticManager::isEnabled() {
    return State().enabled;
}

void HapticManager::SetVibrationSettingProvider(std::function<bool()> isVibrationOn) {
    State().isVibrationOn = std::move(isVibrationOn);
}

void HapticManager::Play(Haptics::HapticType type) {
    IHapticProvider& provider = Provider();
    // Checked before Stop, so a refused play leaves a running vibration alone.
    if (!MayPlay()) return;
    provider.Stop();
    provider.Play(type);
}

void HapticManager::PlayContinuous(float durationSeconds, float intensity, float sharpness) {
    IHapticProvider& provider = Provider();
    if (!MayPlay()) return;
    provider.Stop();
    provider.PlayContinuous(durationSeconds, intensity, sharpness);
}

void HapticManager::Stop() {
    Provider().Stop();
}

void HapticManager::SetProviderForTests(std::unique_ptr<IHapticProvider> provider) {
    HapticState& state = State();
    state.provider = std::move(provider);
    // Installing null clears the flag, so the next use creates the platform's provider instead of
    // dereferencing null.
    state.initialized = state.provider != nullptr;
}

void HapticManager::ResetForTests() {
    State() = HapticState{};
}

IHapticProvider& HapticManager::Provider() {
    Initialize();
    return *State().provider;
}

bool HapticManager::MayPlay() {
    const HapticState& state = State();
    if (!state.enabled) return false;
    // The empty case is tested first because calling an empty std::function throws.
    return !state.isVibrationOn || state.isVibrationOn();
}
