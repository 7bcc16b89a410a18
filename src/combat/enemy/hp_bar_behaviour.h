#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "world/damage/damage_info.h"

class HealthSystem;
namespace engine {
class SpriteRenderer;
}

// The small health bar over an enemy: hidden until a hit, shown while hits keep coming and
// hidden visibilityTime seconds after the last one. The front bar jumps to the new health;
// the back bar follows it with a lag, so a loss shows as a shrinking strip.
//
// The bar's parts are children of its object, named in the template:
//
//   { "type": "HpBarBehaviour", "hpBar": "Bar", "hpBarBack": "BarBack", "frame": "Frame",
//     "backGround": "Back", "lerpSpeed": 1, "visibilityTime": 3 }
//
// The bars shrink toward their left end: each keeps the left edge its template gives it.
class HpBarBehaviour : public engine::Component {
  public:
    std::string hpBarName = "Bar";
    std::string hpBarBackName = "BarBack";
    std::string frameName = "Frame";
    std::string backGroundName = "Back";
    float lerpSpeed = 1;
    float visibilityTime = 3;

    engine::SpriteRenderer* hpBar() const { return hpBar_.get(); }
    engine::SpriteRenderer* hpBarBack() const { return hpBarBack_.get(); }
    HealthSystem* healthSystem() const { return healthSystem_.get(); }
    float initialWidth() const { return initialWidth_; }
    bool visible() const { return visible_; }

    // Binds the bar to `targetHealthSystem` (each handler once, however often a pooled bar
    // is bound) and hides it.
    void Initialize(HealthSystem* targetHealthSystem);
    void SetHpBarVisibility(bool isVisible);

    void ShowHpBar(DamageInfo info);
    // Front width = currentHp / maxHp of a full bar; a maximum of 0 shows an empty bar.
    void UpdateHealthBar(int currentHp, int prevHp, int maxHp);
    // The bar shows no shield.
    void UpdateShieldBar(int currentShield);

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Routine HideHpBarAfterDelay();
    void Unbind();
    void SetWidth(engine::SpriteRenderer* bar, float width);
    float WidthOf(const engine::SpriteRenderer* bar) const;

    engine::Ref<engine::SpriteRenderer> hpBar_;
    engine::Ref<engine::SpriteRenderer> hpBarBack_;
    engine::Ref<engine::SpriteRenderer> frame_;
    engine::Ref<engine::SpriteRenderer> backGround_;
    engine::Ref<HealthSystem> healthSystem_;
    float initialWidth_ = 1;
    // The template's full width of the bars (world units), and their left edges.
    float fullWidth_ = 1;
    float frontLeft_ = -0.5f;
    float backLeft_ = -0.5f;
    bool visible_ = true;
    engine::RoutineHandle hideBarCoroutine_;
};
