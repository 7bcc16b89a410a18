/*
 * Shows a number as a centred row of child sprites and moves the row through one timed motion.
 * Play grows the renderer list to fit the row, lays the glyphs out and resets the clock; Update
 * then advances the clock, and Apply derives scale, position and alpha from the elapsed time
 * alone. When the timeline ends, the view stops and gives itself to its owner for release. The
 * glyphs in use are kept apart from the full renderer list, so the fade and ShownGlyphs skip spare
 * ones.
 */
#include "presentation/feedback/damage_number_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/random.h"
#include "presentation/feedback/damage_number_manager.h"
#include "presentation/feedback/feedback_motion.h"

namespace {

feedback_motion::Timeline TimelineOf(const DamageNumberMotion& motion) {
    return {motion.PopDuration, motion.JumpDuration, motion.FadeDuration};
}

}  // namespace

void DamageNumberView::Initialize(DamageNumberManager* owner) {
    owner_ = owner;
}

void DamageNumberView::Play(const std::vector<std::string>& row, engine::Vec3 position,
                            const DamageNumberMotion& motion) {
    if (row.empty()) {
        if (owner_) owner_->Release(this);
        return;
    }
    // The list only grows. A shorter row later leaves the extra renderers in place, and the layout
    // loop switches them off.
    while (digitRenderers_.size() < row.size()) {
        engine::GameObject& digit =
            engine::Runtime::Current().CreateGameObject("Digit", &gameObject());
        auto& renderer = digit.AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingLayer(DamageNumberManager::kSortingLayer);
        digitRenderers_.emplace_back(&renderer);
    }
    // Empties activeDigits_ before the loop refills it; a view replayed in mid-motion would
    // otherwise list its digits twice.
    Stop();
    const float width = std::max(characterWidth, 0.0f);
    const float total =
        width * float(row.size()) + extraSpacing * float(row.size() > 0 ? row.size() - 1 : 0);
    // The row is centred on the view: three glyphs of width 0.3 with no spacing total 0.9, so the
    // cursor starts at -0.45 and the centres fall at -0.3, 0 and 0.3.
    float cursor = -total / 2;
    for (size_t i = 0; i < digitRenderers_.size(); ++i) {
        engine::SpriteRenderer* renderer = digitRenderers_[i].get();
        if (!renderer) continue;
        if (i >= row.size()) {
            renderer->gameObject().SetActive(false);
            continue;
        }
        renderer->SetSprite(row[i]);
        renderer->SetSize({width, width * 1.4f});
        // A reused renderer still carries the alpha its last fade left, so it is made opaque
        // again.
        renderer->SetColor(renderer->color().WithAlpha(1));
        renderer->gameObject().SetActive(true);
        renderer->transform().SetLocalPosition({cursor + width / 2, 0, 0});
        activeDigits_.push_back(digitRenderers_[i]);
        cursor += width + extraSpacing;
    }
    start_ = position;
    motion_ = motion;
    // Picked once per play and kept, because Apply recomputes the position from start_ each frame.
    drift_ = engine::Random::Range(-motion.HorizontalRange, motion.HorizontalRange);
    time_ = 0;
    playing_ = true;
    transform().SetPosition(position);
    transform().SetLocalScale(engine::Vec3::One());
}

void DamageNumberView::Stop() {
    playing_ = false;
    activeDigits_.clear();
}

void DamageNumberView::OnDisable() {
    Stop();
}

void DamageNumberView::Update() {
    if (!playing_) return;
    time_ += engine::Time::deltaTime();
    Apply();
    if (time_ >= TimelineOf(motion_).end()) {
        Stop();
        if (owner_) owner_->Release(this);
    }
}

void DamageNumberView::Apply() {
    const feedback_motion::Timeline line = TimelineOf(motion_);
    const float scale = line.Scale(time_, 1, motion_.PopScale);
    transform().SetLocalScale({scale, scale, 1});
    const float u = line.Move(time_);
    // The jump: straight to the end point plus an arc of half the height at its middle.
    const float arc = 0.5f * motion_.JumpHeight * 4 * u * (1 - u);
    // With a JumpHeight of 1 the height is 1 at u = 0.5, peaks at 1.125 at u = 0.75 and lands on 1
    // at u = 1.
    transform().SetPosition(start_ + engine::Vec3{drift_ * u, motion_.JumpHeight * u + arc, 0});
    const float alpha = line.Alpha(time_);
    for (const auto& digit : activeDigits_)
        if (digit) digit->SetColor(digit->color().WithAlpha(alpha));
}

std::vector<std::string> DamageNumberView::ShownGlyphs() const {
    std::vector<std::string> out;
    for (const auto& digit : activeDigits_)
        if (digit) out.push_back(digit->sprite());
    return out;
}
