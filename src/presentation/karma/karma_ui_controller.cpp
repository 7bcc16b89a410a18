/*
 * Runs the karma shop: draws offers, paints them into slots and turns clicks into purchases,
 * rerolls or a fresh run. Open draws and paints first, binds the buttons once, takes the pause for
 * a modal popup and then hands it to the stack. The slots are painted from offers_, where slot i
 * always stands for offer i. A karma change only updates the grade, prices and buy buttons, while
 * a shop state change outside a purchase draws new offers.
 */
#include "presentation/karma/karma_ui_controller.h"

#include <string>

#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "meta/karma/karma_manager.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/popups/ui_manager.h"

namespace {

// Gives null for an empty path or a missing child. The code that uses these parts checks them
// first, so a scene may leave some out.
template <class T>
T* Part(engine::Transform& from, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* child = from.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// Accepts null for parts the scene lacks, and skips the call when the object is already in the
// wanted state.
void SetActive(engine::GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

}  // namespace

void KarmaUIController::Awake() {
    if (!popup) popup = GetComponent<PopupUI>();
    ResolvePaths();
}

void KarmaUIController::ResolvePaths() {
    engine::Transform& self = transform();
    if (!slotPaths.empty()) {
        // Paths replace slots that were set directly. A path that fails keeps its empty slot, so
        // the ones after it hold their index: with the second of three missing, the third still
        // shows offer 2.
        slots.assign(slotPaths.size(), OfferSlot{});
        for (size_t i = 0; i < slotPaths.size(); ++i) {
            engine::Transform* root = self.Find(slotPaths[i]);
            if (!root) {
                engine::Log::Warning("[KarmaUI] no offer slot at '", slotPaths[i], "' under '",
                                     gameObject().name(), "'");
                continue;
            }
            OfferSlot& slot = slots[i];
            slot.root = &root->gameObject();
            slot.icon = Part<engine::ui::Image>(*root, "Icon");
            slot.fallbackIcon = fallbackIcon;
            slot.nameText = Part<engine::ui::Text>(*root, "Name");
            slot.priceText = Part<engine::ui::Text>(*root, "Price");
            slot.buyButton = Part<engine::ui::Button>(*root, "Buy");
            if (engine::Transform* bought = root->Find("Bought"))
                slot.purchaseEffect = &bought->gameObject();
        }
    }
    // Here a reference that is already set wins over its path, unlike the slots above.
    if (!rerollButton) rerollButton = Part<engine::ui::Button>(self, rerollButtonPath);
    if (!reincarnateButton)
        reincarnateButton = Part<engine::ui::Button>(self, reincarnateButtonPath);
    if (!karmaText) karmaText = Part<engine::ui::Text>(self, karmaTextPath);
}

void KarmaUIController::OnEnable() {
    if (auto* karma = KarmaManager::TryGetInstance()) {
        // Remembered so that OnDisable unsubscribes from the same manager the handlers were added
        // to.
        listening_ = karma;
        karmaHandler_ = karma->OnKarmaChanged.Add([this](int points) { OnKarmaChanged(points); });
        shopHandler_ = karma->OnShopStateChanged.Add([this] { OnShopStateChanged(); });
    }
    RefreshKarmaText();
}

void KarmaUIController::OnDisable() {
    if (listening_) {
        listening_->OnKarmaChanged.Remove(karmaHandler_);
        listening_->OnShopStateChanged.Remove(shopHandler_);
    }
    listening_ = nullptr;
}

void KarmaUIController::OnDestroy() {
    // The pause share is held under this object's address, so it must be given back before the
    // object goes.
    ReleasePause();
}

void KarmaUIController::Open() {
    if (!popup) {
        engine::Log::Error("[KarmaUI] PopupUI reference missing.");
        return;
    }
    // Opening again would redraw the offers while the player is looking at them.
    if (popup->IsOpen()) return;
    GenerateOffers();
    RefreshAll();
    // The handlers outlive a close and read the current offers by index, so one binding serves
    // every later opening.
    if (!bound_) {
        BindButtons();
        bound_ = true;
    }
    if (popup->Behavior() == PopupBehavior::Modal)
        if (auto* game = GameManager::TryGetInstance()) {
            // Taken before the popup is pushed: if it leaves the stack during OpenPopup,
            // ReleasePause finds the flag set and gives the share back.
            game->SetPopupPause(this, true);
            holdsPause_ = true;
        }
    UIManager* stack = UIManager::TryGetInstance();
    if (stack) stack->OpenPopup(popup.get());
    // A popup the stack did not take never leaves it either: its share goes now.
    if (!stack || !stack->Contains(popup.get())) ReleasePause();
}

void KarmaUIController::Close() {
    // Only asks the stack to close the popup. The pause is not touched here; it is released when
    // the popup reports that it has left the stack.
    if (popup && popup->IsOpen())
        if (auto* stack = UIManager::TryGetInstance()) stack->CloseSpecificPopup(popup.get());
}

void KarmaUIController::ReleasePause() {
    if (!holdsPause_) return;
    // Cleared before the call, so a nested ReleasePause returns at once and the share is given
    // back a single time.
    holdsPause_ = false;
    if (auto* game = GameManager::TryGetInstance()) game->SetPopupPause(this, false);
}

void KarmaUIController::GenerateOffers() {
    if (auto* karma = KarmaManager::TryGetInstance()) {
        offers_.GenerateOffers(*karma, static_cast<int>(slots.size()));
    } else {
        // Without a manager there is nothing to draw from, and the earlier draw is dropped rather
        // than kept.
        offers_ = KarmaShopOffers{};
        engine::Log::Warning("[KarmaUI] Catalog is null.");
    }
}

void KarmaUIController::RefreshAll() {
    RefreshKarmaText();
    for (size_t i = 0; i < slots.size(); ++i) {
        OfferSlot& slot = slots[i];
        if (offers_.IsSlotShown(static_cast<int>(i))) {
            SetActive(slot.root.get(), true);
            BindSlot(slot, static_cast<int>(i));
        } else {
            SetActive(slot.root.get(), false);
        }
    }
}

void KarmaUIController::SetPrice(OfferSlot& slot, int index) {
    KarmaManager* karma = KarmaManager::TryGetInstance();
    // Without a manager the price reads 0 and the buy button is off.
    const int price = karma ? offers_.PriceOf(*karma, index) : 0;
    if (slot.priceText) slot.priceText->SetText(std::to_string(price));
    if (slot.buyButton) slot.buyButton->interactable = karma && offers_.IsBuyable(*karma, index);
}

void KarmaUIController::BindSlot(OfferSlot& slot, int index) {
    // Slots are reused from draw to draw, so the marks of an earlier purchase are undone before
    // this offer is looked at.
    SetActive(slot.purchaseEffect.get(), false);
    if (slot.icon) SetActive(&slot.icon->gameObject(), true);
    if (offers_.IsPurchased(index)) {
        ApplyPurchasedVisual(slot);
        return;
    }
    const Offer& offer = offers_.offers()[static_cast<size_t>(index)];
    // Both stay empty when the offer carries no good of its type; the slot then shows the fallback
    // icon and a blank name.
    std::string sprite, name;
    if (offer.type == OfferType::Grant && offer.grant) {
        sprite = offer.grant->icon;
        name = offer.grant->displayName;
    } else if (offer.type == OfferType::Permanent && offer.perm) {
        sprite = offer.perm->icon;
        name = offer.perm->displayName;
    }
    if (slot.icon) slot.icon->SetSprite(sprite.empty() ? slot.fallbackIcon : sprite);
    if (slot.nameText) slot.nameText->SetText(name);
    SetPrice(slot, index);
}

void KarmaUIController::ApplyPurchasedVisual(OfferSlot& slot) {
    if (slot.icon) SetActive(&slot.icon->gameObject(), false);
    if (slot.priceText) slot.priceText->SetText("0");
    if (slot.buyButton) slot.buyButton->interactable = false;
    SetActive(slot.purchaseEffect.get(), true);
}

void KarmaUIController::RefreshSlotsPurchasabilityOnly() {
    // The smaller count keeps the index valid on both sides: 3 slots and 2 offers give 2 passes.
    const int count = static_cast<int>(std::min(slots.size(), offers_.offers().size()));
    for (int i = 0; i < count; ++i) {
        OfferSlot& slot = slots[static_cast<size_t>(i)];
        // A bought slot is left alone, since SetPrice would write a price over the "0" that marks
        // it.
        if (!slot.root || !slot.root->activeSelf() || offers_.IsPurchased(i)) continue;
        SetPrice(slot, i);
    }
}

void KarmaUIController::RefreshKarmaText() {
    if (!karmaText) return;
    KarmaManager* karma = KarmaManager::TryGetInstance();
    karmaText->SetText(std::to_string(karma ? karma->CurrentKarmaGrade() : 0));
}

void KarmaUIController::BindButtons() {
    // Clearing first makes a repeated call replace the handlers instead of doubling them. It also
    // drops listeners that other code put on these buttons.
    UnbindButtons();
    if (rerollButton) rerollButton->onClick.Add([this] { OnClickReroll(); });
    if (reincarnateButton) reincarnateButton->onClick.Add([this] { OnClickReincarnate(); });
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].buyButton)
            slots[i].buyButton->onClick.Add([this, i] { OnClickBuy(static_cast<int>(i)); });
}

