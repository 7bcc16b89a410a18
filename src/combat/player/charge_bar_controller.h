#pragma once

#include "combat/player/charge_bar.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/json_record.h"

namespace engine {
class SpriteRenderer;
}

// The world-space charge bar over the player: a dark back and a fill that grows from the
// bar's left edge, two sprite renderers on children "Back" and "Fill" (made when missing).
// Hidden is alpha 0 with both renderers off, so a hidden bar draws nothing. It sits on a
// child of the player's root, not under the mirrored "Sprite" child, so it never flips.
//
// Template fields (all optional):
//   { "type": "ChargeBarController", "width": 0.8, "height": 0.12, "sortingOrder": 20000 }
class ChargeBarController : public engine::Component, public IChargeBar {
  public:
    static constexpr const char* kBackSprite = "ChargeBar_Back";
    static constexpr const char* kFillSprite = "ChargeBar_Fill";

    // The bar's box in world units; the fill spans it when full.
    float width = 0.8f;
    float height = 0.12f;
    // The back's order; the fill draws one above it.
    int sortingOrder = 20000;
    TESSERA_FIELDS(width, height, sortingOrder)

    void BeginCharge() override;
    void SetProgress(float normalized) override;
    void CompleteCharge() override;
    void Hide() override;

    float fill() const { return fill_; }
    float alpha() const { return alpha_; }
    engine::SpriteRenderer* backRenderer() const { return back_.get(); }
    engine::SpriteRenderer* fillRenderer() const { return fillPart_.get(); }

  protected:
    void Awake() override;

  private:
    void EnsureParts();
    // Puts fill_ and alpha_ on the renderers.
    void Apply();

    float fill_ = 0;
    float alpha_ = 0;
    engine::Ref<engine::SpriteRenderer> back_;
    engine::Ref<engine::SpriteRenderer> fillPart_;
};
