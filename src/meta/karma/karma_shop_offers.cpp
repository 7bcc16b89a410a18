/*
 * Keeps the shop's current draw and sends purchases to the karma manager. GenerateOffers fills the
 * slots, PriceOf and IsBuyable read them for display, and Buy marks a slot once it is paid. Offers
 * point to catalog entries without owning them, so those entries must live until the next draw.
 */
#include "meta/karma/karma_shop_offers.h"

#include <algorithm>

#include "engine/util/log.h"
#include "engine/util/random.h"
#include "meta/karma/karma_manager.h"

void KarmaShopOffers::GenerateOffers(const KarmaManager& karma, int slotCount) {
    // Cleared before the checks, so a draw that fails leaves no stale slots or marks.
    offers_.clear();
    purchased_.clear();
    if (!karma.shopCatalog) {
        engine::Log::Warning("[KarmaUI] Catalog is null.");
        return;
    }
    std::vector<Offer> pool;
    for (const PermanentEntry* entry : karma.GetVisiblePermanentsForShop())
        pool.push_back({OfferType::Permanent, entry, nullptr});
    for (const auto& grant : karma.shopCatalog->grants)
        if (grant) pool.push_back({OfferType::Grant, nullptr, grant.get()});
    if (pool.empty()) {
        engine::Log::Warning("[KarmaUI] Catalog (filtered) is empty.");
        return;
    }
    const int draws = std::min(slotCount, kMaxOffers);
    for (int i = 0; i < draws && !pool.empty(); ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        offers_.push_back(pool[static_cast<size_t>(pick)]);
        // Removing the pick keeps the offers distinct: a pool of two yields two offers even for
        // three slots.
        pool.erase(pool.begin() + pick);
    }
}

bool KarmaShopOffers::Buy(KarmaManager& karma, int index) {
    if (!IsSlotShown(index) || IsPurchased(index)) return false;
    const Offer& offer = offers_[static_cast<size_t>(index)];
    bool paid = false;
    if (offer.type == OfferType::Permanent && offer.perm)
        paid = karma.TryBuyPermanent(offer.perm->id);
    else if (offer.type == OfferType::Grant && offer.grant)
        paid = karma.TryBuyGrant(offer.grant->id, std::max(offer.grant->defaultQuantity, 1), -1);
    // Only a paid slot is marked, so a failed purchase can be tried again.
    if (paid) purchased_.insert(index);
    return paid;
}

int KarmaShopOffers::PriceOf(const KarmaManager& karma, int index) const {
    // A 0 here stands for a hidden or bought slot, so it does not by itself mean a free offer.
    if (!IsSlotShown(index) || IsPurchased(index)) return 0;
    const Offer& offer = offers_[static_cast<size_t>(index)];
    if (offer.type == OfferType::Grant && offer.grant) return offer.grant->cost;
    if (offer.type == OfferType::Permanent && offer.perm) return karma.GetNextCost(offer.perm->id);
    return 0;
}

bool KarmaShopOffers::IsBuyable(const KarmaManager& karma, int index) const {
    if (!IsSlotShown(index) || IsPurchased(index)) return false;
    const Offer& offer = offers_[static_cast<size_t>(index)];
    // CostAtLevel gives 0 past the last Array cost, so the price alone cannot rule out a maxed
    // entry.
    if (offer.type == OfferType::Permanent && offer.perm && karma.IsPermanentMaxed(offer.perm->id))
        return false;
    return karma.CanAfford(PriceOf(karma, index));
}
