#include "core/data/item.h"

#include "core/data/data_manager.h"
#include "core/data/item_database.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "engine/util/log.h"

const engine::ObjectTemplate* Item::PoolPrefab() const {
    if (worldPrefab) return worldPrefab;
    // The common template belongs to the registry's item database rather than to the item,
    // so one change of the shared drop object reaches every item.
    if (DataManager* data = DataManager::TryGetInstance(); data && data->ItemDB)
        if (data->ItemDB->commonItemObjectPrefab) return data->ItemDB->commonItemObjectPrefab;
    engine::Log::Error("Item '", name, "'에 worldPrefab이 없고, 공용 프리팹도 찾을 수 없습니다.");
    return nullptr;
}

void Item::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    reader.Read("name", name);
    reader.Read("itemIcon", itemIcon);
    reader.ReadTemplate("worldPrefab", worldPrefab, prefabs);
}
