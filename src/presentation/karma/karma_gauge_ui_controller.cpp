/*
 * Shows karma as a grade number and a slider filled by the progress within that grade. Awake finds
 * the widgets, OnEnable subscribes to the karma manager and snaps to its current state, and later
 * changes reach Refresh with an animation. OnDisable removes the subscription and stops a running
 * fill.
 */
#include "presentation/karma/karma_gauge_ui_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "meta/karma/karma_manager.h"

void KarmaGaugeUIController::Awake() {
    if (!slider) {
        engine::Transform* at = sliderPath.empty() ? nullptr : transform().Find(sliderPath);
        // A path that leads nowhere falls back to the search below this object, just like an empty
        // path.
        slider = at ? at->gameObject().GetComponent<engine::ui::Slider>()
                    : gameObject().GetComponentInChildren<engine::ui::Slider>(true);
    }
    if (!gradeText) {
        engine::Transform* at = gradeTextPath.empty() ? nullptr : transform().Find(gradeTextPath);
        gradeText = at ? at->gameObject().GetComponent<engine::ui::Text>()
                       : gameObject().GetComponentInChildren<engine::ui::Text>(true);
    }
    if (slider) slider->SetRange(0, 1);
}

void KarmaGaugeUIController::OnEnable() {
    if (auto* karma = KarmaManager::TryGetInstance()) {
        listening_ = karma;
        handler_ = karma->OnKarmaChanged.Add([this](int points) { OnKarmaChanged(points); });
    }
    // Karma may have changed while nothing was listening, so the gauge jumps straight to the
    // present value.
    Refresh(false);
}

void KarmaGaugeUIController::OnDisable() {
    if (listening_) listening_->OnKarmaChanged.Remove(handler_);
    listening_ = nullptr;
    anim_.Stop();
}

void KarmaGaugeUIController::OnKarmaChanged(int) {
    Refresh(true);
}

void KarmaGaugeUIController::Refresh(bool animated) {
    KarmaManager* karma = KarmaManager::TryGetInstance();
    if (!slider || !karma) return;
    if (gradeText) gradeText->SetText(std::to_string(karma->CurrentKarmaGrade()));
    // 30 points of a required 120 give 0.25. A requirement of 0 is raised to 1 to avoid dividing
    // by zero, and the clamp keeps a surplus at a full bar.
    const float target =
        std::clamp(static_cast<float>(karma->CurrentRemainderPoints()) /
                       static_cast<float>(std::max(karma->CurrentGradeRequirement(), 1)),
                   0.0f, 1.0f);
    if (!animated || animDuration <= 0 || !isActiveAndEnabled()) {
        anim_.Stop();
        slider->SetValue(target);
        return;
    }
    anim_.Stop();
    // Starts from the value on screen, so a change in the middle of a fill carries on from there.
    anim_ = StartRoutine(Co_Animate(slider->value(), target, animDuration));
}

engine::Routine KarmaGaugeUIController::Co_Animate(float from, float to, float duration) {
    float t = 0;
    while (true) {
        // With a duration of 0.25 and frames of 0.1, the fill reaches 40%, 80% and 100%; the next
        // frame writes the exact target and ends.
        if (t >= duration) {
            if (slider) slider->SetValue(to);
            co_return;
        }
        t += useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        if (slider) slider->SetValue(from + (to - from) * std::clamp(t / duration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}
