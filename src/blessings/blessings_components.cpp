#include "blessings/blessings_components.h"

#include "blessings/altar/blessing_altar_controller.h"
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
#include "engine/core/game_object.h"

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
    factory.Register<BlessingAltarController>("BlessingAltarController");
    // An altar's cell object comes with its logic wherever the blessings are in the game; the
    // world alone knows only the cell object.
    if (const engine::ComponentFactory::Kind* alter = factory.Find("Alter")) {
        engine::ComponentFactory::Kind cell = *alter;
        factory.Register(
            "Alter",
            [add = cell.add](engine::GameObject& object, const engine::Json& fields,
                             engine::JsonReadReport& report) {
                add(object, fields, report);
                if (!object.GetComponent<BlessingAltarController>())
                    object.AddComponent<BlessingAltarController>();
            },
            cell.check);
    }
    RegisterBlessingsItemKinds(ItemKindTable::Shared());
}
