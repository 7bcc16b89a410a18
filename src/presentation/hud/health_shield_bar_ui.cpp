/*
 * Draws a player's hit points and shield as a row of icons and animates losses and hits. Bind
 * subscribes to one HealthSystem and redraws; health, shield and stats events then all end in the
 * argument-free UpdateUI, which reads the current values afresh and compares them with the last
 * drawn ones. UpdateUI starts or clears blinks and the damage event restarts the flash, while
 * Update advances both by frame time.
 */
#include "presentation/hud/health_shield_bar_ui.h"

#include <algorithm>

#include "combat/health/health_system.h"
#include "combat/player/player.h"
#include "core/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace {

// Takes direct children only, in child order, and skips those without an Image. That order decides
// which points an icon shows. A missing path gives an empty list, so the next FindParts looks
// again.
std::vector<engine::Ref<engine::ui::Image>> ImagesUnder(engine::Transform& root,
                                                        std::string_view path) {
    std::vector<engine::Ref<engine::ui::Image>> out;
    engine::Transform* parent = root.Find(path);
    if (!parent) return out;
    for (engine::GameObject* child : parent->gameObject().children())
        if (auto* image = child->GetComponent<engine::ui::Image>()) out.emplace_back(image);
    return out;
}

void SetAlpha(engine::ui::Image& image, float alpha) {
    image.SetColor(image.color().WithAlpha(alpha));
}

}  // namespace

void HealthShieldBarUI::Awake() {
    FindParts();
}

void HealthShieldBarUI::FindParts() {
    if (icons.empty()) icons = ImagesUnder(transform(), "Icons");
    if (BlinkEffect.empty()) BlinkEffect = ImagesUnder(transform(), "Blinks");
    if (!hitAlert)
        if (engine::Transform* alert = transform().Find("HitAlert"))
            hitAlert = alert->gameObject().GetComponent<engine::ui::Image>();
}

void HealthShieldBarUI::Initialize(Player* player) {
    Bind(player ? player->healthSystem() : nullptr);
}

void HealthShieldBarUI::Bind(HealthSystem* health) {
    FindParts();
    // Has to run while health_ still points at the old system: the handlers capture this and could
    // not be removed from it after the next line.
    Unsubscribe();
    health_ = health;
    if (!health) return;
    healthHandler_ = health->OnHealthChanged.Add(
        [this](int current, int previous, int max) { UpdateUI(current, previous, max); });
    shieldHandler_ = health->OnShieldChanged.Add([this](int shield) { UpdateUI(shield); });
    damagedHandler_ = health->OnDamaged.Add([this](DamageInfo info) { HitAlertImageAlpha(info); });
    if (auto* events = EventManager::TryGetInstance())
        statsHandler_ = events->OnStatsRecalculated.Add([this] { UpdateUI(); });
    subscribed_ = true;
    UpdateUI();
}

void HealthShieldBarUI::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (health_) {
        health_->OnHealthChanged.Remove(healthHandler_);
        health_->OnShieldChanged.Remove(shieldHandler_);
        health_->OnDamaged.Remove(damagedHandler_);
    }
    if (auto* events = EventManager::TryGetInstance())
        events->OnStatsRecalculated.Remove(statsHandler_);
}

// The bar stays detached after this until Bind subscribes it again.
void HealthShieldBarUI::OnDisable() {
    Unsubscribe();
}

// The event's numbers are ignored: UpdateUI() measures change against prevHp_ and prevShield_, so
// a redraw after a stats recalculation detects losses too.
void HealthShieldBarUI::UpdateUI(int, int, int) {
    UpdateUI();
}

void HealthShieldBarUI::UpdateUI(int) {
    UpdateUI();
}

// Icon i covers hit points 2i+1 and 2i+2, and v is how many of them are filled. With maxHp 5, hp 5
// and shield 2, last is 2 and there are four icons: 0 and 1 are full hearts, 2 has v = 1 at full
// health and draws the full half container with shield, and 3 has s = 2 - (6 - 5) = 1, a half
// shield.
const std::string& HealthShieldBarUI::HeartSprite(int i, int hp, int maxHp, int shield,
                                                  int last) const {
    static const std::string kNone;
    const int v = std::clamp(hp - 2 * i, 0, 2);
    if (i < last) return v == 2 ? fullHeartSprite : v == 1 ? halfHeartSprite : emptyHeartSprite;
    if (i == last) {
        if (v == 2) return fullHeartSprite;
        if (v == 1 && hp != maxHp) return halfHeartSprite;
        if (v == 1) return shield > 0 ? fullHalfShieldSprite : fullHalfHeartSprite;
        if (maxHp % 2 == 1) return shield > 0 ? emptyHalfShieldSprite : emptyHalfHeartSprite;
        return emptyHeartSprite;
    }
    // Shield points not drawn by earlier icons; with an odd maxHp the last heart drew one.
    const int s = std::clamp(shield - (2 * i - maxHp), 0, 2);
    return s == 2 ? fullShieldSprite : s == 1 ? halfShieldSprite : kNone;
}

