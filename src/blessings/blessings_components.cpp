#include "blessings/blessings_components.h"

#include "blessings/item_manager.h"
#include "blessings/items/consumable_item.h"
#include "blessings/items/currency_item.h"
#include "blessings/items/inventory_item.h"
#include "blessings/items/star_dust_item.h"
#include "core/data/item_kind_table.h"

void RegisterBlessingsItemKinds(ItemKindTable& table) {
    table.Register("ConsumableItem", [] { return std::make_shared<ConsumableItem>(); });
    table.Register("CurrencyItem", [] { return std::make_shared<CurrencyItem>(); });
    table.Register("InventoryItem", [] { return std::make_shared<InventoryItem>(); });
    table.Register("StarDustItem", [] { return std::make_shared<StarDustItem>(); });
}

void RegisterBlessingsComponents(engine::ComponentFactory& factory) {
    factory.Register<ItemManager>("ItemManager");
    RegisterBlessingsItemKinds(ItemKindTable::Shared());
}
