#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "meta/karma/karma_shop_offers.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class KarmaManager;
class PopupUI;

// The karma shop between runs: up to three goods drawn from the shop (KarmaShopOffers), each
// bought with karma grades, a free reroll, and the reincarnate button that starts a fresh run
// from the lobby. A purchase keeps the offers and marks the slot it paid for; only a draw
// (opening, a reroll) clears the marks.
//
// The controller holds its own share of the play pause from Open until the popup leaves the
// stack, whichever way it closes (KarmaShopPopup tells it), and a fresh run releases it too.
class KarmaUIController : public engine::Component {
  public:
    using OfferType = KarmaShopOffers::OfferType;
    using Offer = KarmaShopOffers::Offer;

    struct OfferSlot {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Image> icon;
        std::string fallbackIcon;
        engine::Ref<engine::ui::Text> priceText;
        // The good's name, so a player knows what the price buys.
        engine::Ref<engine::ui::Text> nameText;
        engine::Ref<engine::ui::Button> buyButton;
        engine::Ref<engine::GameObject> purchaseEffect;
    };

    engine::Ref<PopupUI> popup;
    std::vector<OfferSlot> slots = std::vector<OfferSlot>(3);
    engine::Ref<engine::ui::Button> rerollButton;
    engine::Ref<engine::ui::Button> reincarnateButton;
    engine::Ref<engine::ui::Text> karmaText;

    // Scene data names the parts by child path from the controller's object; each slot path
    // holds "Icon", "Name", "Price", "Buy" and "Bought".
    std::vector<std::string> slotPaths;
    std::string rerollButtonPath;
    std::string reincarnateButtonPath;
    std::string karmaTextPath;
    std::string fallbackIcon;

    void Open();
    void Close();
    void GenerateOffers();
    void RefreshAll();
    void BindSlot(OfferSlot& slot, int index);
    void ApplyPurchasedVisual(OfferSlot& slot);
    void RefreshSlotsPurchasabilityOnly();
    void RefreshKarmaText();
    void BindButtons();
    void UnbindButtons();
    void OnClickBuy(int idx);
    void OnClickReroll();
    void OnClickReincarnate();
    void OnKarmaChanged(int points);
    void OnShopStateChanged();
    // Lets go of the play pause taken at Open (no-op when not held).
    void ReleasePause();

    const KarmaShopOffers& offers() const { return offers_; }
    bool IsPurchased(int index) const { return offers_.IsPurchased(index); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ResolvePaths();
    void SetPrice(OfferSlot& slot, int index);

    KarmaShopOffers offers_;
    bool bound_ = false;
    bool buying_ = false;
    bool holdsPause_ = false;
    engine::Ref<KarmaManager> listening_;
    engine::HandlerId karmaHandler_{}, shopHandler_{};
};
