#pragma once

class Item;

// One offer of the shop's stock. An offer without an item (its pool gave none) counts as
// sold: its slot shows sold out and nothing can be bought there.
struct ShopItemRuntimeData {
    const Item* item = nullptr;
    int finalPrice = 0;
    bool isDiscounted = false;
    bool isSold = false;
};

// The price after the shop's discount: 70 % of the base in single precision, halves to the
// even neighbour (5 -> 4, 15 -> 10, 25 -> 18, 35 -> 24, 45 -> 32).
int DiscountedShopPrice(int basePrice);