void HealthShieldBarUI::UpdateUI() {
    if (!health_) return;
    const int maxHp = health_->MaxHp();
    const int hp = health_->CurrentHp();
    const int shield = health_->CurrentShield();
    // Both previous values start at -1, so a first draw with hp and shield at 0 or more counts as
    // a gain. A loss wins over a gain: hp 4 to 3 with shield 0 to 1 blinks.
    const bool lost = prevHp_ > float(hp) || float(shield) < prevShield_;
    const bool gained = prevHp_ < float(hp) || float(shield) > prevShield_;
    const int iconCount = (maxHp + shield + 1) / 2;
    const int last = std::max((maxHp + 1) / 2 - 1, 0);

    for (size_t slot = 0; slot < icons.size(); ++slot) {
        engine::ui::Image* icon = icons[slot].get();
        if (!icon) continue;
        const int i = static_cast<int>(slot);
        if (i >= iconCount) {
            icon->gameObject().SetActive(false);
            continue;
        }
        icon->gameObject().SetActive(true);
        icon->SetSprite(HeartSprite(i, hp, maxHp, shield, last));
    }

    if (lost) {
        StopBlinks();
        for (const auto& overlay : BlinkEffect) {
            if (!overlay) continue;
            engine::GameObject* parent = overlay->gameObject().parent();
            if (!parent || parent->activeInHierarchy())
                BlinkIconAlpha(overlay.get(), kBlinkDuration, kBlinkInterval);
        }
    } else if (gained) {
        StopBlinks();
        for (const auto& overlay : BlinkEffect)
            if (overlay) SetAlpha(*overlay, 0);
    }
    prevHp_ = float(hp);
    prevShield_ = float(shield);
}

void HealthShieldBarUI::StopBlinks() {
    // A stopped blink leaves the overlay as its last toggle left it, as a stopped routine
    // would; the gain path hides them explicitly.
    blinks_.clear();
}

// With duration 0.3 and interval 0.1, an overlay at alpha 0 turns to 1 at once, to 0 after 0.1, to
// 1 after 0.2, and gets its remembered colour back at 0.3.
void HealthShieldBarUI::BlinkIconAlpha(engine::ui::Image* image, float duration, float interval) {
    if (!image) return;
    Blink blink;
    blink.image = image;
    blink.remembered = image->color();
    blink.duration = duration;
    blink.interval = interval;
    // The first toggle happens at once, as the routine's loop starts with it.
    SetAlpha(*image, image->color().a == 1.0f ? 0.0f : 1.0f);
    blink.untilToggle = interval;
    if (duration <= 0) {
        image->SetColor(blink.remembered);
        return;
    }
    blinks_.push_back(blink);
}

// Only restarts the clock, so a hit during a flash fades in from zero again; Update does the
// drawing.
void HealthShieldBarUI::HitAlertImageAlpha(const DamageInfo&) {
    if (!hitAlert) return;
    flashTime_ = 0;
}

void HealthShieldBarUI::Update() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < blinks_.size();) {
        Blink& blink = blinks_[i];
        if (!blink.image) {
            // The next blink slides into this index, so i is not advanced.
            blinks_.erase(blinks_.begin() + long(i));
            continue;
        }
        blink.untilToggle -= dt;
        bool done = false;
        // A long frame catches up on several toggles here. The 1e-6 margin absorbs float rounding
        // in the summed intervals.
        while (blink.untilToggle <= 1e-6f) {
            blink.timer += blink.interval;
            // Without the interval check, a zero interval would never raise untilToggle and the
            // loop would not end.
            if (blink.timer >= blink.duration - 1e-6f || blink.interval <= 0) {
                done = true;
                break;
            }
            SetAlpha(*blink.image, blink.image->color().a == 1.0f ? 0.0f : 1.0f);
            blink.untilToggle += blink.interval;
        }
        if (done) {
            blink.image->SetColor(blink.remembered);
            blinks_.erase(blinks_.begin() + long(i));
            continue;
        }
        ++i;
    }
    if (flashTime_ >= 0 && hitAlert) {
        flashTime_ += dt;
        // Alpha rises to 1 at 0.15, then falls: at 0.225 it is 2 - 1.5 = 0.5 and at 0.3 it is 0,
        // where flashTime_ goes back to -1, the idle state.
        const float alpha = flashTime_ < kHitFlashHalf
                                ? flashTime_ / kHitFlashHalf
                                : std::max(0.0f, 2 - flashTime_ / kHitFlashHalf);
        SetAlpha(*hitAlert, std::clamp(alpha, 0.0f, 1.0f));
        if (flashTime_ >= 2 * kHitFlashHalf) flashTime_ = -1;
    }
}

std::vector<std::string> HealthShieldBarUI::ShownSprites() const {
    std::vector<std::string> out;
    for (const auto& icon : icons)
        if (icon && icon->gameObject().activeSelf()) out.push_back(icon->sprite());
    return out;
}
