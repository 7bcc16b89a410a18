#pragma once

#include <memory>

#include "core/data/item.h"
#include "core/data/item_kind_table.h"
#include "core/data/record_reader.h"
#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/template_library.h"

namespace engine::testing {

// The item kinds of the blessings layer, as records the layers below it can hold: their own
// keys are taken and left unused. Tests of those layers that load the shipped items file
// register them (the blessings layer's tests load the same file with the real kinds).
struct StandInItemKind : Item {
    void ReadFields(RecordReader& reader, const PrefabLibrary& library) override {
        Item::ReadFields(reader, library);
        for (const char* key : {"effectType", "amount", "currencyType", "invincibilityDuration",
                                "canAppearMultipleTimes", "defaultCustomStateValue",
                                "oblivionChancePercentage", "buff"})
            reader.Field(key, RecordReader::Optional);
    }
};

inline void RegisterStandInItemKinds() {
    for (const char* kind :
         {"ConsumableItem", "CurrencyItem", "InventoryItem", "StarDustItem", "Bless"})
        ItemKindTable::Shared().Register(kind, [] { return std::make_shared<StandInItemKind>(); });
}

// The blessings and meta layers' components on the player templates and in the game scene, as
// components that do nothing, for tests of the layers below it that build them.
inline void RegisterStandInBlessingsComponents(ComponentFactory& factory) {
    struct StandIn : Component {};
    for (const char* type :
         {"PlayerBlesses", "BlessManager", "BingoManager", "BoundHeartController", "KarmaManager",
          "QuestManager", "AchievementManager", "QuestEventBridge"})
        if (!factory.Find(type)) factory.Register<StandIn>(type);
}

// The templates of the blessings layer that the shipped core databases name (the bound heart
// of the Bless effects), as empty templates, for tests of the layers below it that load those
// databases.
template <class Library>
void AddStandInBlessingTemplates(Library& prefabs) {
    for (const char* name : {"Bless_BoundHeart"})
        if (!prefabs.Find(name)) prefabs.Add(ObjectTemplate(name, [](GameObject&) {}));
}

}  // namespace engine::testing
