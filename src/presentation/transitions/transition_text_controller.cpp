/*
 * Fades and slides the region and floor texts in, then fades them out, with one routine for each
 * motion. Both motions write the same alphas, so starting either one stops whichever is running.
 * ShowLocationText sets hasFloorContent_, which tells Entry and Exit whether the floor text takes
 * part. PlaySequence runs a third routine on top, which starts the entry, counts the hold, starts
 * the exit and polls exit_ until it ends.
 */
#include "presentation/transitions/transition_text_controller.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// An empty string counts as blank too, since all_of holds on an empty range. The unsigned char
// parameter matters because isspace is undefined for negative char values, which UTF-8 bytes can
// be.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// A duration of 0 or less counts as finished at once, which also avoids the division by zero.
// Otherwise 0.07 s of 0.35 s gives 0.2 before easing.
float Progress(float t, float duration, engine::Ease ease) {
    return engine::EvaluateEase(ease, duration <= 0 ? 1.0f : std::clamp(t / duration, 0.0f, 1.0f));
}

}  // namespace

void TransitionTextController::Awake() {
    canvasGroup_ = GetComponent<engine::ui::CanvasGroup>();
    if (!regionText || !floorText) {
        // Texts not assigned beforehand are taken by position in the list: the first is the
        // region, the second the floor. With a single text, floorText stays null and the later
        // null checks skip it.
        std::vector<engine::ui::Text*> texts =
            gameObject().GetComponentsInChildren<engine::ui::Text>(true);
        if (!regionText && !texts.empty()) regionText = texts[0];
        if (!floorText && texts.size() >= 2) floorText = texts[1];
    }
    if (regionText) {
        regionRect_ = regionText->gameObject().GetComponent<engine::ui::RectTransform>();
        // The resting place is read once, before an entry moves the rect. Read at each entry's
        // start instead, it could take in the leftover offset of an interrupted slide, and the
        // text would drift.
        if (regionRect_) regionOrigin_ = regionRect_->anchoredPosition();
    }
    if (floorText) {
        floorRect_ = floorText->gameObject().GetComponent<engine::ui::RectTransform>();
        if (floorRect_) floorOrigin_ = floorRect_->anchoredPosition();
    }
}

void TransitionTextController::SetAlpha(engine::ui::Text* text, float alpha) {
    if (text) text->SetColor(text->color().WithAlpha(alpha));
}

void TransitionTextController::PlaySequence(const std::string& regionName,
                                            const std::string& floorName, float holdSeconds,
                                            std::function<void()> onComplete) {
    // A sequence cut off here never calls its onComplete. A hold of exactly 0 is kept as 0; only
    // negative values take stayDuration.
    sequence_.Stop();
    sequence_ =
        StartRoutine(Sequence(regionName, floorName, holdSeconds >= 0 ? holdSeconds : stayDuration,
                              std::move(onComplete)));
}

// The strings are taken by value because the routine outlives the call that started it, and
// references could dangle after the first co_await.
engine::Routine TransitionTextController::Sequence(std::string region, std::string floor,
                                                   float hold, std::function<void()> onComplete) {
    ShowLocationText(region, floor, nullptr);
    // The hold counts from the start of the entry, so the entry's own time is part of it.
    for (float t = 0; t < hold; t += engine::Time::deltaTime())
        co_await engine::NextFrame();
    HideText(nullptr);
    // Polling the handle means that an exit stopped from outside also lets the sequence go on to
    // onComplete.
    while (exit_.IsRunning())
        co_await engine::NextFrame();
    if (onComplete) onComplete();
}

void TransitionTextController::ShowLocationText(const std::string& regionName,
                                                const std::string& floorName,
                                                std::function<void()> onComplete) {
    KillAnimations();
    // Set before the entry starts, since Entry reads it for its length and Exit later for the
    // floor fade.
    hasFloorContent_ = !IsBlank(floorName);
    if (regionText) regionText->SetText(regionName);
    if (floorText) {
        floorText->SetText(hasFloorContent_ ? floorName : std::string());
        floorText->gameObject().SetActive(hasFloorContent_);
    }
    if (canvasGroup_) {
        canvasGroup_->SetAlpha(0);
        canvasGroup_->interactable = false;
        canvasGroup_->blocksRaycasts = false;
    }
    entry_ = StartRoutine(Entry(std::move(onComplete)));
}

engine::Routine TransitionTextController::Entry(std::function<void()> onComplete) {
    // With the defaults a floor text makes the entry 0.1 + 0.35 = 0.45 s long; without one it is
    // 0.35 s.
    const float floorEnd = hasFloorContent_ ? floorTextDelay + entryDuration : 0;
    const float total = std::max(entryDuration, floorEnd);
    // The end test sits after the writes, so the last pass lands exactly on full alpha and the
    // resting place, even when the duration is 0.
    for (float t = 0;; t += engine::Time::deltaTime()) {
        const float k = Progress(t, entryDuration, entryEase);
        if (canvasGroup_) canvasGroup_->SetAlpha(k);
        if (regionRect_)
            regionRect_->SetAnchoredPosition(regionOrigin_ +
                                             engine::Vec2{0, entryOffsetY * (1 - k)});
        SetAlpha(regionText.get(), k);
        if (hasFloorContent_) {
            // The explicit 0 keeps the delay when entryDuration is 0, where Progress would return
            // 1 straight away.
            const float f =
                t < floorTextDelay ? 0 : Progress(t - floorTextDelay, entryDuration, entryEase);
            if (floorRect_)
                floorRect_->SetAnchoredPosition(floorOrigin_ +
                                                engine::Vec2{0, entryOffsetY * (1 - f)});
            SetAlpha(floorText.get(), f);
        }
        if (t >= total) break;
        co_await engine::NextFrame();
    }
    if (onComplete) onComplete();
}

void TransitionTextController::HideText(std::function<void()> onComplete) {
    KillAnimations();
    if (canvasGroup_) {
        canvasGroup_->interactable = false;
        canvasGroup_->blocksRaycasts = false;
    }
    exit_ = StartRoutine(Exit(std::move(onComplete)));
}

engine::Routine TransitionTextController::Exit(std::function<void()> onComplete) {
    // Fading from the current alphas avoids a jump when an entry is interrupted: a region text at
    // 0.4 is at 0.2 once k reaches 0.5.
    const float groupFrom = canvasGroup_ ? canvasGroup_->alpha() : 1;
    const float regionFrom = regionText ? regionText->color().a : 1;
    const float floorFrom = floorText ? floorText->color().a : 1;
    for (float t = 0;; t += engine::Time::deltaTime()) {
        const float k = 1 - Progress(t, exitDuration, exitEase);
        if (canvasGroup_) canvasGroup_->SetAlpha(groupFrom * k);
        SetAlpha(regionText.get(), regionFrom * k);
        if (hasFloorContent_) SetAlpha(floorText.get(), floorFrom * k);
        if (t >= exitDuration) break;
        co_await engine::NextFrame();
    }
    if (floorText) floorText->gameObject().SetActive(false);
    // The region text's own alpha is put back to 1, while the group, if there is one, stays at 0
    // and ShowLocationText starts it from there.
    SetAlpha(regionText.get(), 1);
    SetAlpha(floorText.get(), hasFloorContent_ ? 1.0f : 0.0f);
    if (onComplete) onComplete();
}

// Leaves sequence_ alone because Sequence reaches this through ShowLocationText and HideText, and
// stopping it here would end the very routine that is making the call.
void TransitionTextController::KillAnimations() {
    entry_.Stop();
    exit_.Stop();
}
