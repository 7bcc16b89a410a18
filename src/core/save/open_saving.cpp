#include "core/save/open_saving.h"

#include "core/save/save_load_data_manager.h"

SaveLoadDataManager& OpenSaving(engine::Runtime& runtime) {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save) {
        // The singleton keeps its root object across scene loads when it wakes.
        save = &runtime.CreateGameObject("SaveLoadDataManager").AddComponent<SaveLoadDataManager>();
    }
    if (!save->IsInitialized()) save->InitializeFromLocal();
    return *save;
}
