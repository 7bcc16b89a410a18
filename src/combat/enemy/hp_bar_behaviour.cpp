/*
 * Shows an enemy's health as a front bar that jumps to the new value and a back bar that trails
 * after it. Initialize subscribes to a health system; health changes resize the front bar, Update
 * lets the back one follow, and damage makes the whole set visible for visibilityTime seconds.
 * Widths are passed around as fractions of fullWidth_, and only SetWidth turns them into sizes.
 */
#include "combat/enemy/hp_bar_behaviour.h"

#include <algorithm>
#include <cmath>

#include "combat/health/health_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"

namespace {

engine::SpriteRenderer* PartNamed(engine::GameObject& root, const std::string& name) {
    if (name.empty()) return nullptr;
    engine::GameObject* child = root.FindDescendant(name);
    return child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
}

float LeftEdge(const engine::SpriteRenderer* bar) {
    return bar ? bar->transform().localPosition().x - bar->size().x * 0.5f : -0.5f;
}

}  // namespace

void HpBarBehaviour::Awake() {
    hpBar_ = PartNamed(gameObject(), hpBarName);
    hpBarBack_ = PartNamed(gameObject(), hpBarBackName);
    frame_ = PartNamed(gameObject(), frameName);
    backGround_ = PartNamed(gameObject(), backGroundName);
    // Measured once from the untouched sprite, as are the left edges below; later resizing would
    // spoil them.
    if (engine::SpriteRenderer* bar = hpBar()) fullWidth_ = bar->size().x;
    frontLeft_ = LeftEdge(hpBar());
    backLeft_ = LeftEdge(hpBarBack());
}

void HpBarBehaviour::Initialize(HealthSystem* targetHealthSystem) {
    // Must run before healthSystem_ is replaced, or the old system would keep calling this bar.
    Unbind();
    healthSystem_ = targetHealthSystem;
    if (!targetHealthSystem) {
        engine::Log::Error(
            "HealthSystem이 전달되지 않았습니다. HP 바 시스템을 초기화할 수 없습니다.");
        return;
    }
    initialWidth_ = 1;
    targetHealthSystem->OnHealthChanged.Add(this, &HpBarBehaviour::UpdateHealthBar);
    targetHealthSystem->OnShieldChanged.Add(this, &HpBarBehaviour::UpdateShieldBar);
    targetHealthSystem->OnDamaged.Add(this, &HpBarBehaviour::ShowHpBar);
    SetWidth(hpBar(), initialWidth_);
    SetWidth(hpBarBack(), initialWidth_);
    SetHpBarVisibility(false);
}

void HpBarBehaviour::Unbind() {
    HealthSystem* health = healthSystem();
    if (!health) return;
    health->OnHealthChanged.Remove(this, &HpBarBehaviour::UpdateHealthBar);
    health->OnShieldChanged.Remove(this, &HpBarBehaviour::UpdateShieldBar);
    health->OnDamaged.Remove(this, &HpBarBehaviour::ShowHpBar);
}

void HpBarBehaviour::OnDisable() {
    Unbind();
}

void HpBarBehaviour::SetHpBarVisibility(bool isVisible) {
    visible_ = isVisible;
    // Hiding only clears the alpha, so Update goes on and the back bar catches up unseen.
    for (engine::SpriteRenderer* part : {hpBar(), hpBarBack(), frame_.get(), backGround_.get()}) {
        if (!part) continue;
        engine::Color color = part->color();
        color.a = isVisible ? 1.0f : 0.0f;
        part->SetColor(color);
    }
}

void HpBarBehaviour::ShowHpBar(DamageInfo) {
    SetHpBarVisibility(true);
    // Each hit restarts the countdown: with 3 seconds of visibility, hits at 0 and 2 hide the bar
    // at 5.
    if (hideBarCoroutine_.IsRunning()) StopRoutine(hideBarCoroutine_);
    hideBarCoroutine_ = StartRoutine(HideHpBarAfterDelay());
}

engine::Routine HpBarBehaviour::HideHpBarAfterDelay() {
    co_await engine::WaitForSeconds(visibilityTime);
    SetHpBarVisibility(false);
}

void HpBarBehaviour::UpdateHealthBar(int currentHp, int, int maxHp) {
    // No maximum to measure against: an empty bar rather than a NaN width.
    const float fraction = maxHp > 0 ? float(currentHp) / float(maxHp) : 0.0f;
    SetWidth(hpBar(), fraction * initialWidth_);
}

void HpBarBehaviour::UpdateShieldBar(int) {}

void HpBarBehaviour::Update() {
    engine::SpriteRenderer* back = hpBarBack();
    if (!back) return;
    const float front = WidthOf(hpBar());
    const float current = WidthOf(back);
    // The clamp keeps a long frame from overshooting. At speed 1 and a 0.02 s frame, a back bar at
    // 1.0 with the front at 0.5 moves to 0.99.
    const float step = std::clamp(engine::Time::deltaTime() * lerpSpeed, 0.0f, 1.0f);
    if (current != front) SetWidth(back, current + (front - current) * step);
}

float HpBarBehaviour::WidthOf(const engine::SpriteRenderer* bar) const {
    // A missing bar or a zero full width counts as empty, which also avoids dividing by zero.
    return bar && fullWidth_ > 0 ? bar->size().x / fullWidth_ : 0.0f;
}

void HpBarBehaviour::SetWidth(engine::SpriteRenderer* bar, float width) {
    if (!bar) return;
    if (!std::isfinite(width)) width = 0;
    const float worldWidth = std::max(0.0f, width) * fullWidth_;
    bar->SetSize({worldWidth, bar->size().y});
    const float left = bar == hpBar() ? frontLeft_ : backLeft_;
    engine::Vec3 position = bar->transform().localPosition();
    // The position is the sprite's centre, so it shifts to hold the left edge still. With a full
    // width of 2 and the edge at -1, a fraction of 0.25 gives width 0.5 and centre -0.75.
    position.x = left + worldWidth * 0.5f;
    bar->transform().SetLocalPosition(position);
}
