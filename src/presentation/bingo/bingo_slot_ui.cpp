/*
 * Shows one board cell by changing the sprite, colour and active state of its child objects, and
 * passes tooltip requests on through a delegate shared by all slots. The blessing, curse and
 * highlight methods look the parts up first, since they may be called before the children exist. A
 * part that is not found is skipped, while the slot's own state is still recorded.
 */
#include "presentation/bingo/bingo_slot_ui.h"

#include "blessings/bless/bless.h"
#include "blessings/bless/bless_instance.h"
#include "core/data/data_manager.h"
#include "core/data/tag_color_mapping.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

// Null both when the child is missing and when it lacks the component, so callers need one test
// for either case.
template <class T>
T* Part(engine::Transform& root, const char* name) {
    engine::Transform* child = root.Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

engine::Delegate<void(BlessInstance*, engine::Vec2)> BingoSlotUI::OnInfoPopupRequested;

bool BingoSlotUI::RequestInfo(engine::Vec2 screenPoint) {
    if (!isInteractable_ || !currentBless_ || mode_ == SlotMode::Placement) return false;
    // With no listener the request counts as not made, so the caller gets false.
    if (OnInfoPopupRequested.empty()) return false;
    OnInfoPopupRequested.Invoke(currentBless_, screenPoint);
    return true;
}

void BingoSlotUI::SetInteractable(bool interactable) {
    isInteractable_ = interactable;
    // Written once to the images present now; an image added under the slot later keeps its own
    // flag until the next call.
    for (engine::ui::Image* image : gameObject().GetComponentsInChildren<engine::ui::Image>(true))
        image->raycastTarget = interactable;
}

engine::Vec2 BingoSlotUI::ScreenPosition() const {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    auto* runtime = engine::Runtime::TryCurrent();
    // Without a rect or a running runtime the answer is the zero point, not an error.
    if (!rect || !runtime) return {};
    auto canvas = engine::ui::CanvasMetrics::For(runtime->platform().GetRenderer().Size());
    // The rect is converted to pixels before it is halved: x 100 with width 40 gives a centre at
    // 120.
    engine::Rect pixels = canvas.ToScreen(rect->canvasRect());
    return {pixels.x + pixels.w / 2, pixels.y + pixels.h / 2};
}

void BingoSlotUI::Awake() {
    ResolveParts();
}

void BingoSlotUI::ResolveParts() {
    if (partsResolved_) return;
    // A slot built from data may wake before its children exist: looked up until found.
    partsResolved_ = transform().childCount() > 0;
    // Parts assigned beforehand are kept; only the missing ones are looked up by name.
    if (!setImage) setImage = Part<engine::ui::Image>(transform(), "Set");
    if (!blessImage) blessImage = Part<engine::ui::Image>(transform(), "Icon");
    if (!highlightEffect) highlightEffect = Part<engine::ui::Image>(transform(), "Highlight");
    if (!cursedVisual)
        if (engine::Transform* cursed = transform().Find("Cursed"))
            cursedVisual = &cursed->gameObject();
    // The highlight starts invisible whatever alpha the scene gave it. The early return above
    // keeps later calls from resetting a highlight that is fading or shown.
    if (highlightEffect) {
        engine::Color c = highlightEffect->color();
        c.a = 0;
        highlightEffect->SetColor(c);
    }
}

void BingoSlotUI::Setup(int index, SlotMode mode) {
    index_ = index;
    mode_ = mode;
}

void BingoSlotUI::SetBless(BlessInstance* bless) {
    ResolveParts();
    // A plain pointer that the slot does not own: the blessing must outlive its stay here, or be
    // replaced before it goes.
    currentBless_ = bless;
    if (!bless) return ClearSlotVisuals();
    if (blessImage) {
        blessImage->SetSprite(bless->BaseData().itemIcon);
        blessImage->gameObject().SetActive(true);
    }
    if (!setImage) return;
    // A blessing without active tags shows its icon with no plate behind it.
    if (bless->ActiveTags().empty()) {
        setImage->gameObject().SetActive(false);
        return;
    }
    // White stands in when there is no data manager or no colour table.
    engine::Color colour = engine::Color::White();
    if (auto* data = DataManager::TryGetInstance(); data && data->TagColors)
        colour = data->TagColors->GetColorByTag(*bless->ActiveTags().begin());
    setImage->SetColor(colour);
    setImage->gameObject().SetActive(true);
}

void BingoSlotUI::ClearSlotVisuals() {
    ResolveParts();
    if (blessImage) {
        blessImage->SetSprite("");
        blessImage->gameObject().SetActive(false);
    }
    if (setImage) setImage->gameObject().SetActive(false);
}

void BingoSlotUI::SetCursed(bool cursed) {
    ResolveParts();
    isCursed_ = cursed;
    if (cursedVisual) cursedVisual->SetActive(cursed);
}

void BingoSlotUI::ShowHighlight() {
    ResolveParts();
    highlighted_ = true;
    if (!highlightEffect) return;
    // A fade still running is stopped first; otherwise a quick hover in and out would leave two
    // fades writing the same alpha.
    engine::tween::KillAllOf(highlightEffect.get());
    engine::tween::FadeTo(*highlightEffect, 1, 0.2f);
}

void BingoSlotUI::HideHighlight() {
    ResolveParts();
    highlighted_ = false;
    if (!highlightEffect) return;
    engine::tween::KillAllOf(highlightEffect.get());
    engine::tween::FadeTo(*highlightEffect, 0, 0.2f);
}
