#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Image;
}
class HealthSystem;
class Player;
struct DamageInfo;

// The heart row: one icon holds two points. ceil(maxHp / 2) hearts come first (the last a
// half container when maxHp is odd), the shield points follow; with an odd maxHp the last
// heart's free half carries the first shield point. A loss blinks the overlays, a gain hides
// them, and every hit flashes the alert image.
class HealthShieldBarUI : public engine::Component {
  public:
    static constexpr float kBlinkDuration = 0.3f;
    static constexpr float kBlinkInterval = 0.1f;
    static constexpr float kHitFlashHalf = 0.15f;

    std::string fullHeartSprite = "UI_Heart_Full";
    std::string halfHeartSprite = "UI_Heart_Half";
    std::string fullHalfHeartSprite = "UI_Heart_HalfContainer_Full";
    std::string emptyHeartSprite = "UI_Heart_Empty";
    std::string emptyHalfHeartSprite = "UI_Heart_HalfContainer_Empty";
    std::string fullShieldSprite = "UI_Shield_Full";
    std::string halfShieldSprite = "UI_Shield_Half";
    std::string emptyHalfShieldSprite = "UI_Heart_HalfContainer_EmptyShield";
    std::string fullHalfShieldSprite = "UI_Heart_HalfContainer_FullShield";
    // Found at wake when empty: the children of "Icons", "Blinks" and "HitAlert".
    std::vector<engine::Ref<engine::ui::Image>> icons;
    std::vector<engine::Ref<engine::ui::Image>> BlinkEffect;
    engine::Ref<engine::ui::Image> hitAlert;

    void Initialize(Player* player);
    // The same with a health system alone (what Initialize takes from the player).
    void Bind(HealthSystem* health);
    void UpdateUI();
    void UpdateUI(int current, int previous, int max);
    void UpdateUI(int current);
    void HitAlertImageAlpha(const DamageInfo& info);
    void BlinkIconAlpha(engine::ui::Image* image, float duration, float interval);

    // The sprite of each shown icon, in screen order ("" for a slot without one).
    std::vector<std::string> ShownSprites() const;
    bool blinking() const { return !blinks_.empty(); }

  protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Blink {
        engine::Ref<engine::ui::Image> image;
        engine::Color remembered;
        float duration = 0;
        float interval = 0;
        float timer = 0;
        float untilToggle = 0;
    };
    void FindParts();
    void Unsubscribe();
    void StopBlinks();
    const std::string& HeartSprite(int i, int hp, int maxHp, int shield, int last) const;

    engine::Ref<HealthSystem> health_;
    engine::HandlerId healthHandler_{};
    engine::HandlerId shieldHandler_{};
    engine::HandlerId damagedHandler_{};
    engine::HandlerId statsHandler_{};
    bool subscribed_ = false;
    float prevHp_ = -1;
    float prevShield_ = -1;
    std::vector<Blink> blinks_;
    float flashTime_ = -1;
};
