#pragma once

#include <memory>

#include "core/data/item.h"

class BlessBuff;

// The item kind of a blessing ("kind": "Bless"): an item whose buff is what it does once held.
// Its record carries the buff inline ("buff": {"kind": ..., "possibleConditions": [...]}).
class Bless : public Item {
  public:
    // What the blessing does; every blessing has one (a record without it is reported).
    std::shared_ptr<const BlessBuff> buffEffect;
    // False: at most one copy per run.
    bool canAppearMultipleTimes = false;
    // The starting counter of a new copy.
    float defaultCustomStateValue = 0;
    // 0..100: chance that a new copy's only tag is Oblivion.
    float oblivionChancePercentage = 0;

    void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) override;
};
