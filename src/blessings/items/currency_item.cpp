/*
 * Turns a picked-up coin, key or pickaxe into an addition to the run inventory. ItemManager makes
 * the change, and with it come the currency's event and the checkpoint request.
 */
#include "blessings/items/currency_item.h"

#include "blessings/item_manager.h"
#include "core/data/record_reader.h"
#include "engine/util/log.h"

void CurrencyItem::OnPickup(Character& character, engine::Vec3 itemPosition) const {
    ItemManager* items = ItemManager::Instance();
    // This check comes before Item::OnPickup, so without a manager the shared pickup and the log
    // line are skipped as well.
    if (!items) return;
    Item::OnPickup(character, itemPosition);
    engine::Log::Info("재화 [", name, "] ", amount, "개 획득!");
    switch (currencyType) {
        case CurrencyType::GoldCoin:
            items->AddGold(kGoldCoinValue);
            break;
        case CurrencyType::SilverCoin:
            items->AddGold(amount);
            break;
        case CurrencyType::Key:
            items->AddKeys(amount);
            break;
        case CurrencyType::Pickaxe:
            items->AddPickaxes(amount);
            break;
    }
}

void CurrencyItem::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    Item::ReadFields(reader, prefabs);
    reader.ReadEnum("currencyType", currencyType);
    reader.Read("amount", amount);
}
