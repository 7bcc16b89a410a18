#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/haptics/android_vibrator_bridge.h"

// What a fake phone answers, and what the provider asked of it. Owned by the test so it
// outlives the bridge the provider owns.
struct FakeVibrator {
    // Answers.
    std::optional<std::string> obtainFailure;
    bool servicePresent = true;
    std::optional<std::string> amplitudeQueryFailure;
    bool amplitudeControl = true;
    std::optional<int> sdkLevel = 30;  // empty: reading it fails
    bool oneShotFails = false;
    int vibrateFailuresLeft = 0;

    // Calls, one line each: "ObtainVibrator", "OneShot 70 255", "Vibrate 70", "Cancel"...
    std::vector<std::string> calls;

    // The calls after creation, which is where the preset decisions show.
    std::vector<std::string> PlayCalls() const {
        std::vector<std::string> after;
        for (const std::string& call : calls)
            if (call != "ObtainVibrator" && call != "HasAmplitudeControl") after.push_back(call);
        return after;
    }
};

class FakeVibratorBridge : public AndroidVibratorBridge {
  public:
    explicit FakeVibratorBridge(FakeVibrator& vibrator) : vibrator_(vibrator) {}

    engine::Result<bool> ObtainVibrator() override {
        vibrator_.calls.push_back("ObtainVibrator");
        if (vibrator_.obtainFailure) return engine::Error(*vibrator_.obtainFailure);
        return vibrator_.servicePresent;
    }
    engine::Result<bool> HasAmplitudeControl() override {
        vibrator_.calls.push_back("HasAmplitudeControl");
        if (vibrator_.amplitudeQueryFailure) return engine::Error(*vibrator_.amplitudeQueryFailure);
        return vibrator_.amplitudeControl;
    }
    engine::Result<int> SdkLevel() override {
        if (!vibrator_.sdkLevel) return engine::Error("no Build$VERSION");
        return *vibrator_.sdkLevel;
    }
    engine::Result<void> VibrateOneShot(int64_t milliseconds, int amplitude) override {
        vibrator_.calls.push_back("OneShot " + std::to_string(milliseconds) + " " +
                                  std::to_string(amplitude));
        if (vibrator_.oneShotFails) return engine::Error("createOneShot threw");
        return {};
    }
    engine::Result<void> Vibrate(int64_t milliseconds) override {
        vibrator_.calls.push_back("Vibrate " + std::to_string(milliseconds));
        if (vibrator_.vibrateFailuresLeft > 0) {
            --vibrator_.vibrateFailuresLeft;
            return engine::Error("vibrate threw");
        }
        return {};
    }
    engine::Result<void> Cancel() override {
        vibrator_.calls.push_back("Cancel");
        return {};
    }

  private:
    FakeVibrator& vibrator_;
};
