#pragma once

#include <string>
#include <vector>

#include "core/haptics/haptic_provider.h"

// Writes each call as one line ("Stop", "Play Heavy", "Continuous 0.5 1 0") into a log the
// test owns, so the lines survive the provider being handed to HapticManager.
class RecordingHapticProvider : public IHapticProvider {
  public:
    explicit RecordingHapticProvider(std::vector<std::string>& calls) : calls_(calls) {}

    bool IsSupported() const override { return true; }
    void Play(Haptics::HapticType type) override {
        calls_.push_back("Play " + Haptics::ToString(type));
    }
    void PlayContinuous(float durationSeconds, float intensity, float sharpness) override {
        calls_.push_back("Continuous " + Format(durationSeconds) + " " + Format(intensity) + " " +
                         Format(sharpness));
    }
    void Stop() override { calls_.push_back("Stop"); }

  private:
    static std::string Format(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }

    std::vector<std::string>& calls_;
};
