/*
 * Keeps one frame rate mode for the whole run, hands its fps to the platform and remembers it in
 * the preferences. The static calls reach the live component through Instance, which creates one
 * on demand when a runtime exists. Awake registers the component, then loads and applies the
 * stored mode; a later change is applied first and stored afterwards.
 */
#include "core/settings/frame_setter.h"

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

FrameSetter* FrameSetter::Instance() {
    if (FrameSetter* live = _instance.get()) return live;
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return nullptr;
    // Picks up a component that exists but is not registered in _instance, so that no second one
    // is created beside it.
    if (auto* found = runtime->FindFirstObjectByType<FrameSetter>()) return found;
    // Awake registers it, keeps it across loads and applies the stored mode.
    return &runtime->CreateGameObject("FrameSetter").AddComponent<FrameSetter>();
}

int FrameSetter::GetFrameRateForMode(FrameRateMode mode) {
    switch (mode) {
        case FrameRateMode::BatterySaving:
            return 30;
        case FrameRateMode::HighPerformance:
            return 120;
        default:
            return 60;
    }
}

std::string FrameSetter::ModeName(FrameRateMode mode) {
    switch (mode) {
        case FrameRateMode::BatterySaving:
            return "BatterySaving";
        case FrameRateMode::Standard:
            return "Standard";
        case FrameRateMode::HighPerformance:
            return "HighPerformance";
    }
    // Reached by a number that names no mode, which LoadMode can bring in; the log then shows its
    // digits.
    return std::to_string(static_cast<int>(mode));
}

void FrameSetter::SetFrameRateMode(FrameRateMode newMode) {
    // Choosing the mode already in use neither calls the platform nor writes the preferences.
    if (newMode == currentMode) return;
    currentMode = newMode;
    Apply();
    StoreMode();
    engine::Log::Info("프레임레이트 모드 변경: ", ModeName(currentMode), " (",
                      GetCurrentFrameRate(), "fps)");
}

void FrameSetter::SetBatterySavingMode() {
    if (FrameSetter* setter = Instance()) setter->SetFrameRateMode(FrameRateMode::BatterySaving);
}

void FrameSetter::SetStandardMode() {
    if (FrameSetter* setter = Instance()) setter->SetFrameRateMode(FrameRateMode::Standard);
}

void FrameSetter::SetHighPerformanceMode() {
    if (FrameSetter* setter = Instance()) setter->SetFrameRateMode(FrameRateMode::HighPerformance);
}

FrameRateMode FrameSetter::GetCurrentFrameRateMode() {
    FrameSetter* setter = Instance();
    // Without a runtime there is no setter to ask, so callers get Standard, and
    // GetCurrentFrameRateValue returns 60.
    return setter ? setter->GetCurrentMode() : FrameRateMode::Standard;
}

int FrameSetter::GetCurrentFrameRateValue() {
    return GetFrameRateForMode(GetCurrentFrameRateMode());
}

void FrameSetter::Awake() {
    engine::Runtime& runtime = engine::Runtime::Current();
    // A second component destroys its whole game object and returns before loading or applying
    // anything, so the first one's mode stays in force.
    if (FrameSetter* live = _instance.get(); live && live != this) {
        runtime.Destroy(gameObject());
        return;
    }
    _instance = this;
    runtime.DontDestroyOnLoad(gameObject());
    // Must come before Apply, which takes the fps from currentMode.
    LoadMode();
    Apply();
}

void FrameSetter::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here; the check keeps it from clearing the live
    // component's registration.
    if (_instance.get() == this) _instance.Reset();
}

void FrameSetter::LoadMode() {
    // Without a configured store (a tool or test that never set up the data folder) the
    // default mode stands.
    if (!engine::Application::isConfigured()) return;
    engine::Preferences& preferences = engine::Application::preferences();
    // An unknown stored number is kept as it is: it plays at 60 and is only rewritten
    // when the player picks a mode.
    if (preferences.HasKey(FRAME_RATE_MODE_KEY))
        currentMode = static_cast<FrameRateMode>(preferences.GetInt(FRAME_RATE_MODE_KEY, 1));
}

void FrameSetter::Apply() {
    int fps = GetCurrentFrameRate();
    engine::Runtime::Current().platform().SetTargetFrameRate(fps);
    engine::Log::Info("FrameRate 설정: ", ModeName(currentMode), " 모드 - ", fps, "fps");
}

void FrameSetter::StoreMode() {
    if (!engine::Application::isConfigured()) {
        engine::Log::Warning("[FrameSetter] no preference store is configured; the mode ",
                             ModeName(currentMode), " lasts only for this run");
        return;
    }
    engine::Application::preferences().SetInt(FRAME_RATE_MODE_KEY, static_cast<int>(currentMode));
    engine::Application::SavePreferences();
}
