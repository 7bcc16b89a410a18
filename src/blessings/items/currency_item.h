#pragma once

#include "core/data/item.h"

// Gold, keys and pickaxes. A gold coin is worth 5 whatever its amount says; a silver coin,
// a key and a pickaxe add their amount.
class CurrencyItem : public Item {
  public:
    static constexpr int kGoldCoinValue = 5;

    CurrencyType currencyType = CurrencyType::GoldCoin;
    int amount = 1;

    std::optional<CurrencyType> CurrencyKind() const override { return currencyType; }
    void OnPickup(Character& character, engine::Vec3 itemPosition) const override;
    void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) override;
};
