#pragma once

#include <string>
#include <vector>

#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

// The blessing card at the altars: a panel under the popup canvas with the offered blessing's
// name and description in plain text. Shown, the panel rises into place and fades in while
// the name texts drop in, the detail texts a moment later, each front text followed by its
// shadow; then the texts sway gently and the shadows cycle through the hues. Hidden, the texts
// rise and fade out and the panel with them. Every animation runs in game time.
//
// Texts: every Text under the child "Text (name)" (and "Text (Detail)"); the one on that child
// itself is the shared shadow of the others.
class BlessingInfoVisController : public engine::Component, public IBlessingCard {
  public:
    static constexpr const char* kNameRootPath = "Text (name)";
    static constexpr const char* kDetailRootPath = "Text (Detail)";

    float showStartYOffset = -20;
    float hideEndYOffset = 20;
    float tweenDuration = 0.2f;
    float durationMultiplier = 3;
    engine::Ease showEase = engine::Ease::OutQuad;
    float entryOffsetY = 30;
    float entryDuration = 0.35f;
    engine::Ease entryEase = engine::Ease::OutCubic;
    float textAnimationDelay = 0.12f;
    float backTextDelay = 0.1f;
    float swayAmplitude = 3;
    float swayDuration = 1.6f;
    engine::Ease swayEase = engine::Ease::InOutSine;
    float swayStartDelay = 0.25f;
    float shadowSwayDelay = 0.1f;
    float exitOffsetY = 20;
    float exitDuration = 0.3f;
    engine::Ease exitEase = engine::Ease::InCubic;
    bool enableShadowRainbow = true;

    void Show(const Item& blessing) override;
    void Hide() override;
    void HideImmediate() override;

    // What the card shows (plain text).
    const std::string& shownName() const { return name_; }
    const std::string& shownDetail() const { return detail_; }
    float panelAlpha() const;
    size_t groupCount() const { return groups_.size(); }

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    struct TextGroup {
        engine::Ref<engine::ui::Text> Primary;
        engine::Ref<engine::ui::Text> Shadow;
        engine::Ref<engine::ui::RectTransform> PrimaryRect;
        engine::Ref<engine::ui::RectTransform> ShadowRect;
        engine::Vec2 PrimaryOrigin{};
        engine::Vec2 ShadowOrigin{};
        engine::Color PrimaryBaseColor = engine::Color::White();
        engine::Color ShadowBaseColor = engine::Color::White();
        bool detail = false;
        std::vector<engine::TweenHandle> tweens;
    };

    void BuildGroups();
    void BuildGroupsUnder(const char* root, bool detail);
    void ResetToHidden();
    void KillAll();
    void KillGroup(TextGroup& group);
    void PrepareEntry(TextGroup& group);
    void Enter(TextGroup& group, float delay);
    void Sway(TextGroup& group);
    void Exit(TextGroup& group, float start);
    void SetPanel(float alpha, float yOffset);

    std::vector<TextGroup> groups_;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
    engine::Ref<engine::ui::RectTransform> rectTransform_;
    engine::Vec2 baseAnchoredPosition_{};
    std::vector<engine::TweenHandle> panel_;
    std::string name_;
    std::string detail_;
    bool awake_ = false;
};
