#include "blessings/blessings_components.h"

#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/bless.h"
#include "blessings/bless/bless_manager.h"
#include "blessings/bless/player_blesses.h"
#include "blessings/effects/bound_heart_controller.h"
#include "blessings/item_manager.h"
#include "blessings/items/consumable_item.h"
#include "blessings/items/currency_item.h"
#include "blessings/items/inventory_item.h"
#include "blessings/items/star_dust_item.h"
#include "core/data/item_kind_table.h"

void RegisterBlessingsItemKinds(ItemKindTable& table) {
    table.Register("Bless", [] { return std::make_shared<Bless>(); });
    table.Register("ConsumableItem", [] { return std::make_shared<ConsumableItem>(); });
    table.Register("CurrencyItem", [] { return std::make_shared<CurrencyItem>(); });
    table.Register("InventoryItem", [] { return std::make_shared<InventoryItem>(); });
    table.Register("StarDustItem", [] { return std::make_shared<StarDustItem>(); });
}

void RegisterBlessingsComponents(engine::ComponentFactory& factory) {
    factory.Register<ItemManager>("ItemManager");
    factory.Register<PlayerBlesses>("PlayerBlesses");
    factory.Register<BingoManager>("BingoManager");
    factory.Register<BlessManager>("BlessManager");
    factory.Register<BoundHeartController>("BoundHeartController");
    RegisterBlessingsItemKinds(ItemKindTable::Shared());
}
