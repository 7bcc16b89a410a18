#pragma once

#include <set>
#include <vector>

#include "meta/karma/karma_shop_catalog.h"

class KarmaManager;

// What the karma shop shows, apart from its looks: up to three offers drawn at random from
// the goods the manager can still sell and every grant, and the slots bought since the last
// draw. A purchase keeps the offers and marks the slot it paid for; only a draw (opening, a
// reroll) clears the marks.
class KarmaShopOffers {
  public:
    static constexpr int kMaxOffers = 3;

    enum class OfferType : int { Permanent = 0, Grant = 1 };
    struct Offer {
        OfferType type = OfferType::Permanent;
        const PermanentEntry* perm = nullptr;
        const GrantEntry* grant = nullptr;
    };

    // Draws min(slotCount, 3) distinct offers with the shared random source; warns and draws
    // none without a catalog or with nothing to offer.
    void GenerateOffers(const KarmaManager& karma, int slotCount);
    // Buys offer `index` (a grant in its default quantity, at least 1); true when paid, which
    // marks the slot. Nothing for an index outside the offers or a failed purchase.
    bool Buy(KarmaManager& karma, int index);

    const std::vector<Offer>& offers() const { return offers_; }
    bool IsPurchased(int index) const { return purchased_.count(index) > 0; }
    // Whether slot `index` shows an offer; the slots past the offers are hidden.
    bool IsSlotShown(int index) const {
        return index >= 0 && index < static_cast<int>(offers_.size());
    }
    // The price shown for an offer not yet bought and whether it can be bought now.
    int PriceOf(const KarmaManager& karma, int index) const;
    bool IsBuyable(const KarmaManager& karma, int index) const;

  private:
    std::vector<Offer> offers_;
    std::set<int> purchased_;
};
