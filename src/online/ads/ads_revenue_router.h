#pragma once

#include <string>

#include "engine/online/ad_network.h"
#include "online/ads/ad_types.h"

namespace OutGame::Ads {

// Paid events of the ads, logged and sent nowhere.
struct AdsRevenueRouter {
    // Nothing for a null value.
    static void TrackPaid(const std::string& source, AdPlacement placement, AdFormat format,
                          const engine::AdValue* value);
};

}  // namespace OutGame::Ads