void KarmaUIController::UnbindButtons() {
    if (rerollButton) rerollButton->onClick.Clear();
    if (reincarnateButton) reincarnateButton->onClick.Clear();
    for (OfferSlot& slot : slots)
        if (slot.buyButton) slot.buyButton->onClick.Clear();
}

void KarmaUIController::OnClickBuy(int idx) {
    KarmaManager* karma = KarmaManager::TryGetInstance();
    if (!karma || !offers_.IsSlotShown(idx)) return;
    // The purchase raises the shop's change event; the offers on show stay as they are.
    buying_ = true;
    const bool paid = offers_.Buy(*karma, idx);
    buying_ = false;
    // A refused purchase leaves the slots as they were.
    if (!paid) return;
    RefreshKarmaText();
    // The karma just spent can put other goods out of reach, so their buttons are updated too. The
    // bought slot is painted last and ends up with its purchased look.
    RefreshSlotsPurchasabilityOnly();
    if (idx < static_cast<int>(slots.size())) ApplyPurchasedVisual(slots[static_cast<size_t>(idx)]);
}

void KarmaUIController::OnClickReroll() {
    // The draw covers every slot, bought ones included, and this handler charges nothing for it.
    GenerateOffers();
    RefreshAll();
}

void KarmaUIController::OnClickReincarnate() {
    // The restart, the transition and the music each go ahead only if their service is present.
    // Close comes last and runs whichever of them were there.
    if (auto* game = GameManager::TryGetInstance()) game->RestartRun();
    if (auto* transitions = Neighbour<ITransitionCanvasManager>())
        transitions->Uncover(TransitionType::Circle, false, nullptr);
    if (auto* sound = Neighbour<ISoundManager>()) {
        sound->PlayDefaultBGM();
        engine::Log::Info("[KarmaUIController] 로비로 돌아감 - 기본 BGM 복원");
    }
    Close();
}

void KarmaUIController::OnKarmaChanged(int) {
    RefreshKarmaText();
    // A closed shop needs no update, because Open repaints everything.
    if (popup && popup->IsOpen()) RefreshSlotsPurchasabilityOnly();
}

void KarmaUIController::OnShopStateChanged() {
    // Buy can raise this event itself; without the buying_ check the draw would replace the offers
    // in the middle of the purchase. A closed shop is skipped because Open draws anyway.
    if (buying_ || !popup || !popup->IsOpen()) return;
    GenerateOffers();
    RefreshAll();
}
