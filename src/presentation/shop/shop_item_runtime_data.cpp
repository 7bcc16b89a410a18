#include "presentation/shop/shop_item_runtime_data.h"

#include <cmath>

int DiscountedShopPrice(int basePrice) {
    const float discounted = static_cast<float>(basePrice) * 0.7f;
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<int>(std::nearbyint(discounted));
}
