/*
 * Writes one info line to the log for a paid ad event, with placement, format and precision given
 * by name.
 */
#include "online/ads/ads_revenue_router.h"

#include "engine/util/log.h"

namespace OutGame::Ads {

void AdsRevenueRouter::TrackPaid(const std::string& source, AdPlacement placement, AdFormat format,
                                 const engine::AdValue* value) {
    if (!value) return;
    // The amount stays in micros, millionths of the currency unit: 2500 with USD is 0.0025
    // dollars.
    engine::Log::Info("[AdsRevenue] source=", source, ", placement=", AdPlacementName(placement),
                      ", format=", AdFormatName(format), ", value=", value->valueMicros, " ",
                      value->currencyCode,
                      ", precision=", engine::AdPrecisionName(value->precision));
}

}  // namespace OutGame::Ads
