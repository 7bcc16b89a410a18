#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

// The frame-rate choices the settings offer, with the integers the preference store keeps.
enum class FrameRateMode : int {
    BatterySaving = 0,    // 30 fps
    Standard = 1,         // 60 fps
    HighPerformance = 2,  // 120 fps
};

// Applies the player's frame-rate mode to the window's frame limiter and keeps it in the
// device preference store. One live instance, kept across scene loads: the first to wake
// registers itself, loads the stored mode and applies it; any later one destroys its own
// object. It keeps its own registration rather than using Singleton<T>, because Instance
// must create the object when none exists instead of logging an error.
class FrameSetter : public engine::Component {
  public:
    static constexpr const char* FRAME_RATE_MODE_KEY = "FrameRateMode";

    // The live instance; else the first FrameSetter in the loaded scenes; else a new object
    // "FrameSetter" carrying a new one. Null only without a running engine.
    static FrameSetter* Instance();

    // 0 -> 30, 2 -> 120, any other value (1, or an unknown stored number) -> 60.
    static int GetFrameRateForMode(FrameRateMode mode);
    // "BatterySaving", "Standard", "HighPerformance"; an unknown value shows as its number.
    static std::string ModeName(FrameRateMode mode);

    // Changes, applies and stores the mode; the current mode again does nothing at all.
    void SetFrameRateMode(FrameRateMode newMode);
    FrameRateMode GetCurrentMode() const { return currentMode; }
    int GetCurrentFrameRate() const { return GetFrameRateForMode(currentMode); }

    // Shortcuts on Instance for settings screens and debug menus.
    static void SetBatterySavingMode();
    static void SetStandardMode();
    static void SetHighPerformanceMode();
    // Standard, and 60, without a running engine.
    static FrameRateMode GetCurrentFrameRateMode();
    static int GetCurrentFrameRateValue();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void LoadMode();
    void Apply();
    void StoreMode();

    FrameRateMode currentMode = FrameRateMode::Standard;

    static inline engine::Ref<FrameSetter> _instance;
};
