/*
 * Keeps two values, fill and alpha, and redraws two child sprites from them. Each public call
 * changes the values and then goes through Apply, the one place that touches the renderers, so
 * size, colour, order and visibility cannot drift apart.
 */
#include "combat/player/charge_bar_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace {

// The sprite name is used only when a renderer has to be added; a part that already has one keeps
// its own sprite.
engine::SpriteRenderer& FindOrMakePart(engine::GameObject& bar, const char* name,
                                       const char* sprite) {
    engine::GameObject* part = bar.FindChild(name);
    if (!part) part = &engine::Runtime::Current().CreateGameObject(name, &bar);
    if (auto* renderer = part->GetComponent<engine::SpriteRenderer>()) return *renderer;
    return part->AddComponent<engine::SpriteRenderer>(sprite);
}

}  // namespace

void ChargeBarController::Awake() {
    EnsureParts();
    Apply();
}

void ChargeBarController::EnsureParts() {
    if (!back_)
        back_ =
            engine::Ref<engine::SpriteRenderer>(&FindOrMakePart(gameObject(), "Back", kBackSprite));
    if (!fillPart_)
        fillPart_ =
            engine::Ref<engine::SpriteRenderer>(&FindOrMakePart(gameObject(), "Fill", kFillSprite));
}

void ChargeBarController::BeginCharge() {
    // Only this call raises alpha, so progress set on a hidden bar is stored but stays unseen.
    alpha_ = 1;
    fill_ = 0;
    Apply();
}

void ChargeBarController::SetProgress(float normalized) {
    // Not a number reads as empty rather than spreading into the renderer's box.
    fill_ = std::isnan(normalized) ? 0.f : std::clamp(normalized, 0.f, 1.f);
    Apply();
}

void ChargeBarController::CompleteCharge() {
    fill_ = 1;
    Apply();
}

void ChargeBarController::Hide() {
    alpha_ = 0;
    fill_ = 0;
    Apply();
}

void ChargeBarController::Apply() {
    // Looks the parts up again if a reference has gone empty, so a change also works before Awake.
    EnsureParts();
    // Read on every change: template fields are applied after the component is added.
    const float w = std::max(0.f, width);
    const float h = std::max(0.f, height);
    const bool shown = alpha_ > 0;
    if (engine::SpriteRenderer* back = back_.get()) {
        back->SetSize({w, h});
        back->SetSortingOrder(sortingOrder);
        back->SetColor(engine::Color{1, 1, 1, alpha_});
        back->SetEnabled(shown);
    }
    if (engine::SpriteRenderer* fill = fillPart_.get()) {
        const float fillWidth = w * fill_;
        fill->SetSize({fillWidth, h});
        fill->SetSortingOrder(sortingOrder + 1);
        fill->SetColor(engine::Color{1, 1, 1, alpha_});
        // Anchored at the bar's left edge; an empty fill draws nothing.
        fill->SetEnabled(shown && fillWidth > 0);
        // With width 0.8 and fill 0.25 the fill is 0.2 wide and centred at (0.2 - 0.8) / 2 = -0.3,
        // so it spans -0.4 to -0.2 and its left edge stays on the bar's.
        fill->transform().SetLocalPosition({(fillWidth - w) / 2, 0, 0});
    }
}
